/*
 * Registers the page with QuizPage's members and adds none.
 */
#include "app/shell/settings/AboutPage.h"

#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

void AboutPage::Describe(TypeBuilder<AboutPage>& type) {
    type.Base<QuizPage>();
}

}  // namespace Praxim
