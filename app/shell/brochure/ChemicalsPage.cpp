/*
 * Lists chemicals as rows of chapter buttons and opens a chapter of a data sheet in a reader on a
 * separate panel. The page creates a row for each configured name; a row hands its name and the
 * chosen chapter to the brochure and then shows the panel. The brochure keeps the current name and
 * chapter, loads the page picture for them and labels the buttons with the neighbouring chapters.
 * The language chosen on the page is set for the whole application, and the picture names and
 * texts follow from it.
 */
#include "app/shell/brochure/ChemicalsPage.h"

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/core/Unicode.h"
#include "engine/net/SystemBrowser.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/ScrollView.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/services/config/App.h"
#include "framework/services/texts/Texts.h"
#include "framework/ui/localized/LocalizedUIText.h"
#include "framework/ui/panels/FullscreenPanelSlideshow.h"
#include "framework/ui/panels/PanelSupervisor.h"

namespace Praxim {
namespace {

// Limits before the dots are added: a shortened caption comes to 23 characters and a shortened
// title to 33.
constexpr size_t CaptionLength = 20;
constexpr size_t TitleLength = 30;

// Chapter 7 has the text key "chapter_7_title". The number must already be wrapped into 1 to 16.
std::string ChapterTitle(int chapter) {
    return Texts::Get(fmt::format("chapter_{}_title", chapter));
}

}  // namespace

void ChemicalsPage::Describe(TypeBuilder<ChemicalsPage>& type) {
    type.Base<QuizPage>()
        .Field("chemicalNames", &ChemicalsPage::chemicalNames)
        .Field("chemicalsParent", &ChemicalsPage::chemicalsParent)
        .Field("chemicalTemplate", &ChemicalsPage::chemicalTemplate)
        .Field("serviceNumber", &ChemicalsPage::serviceNumber)
        .Method("SelectEnglish", &ChemicalsPage::SelectEnglish)
        .Method("SelectNorwegian", &ChemicalsPage::SelectNorwegian)
        .Method("MakeCall", &ChemicalsPage::MakeCall);
}

void ChemicalsPage::OnFirstFrame() {
    // Clears whatever the scene holds under the parent, such as sample rows, before the real ones
    // are added.
    for (const Ref<SceneObject>& child : Require(chemicalsParent).Object().Children()) child->Destroy();
    for (const std::string& name : chemicalNames) {
        const Ref<ChemicalButton> row = Instantiate(chemicalTemplate, chemicalsParent->Object());
        row->SetName(name);
    }
}

void ChemicalsPage::OnDeactivated() {
    // The edition speaks Norwegian; English is for the visit to this page.
    if (language == "english") App::State::SetLanguage("norwegian");
}

// Acts only on true. A toggle that reports being switched off therefore does not set its language
// over the one just chosen.
void ChemicalsPage::SelectEnglish(bool select) {
    if (!select) return;
    language = "english";
    App::State::SetLanguage(language);
}

void ChemicalsPage::SelectNorwegian(bool select) {
    if (!select) return;
    language = "norwegian";
    App::State::SetLanguage(language);
}

void ChemicalsPage::MakeCall() {
    // An empty number would open the dialler on nothing, so it ends in a warning.
    if (serviceNumber.empty()) return Logger::Warning("The brochure has no service number to call.");
    SystemBrowser::Open("tel://" + serviceNumber);
}

void ChemicalButton::Describe(TypeBuilder<ChemicalButton>& type) {
    type.Base<Component>()
        .Field("localizedName", &ChemicalButton::localizedName)
        .Property("Name", &ChemicalButton::Name)
        .Method("SetName", &ChemicalButton::SetName)
        .Method("ShowChapter", &ChemicalButton::ShowChapter);
}

void ChemicalButton::SetName(std::string value) {
    name = std::move(value);
    // The texts may still be loading when the row is created, so the token waits for them. The
    // name is read when the condition is met: after two quick calls both waits set the later name.
    Execute::OnCondition(&Texts::IsReady, {this, [this] {
                                               if (localizedName) localizedName->SetToken(name);
                                           }});
}

void ChemicalButton::ShowChapter(int chapter) {
    // The reader is found through its panel, so a row needs no reference to it.
    const Ref<ISupervisedPanel> panel = PanelSupervisor::GetPanel(ChemicalsBrochure::PanelName);
    if (!panel) return Logger::Error(fmt::format("The panel {} is missing.", ChemicalsBrochure::PanelName));
    // The panel is normally still hidden here, hence the search among inactive objects. The
    // chapter is filled in before the panel is shown, so it does not open on the previous page.
    Require(panel->PanelObject().GetComponentInChildren<ChemicalsBrochure>(Inactive::Include))
        .ShowChapter(name, chapter);
    PanelSupervisor::ShowPanel(ChemicalsBrochure::PanelName, nullptr);
}

void ChemicalsBrochure::Describe(TypeBuilder<ChemicalsBrochure>& type) {
    type.Base<Component>()
        .Field("slideshow", &ChemicalsBrochure::slideshow)
        .Field("images", &ChemicalsBrochure::images)
        .Field("titleText", &ChemicalsBrochure::titleText)
        .Field("nextText", &ChemicalsBrochure::nextText)
        .Field("previousText", &ChemicalsBrochure::previousText)
        .Property("CurrentChapter", &ChemicalsBrochure::CurrentChapter)
        .Property("CurrentName", &ChemicalsBrochure::CurrentName)
        .Method("Next", &ChemicalsBrochure::Next)
        .Method("Previous", &ChemicalsBrochure::Previous)
        .Method("Close", &ChemicalsBrochure::Close)
        .Method("UpdateImage", &ChemicalsBrochure::UpdateImage)
        .Method("UpdateNavigation", &ChemicalsBrochure::UpdateNavigation);
}

std::string ChemicalsBrochure::ChapterImageName(const std::string& name, int chapter) {
    // Any language other than "norwegian" takes the English pages.
    const char* language = App::State::Language() == "norwegian" ? "NO" : "EN";
    return fmt::format("{}/Images/Datablad_{}_{}_{}", App::Info::ModuleName(), language, name, chapter);
}

// Counts decoded characters, not bytes, so a letter such as "ø", two bytes in UTF-8, is neither
// counted twice nor cut in half. With a length of 20, a text of 20 characters is returned
// unchanged and one of 25 becomes its first 20 plus the dots.
std::string ChemicalsBrochure::Shorten(const std::string& text, size_t length) {
    const std::u32string characters = Unicode::Decode(text);
    if (characters.size() <= length) return text;
    return Unicode::Encode(characters.substr(0, length)) + "...";
}

void ChemicalsBrochure::ShowChapter(const std::string& name, int chapter) {
    currentChapter = chapter;
    currentName = name;
    UpdateImage();
}

// Writes the current chapter into the slide that is current now. Slides and chapters are counted
// separately, so a few images can serve all the chapters in turn.
void ChemicalsBrochure::UpdateImage() {
    const int slide = slideshow ? slideshow->CurrentSlideIndex() : 0;
    // An index outside the list or an unset image skips the picture, but the navigation texts
    // below are still updated.
    if (slide >= 0 && slide < static_cast<int>(images.size()) && images[slide]) {
        Image& image = *images[slide];
        // Undoes any scaling left on this image from an earlier page.
        image.GetTransform().SetLocalScale({1, 1, 1});
        const std::string resource = ChapterImageName(currentName, currentChapter);
        const std::shared_ptr<Sprite> page = Resources::TryLoad<Sprite>(resource);
        if (!page) Logger::Error("The brochure has no page " + resource);
        // A missing page sets an empty sprite, so the previous chapter's picture does not stay
        // under the new title.
        image.SetSprite(page);
        // Twice the sprite's size: a page of 400 by 600 is laid out at 800 by 1200.
        if (page) image.GetRectTransform().SetSize(page->Size() * 2.0f);
        if (const Ref<ScrollView> scroll = image.GetComponentInParent<ScrollView>()) {
            scroll->SetNormalizedPosition({0, 1});
        }
    }
    UpdateNavigation();
}

void ChemicalsBrochure::UpdateNavigation() {
    // The neighbours wrap round: after chapter 16 comes (17 + 15) % 16 + 1 = 1, and before chapter
    // 1 comes (0 + 15) % 16 + 1 = 16.
    if (nextText) nextText->SetText(Shorten(ChapterTitle(Wrap(currentChapter + 1)), CaptionLength));
    if (previousText) previousText->SetText(Shorten(ChapterTitle(Wrap(currentChapter - 1)), CaptionLength));
    if (titleText) titleText->SetText(Shorten(ChapterTitle(currentChapter), TitleLength));
}

void ChemicalsBrochure::Next() {
    currentChapter = Wrap(currentChapter + 1);
    // The slide moves before UpdateImage, which fills whichever slide is current when it runs.
    if (slideshow) slideshow->NextSlide();
    UpdateImage();
}

void ChemicalsBrochure::Previous() {
    currentChapter = Wrap(currentChapter - 1);
    if (slideshow) slideshow->PreviousSlide();
    UpdateImage();
}

void ChemicalsBrochure::Close() {
    PanelSupervisor::HidePanel(PanelName, nullptr);
}

}  // namespace Praxim
