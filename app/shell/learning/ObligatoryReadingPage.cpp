/*
 * Leads the learner through a scenario's obligatory articles and then starts the scenario. SetData
 * hands the articles to the wiki panel and builds a circle for each; from then on the panel's
 * current index is the one position that the circles, the back state and the next button's text
 * are derived from. The panel reports back through two events, one that renews the button's text
 * and one that enables it. While the page is active, the screen is kept from going to sleep.
 */
#include "app/shell/learning/ObligatoryReadingPage.h"

#include <algorithm>

#include "app/navigation/scenarios/ScenarioExtensions.h"
#include "app/shell/learning/WikiPanel.h"
#include "app/shell/router/QuizGUI.h"
#include "app/shell/widgets/NavigationCircle.h"
#include "engine/platform/ScreenSleep.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "framework/minigames/model/MinigameContainer.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/minigames/wiki/Wiki.h"

namespace Praxim {

void ObligatoryReadingPage::Describe(TypeBuilder<ObligatoryReadingPage>& type) {
    type.Base<QuizPage>()
        .Field("wikiPanel", &ObligatoryReadingPage::wikiPanel)
        .Field("navigationTransform", &ObligatoryReadingPage::navigationTransform)
        .Field("circleTemplate", &ObligatoryReadingPage::circleTemplate)
        .Property("NextText", &ObligatoryReadingPage::NextText)
        .Property("ShowsStart", &ObligatoryReadingPage::ShowsStart)
        .Property("NextEnabled", &ObligatoryReadingPage::NextEnabled)
        .Property("CanGoBack", &ObligatoryReadingPage::CanGoBack)
        .Method("Next", &ObligatoryReadingPage::Next)
        .Method("Previous", &ObligatoryReadingPage::Previous)
        .Method("Leave", &ObligatoryReadingPage::Leave);
}

// A scenario without a container yields an empty list.
std::vector<std::shared_ptr<Article>> ObligatoryReadingPage::ObligatoryArticles(const Scenario& scenario) {
    const std::shared_ptr<MinigameContainer> container = ScenarioExtensions::GetContainer(scenario);
    return container ? Wiki::Data().GetArticles(container->ObligatoryArticles)
                     : std::vector<std::shared_ptr<Article>>{};
}

void ObligatoryReadingPage::OnCreated() {
    if (!wikiPanel) return;
    wikiPanel->OnNavigated.AddListener({this, &ObligatoryReadingPage::UpdateNextText});
    wikiPanel->FinishedReading.AddListener({this, &ObligatoryReadingPage::OnFinishedReadingArticle});
}

void ObligatoryReadingPage::OnActivated() {
    int& timeout = Engine::Current().State<ScreenSleep>().Timeout;
    oldTimeout = timeout;
    timeout = ScreenSleep::Never;
}

// The exchange empties oldTimeout while restoring it, so a second deactivation leaves the timeout
// alone.
void ObligatoryReadingPage::OnDeactivated() {
    if (oldTimeout) Engine::Current().State<ScreenSleep>().Timeout = *std::exchange(oldTimeout, {});
}

// Both buttons are reset before the panel gets its articles, so an article reported as read during
// SetArticles keeps its effect on nextEnabled. The circles must exist before one can be selected.
void ObligatoryReadingPage::SetData(std::shared_ptr<Scenario> shown, std::vector<std::shared_ptr<Article>> articles) {
    canGoBack.Set(false);
    nextEnabled.Set(false);
    scenario = std::move(shown);
    wikiArticles = std::move(articles);
    wikiPanel->SetArticles(wikiArticles, false);
    CreateNavigationCircles();
    UpdateNavigationCircles();
    UpdateNextText();
}

void ObligatoryReadingPage::Next() {
    if (wikiPanel->IsOnLast()) {
        QuizGUI::Instance().StartScenario(scenario);
        return;
    }
    canGoBack.Set(true);
    // Cleared before ShowNext, so that a finished report raised while the next article is being
    // shown is not overwritten.
    nextEnabled.Set(false);
    wikiPanel->ShowNext();
    UpdateNavigationCircles();
}

// Going from index 2 to 1 keeps back enabled; going from 1 to 0 disables it. nextEnabled is not
// touched here.
void ObligatoryReadingPage::Previous() {
    if (wikiPanel->IsOnFirst()) return;
    wikiPanel->ShowPrevious();
    UpdateNavigationCircles();
    canGoBack.Set(wikiPanel->CurrentArticleIndex() != 0);
}

void ObligatoryReadingPage::Leave() {
    if (QuizGUI::Exists()) QuizGUI::Instance().GoBack();
}

bool ObligatoryReadingPage::GoBackItself() {
    if (CanGoBack()) {
        Previous();
    } else {
        Leave();
    }
    return true;
}

void ObligatoryReadingPage::CreateNavigationCircles() {
    for (const Ref<NavigationCircle>& circle : navigationCircles) {
        if (circle) circle->Object().Destroy();
    }
    navigationCircles.clear();
    // The old selection was among the destroyed circles, and UpdateNavigationCircles would
    // otherwise try to deselect it.
    selectedNavigationCircle = nullptr;
    for (size_t index = 0; index < wikiArticles.size(); ++index) {
        const Ref<NavigationCircle> circle = Instantiate(circleTemplate, navigationTransform->Object());
        circle->SetIndex(static_cast<int>(index));
        navigationCircles.push_back(circle);
    }
}

void ObligatoryReadingPage::UpdateNavigationCircles() {
    if (selectedNavigationCircle) selectedNavigationCircle->Select(false);
    // A negative index becomes a huge number in this cast, so the one comparison below rejects it
    // along with indices past the end.
    const auto index = static_cast<size_t>(wikiPanel->CurrentArticleIndex());
    if (index >= navigationCircles.size()) return;
    selectedNavigationCircle = navigationCircles[index];
    selectedNavigationCircle->Select(true);
}

// ShowsStart compares with the literal "start", so the two must change together.
void ObligatoryReadingPage::UpdateNextText() {
    nextText.Set(wikiPanel->IsOnLast() ? "start" : "next");
}

void ObligatoryReadingPage::OnFinishedReadingArticle() {
    nextEnabled.Set(true);
}

}  // namespace Praxim
