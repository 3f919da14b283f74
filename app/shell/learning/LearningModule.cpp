/*
 * Registers the classes behind the learning pages with the engine's type registration, in three
 * groups: the wiki panels and element controls, the flashcards with the reading page, and the
 * certificates with the survey and the drawer bar.
 */
#include "app/shell/learning/LearningModule.h"

#include "app/shell/certificates/CertificateOverlay.h"
#include "app/shell/certificates/CertificatePrint.h"
#include "app/shell/certificates/SurveyPanel.h"
#include "app/shell/drawer/HamburgerBar.h"
#include "app/shell/learning/FlashcardStack.h"
#include "app/shell/learning/FlashcardsFrontPage.h"
#include "app/shell/learning/FlashcardsPlayPage.h"
#include "app/shell/learning/ObligatoryReadingPage.h"
#include "app/shell/learning/WikiElementControls.h"
#include "app/shell/learning/WikiPage.h"
#include "app/shell/learning/WikiPanel.h"
#include "app/shell/widgets/NavigationCircle.h"
#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

void RegisterLearning(Engine&) {
    // RegisterTypes takes the classes as template arguments, so a class added to a list also needs
    // its header included above; the classes declared for these pages describe their fields and
    // methods in a static Describe.
    RegisterTypes<WikiArticleHeader, WikiCategory, WikiPage, WikiPanel, WikiContentPanel, WikiElementTitleControl,
                  WikiElementSubTitleControl, WikiElementTextControl, WikiElementImageControl, WikiElementVideoControl,
                  WikiElementLinkControl>();
    RegisterTypes<Flashcard, FlashcardCategory, FlashcardStack, FlashcardsFrontPage, FlashcardsPlayPage,
                  NavigationCircle, ObligatoryReadingPage>();
    RegisterTypes<CertificateButton, CertificateOverlay, CertificatePrint, CertificatesPage, SurveyPanel,
                  HamburgerBar>();
}

}  // namespace Praxim
