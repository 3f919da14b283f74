#include "app/shell/chrome/BottomBar.h"

#include <string_view>
#include <utility>

#include "app/shell/router/QuizPage.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "framework/styling/cascade/QuorbleElement.h"

namespace Praxim {
namespace {

/// Whether the page is of that class or derives from it. The pages are known by name, so that the bar needs none of
/// their headers; a plain page goes by its object's name.
bool IsKind(const QuizPage& page, std::string_view className) {
    if (page.PageName() == className) return true;
    const Type* kind = Type::Find(className);
    return kind && page.GetType().IsA(*kind);
}

}  // namespace

void BottomBar::Describe(TypeBuilder<BottomBar>& type) {
    type.Base<Component>()
        .Field("homeButton", &BottomBar::homeButton)
        .Field("playButton", &BottomBar::playButton)
        .Field("duelButton", &BottomBar::duelButton)
        .Field("wikiButton", &BottomBar::wikiButton)
        .Field("flashCardsButton", &BottomBar::flashCardsButton)
        .Field("leaderBoardButton", &BottomBar::leaderBoardButton);
}

void BottomBar::OnCreated() {
    buttonList = {homeButton, playButton, duelButton, wikiButton, flashCardsButton, leaderBoardButton};
    Accentuate(homeButton);
}

void BottomBar::UpdatePage(const QuizPage* page) {
    if (!page) return;
    const std::pair<std::string_view, Ref<CanvasGroup>> kinds[] = {
        {"StartPage", homeButton},    {"CategoriesMapPage", playButton},         {"CategoriesGridPage", playButton},
        {"WikiPage", wikiButton},     {"FlashcardsFrontPage", flashCardsButton}, {"HighscorePage", leaderBoardButton},
        {"DuelHomePage", duelButton},
    };
    for (const auto& [kind, button] : kinds) {
        if (IsKind(*page, kind)) return Accentuate(button);
    }
}

void BottomBar::Accentuate(const Ref<CanvasGroup>& button) {
    accented = button;
    for (const Ref<CanvasGroup>& each : buttonList) {
        if (!each) continue;
        // The accent is the theme's colour, which the style sheet gives; fading the others would leave their labels
        // too faint to read.
        const bool isAccented = each == button;
        if (const auto element = each->Object().GetComponent<QuorbleElement>()) {
            element->SetState(isAccented ? "nav-accent" : "nav-idle");
        } else {
            each->SetAlpha(isAccented ? 1.0f : 0.4f);
        }
    }
}

}  // namespace Praxim
