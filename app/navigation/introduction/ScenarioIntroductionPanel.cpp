/*
 * Opens a chosen scenario, either by starting it at once or by filling an overlay with its
 * details. A show event leads to ShowIntroduction, which waits for the container and then picks
 * between the two; SetScenario stores scenario and container, sets the observables and shows the
 * panel. Localize rewrites the texts from those two stored pointers, so it runs again whenever the
 * language changes. The highscore tabs are rebuilt when a login ends, and their scores are
 * requested when a tab is opened.
 */
#include "app/navigation/introduction/ScenarioIntroductionPanel.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/navigation/scenarios/ScenarioExtensions.h"
#include "app/navigation/util/Util.h"
#include "app/questions/simulation/SimulationMinigameElementControl.h"
#include "app/shell/certificates/ProgressGoals.h"
#include "app/shell/config/PraximConfig.h"
#include "app/shell/media/MediaPanel.h"
#include "app/shell/overlays/Prompt.h"
#include "app/shell/overlays/UINavigation.h"
#include "app/shell/results/HighscoreView.h"
#include "app/shell/router/QuizGUI.h"
#include "app/shell/widgets/StarsPanel.h"
#include "app/startup/LoginEvents.h"
#include "engine/core/Strings.h"
#include "engine/kit/TabView.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/world/WorldAhead.h"
#include "framework/backend/user/User.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/text/StringExtensions.h"
#include "framework/minigames/model/MinigameContainer.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/minigames/wiki/Article.h"
#include "framework/minigames/wiki/Wiki.h"
#include "framework/services/config/App.h"
#include "framework/services/texts/Texts.h"
#include "framework/ui/panels/TwoStatePanel.h"

namespace Praxim {

namespace {

/// Whether the container has an introduction of its own.
bool HasInfo(const MediaElement& info) {
    return !info.Text.Value().empty() || info.HasImage() || info.HasVideo();
}

/// Whether the container says to start at once, without an introduction.
bool SkipsIntroduction(const MinigameContainer& container) {
    // A missing flag counts as false, and either flag alone is enough to skip the introduction.
    if (!container.HasOptionalData()) return false;
    const auto flag = [&container](const char* key) { return container.TryGet<bool>(key).value_or(false); };
    return flag(ScenarioIntroductionPanel::skipIntroKey) || flag(ScenarioIntroductionPanel::isComplianceKey);
}

/// Has the frames before a scenario that holds a dialogue or a set ready what its 3D view will need: the models of its
/// sets are read, and the renderer readies the world's kinds of material while the learner reads the introduction.
void PrepareItsWorld(const MinigameContainer& container) {
    // Sets are preloaded for whatever container comes in; the renderer is alerted only if at least
    // one element is a dialogue or a simulation.
    SimulationMinigameElementControl::PreloadSets(container);
    const auto drawsWorld = [](const std::shared_ptr<MinigameElementBase>& element) {
        return std::dynamic_pointer_cast<const DialogueMinigameElement>(element) ||
               std::dynamic_pointer_cast<const SimulationMinigameElement>(element);
    };
    if (std::ranges::any_of(container.Elements(), drawsWorld)) WorldAhead::Expect();
}

}  // namespace

void ScenarioArticle::Describe(TypeBuilder<ScenarioArticle>& type) {
    type.Base<ObservableBehaviour>()
        .Property("ButtonText", &ScenarioArticle::ButtonText)
        .Method("ClickArticle", &ScenarioArticle::ClickArticle);
}

// Needs a non-null article, since its title is read here. The lead text is fixed in the language
// of the moment, so entries are rebuilt after a language change. A lead "Read first:" and a title
// "Hygiene" give "Read first: Hygiene".
void ScenarioArticle::SetArticle(std::shared_ptr<Praxim::Article> value, bool obligatory) {
    article = std::move(value);
    const std::string lead = Texts::Get(obligatory ? "lbl_read_first_obligatory" : "lbl_read_first_recommended");
    buttonText.Set(fmt::format("{} {}", lead, article->GetTitle()));
}

void ScenarioArticle::ClickArticle() {
    // An entry that was never given an article ignores the tap.
    if (!article) return;
    article->SetHasRead(true);
    EventBus::Publish(UINavigation::ShowWikiArticle(article, false));
}

// Each property name equals the one its observable is constructed with in the header, so change
// the two together.
void ScenarioIntroductionPanel::Describe(TypeBuilder<ScenarioIntroductionPanel>& type) {
    type.Base<OverlayPanel>()
        .Field("starsPanel", &ScenarioIntroductionPanel::starsPanel)
        .Field("mediaPanel", &ScenarioIntroductionPanel::mediaPanel)
        .Field("badgePanel", &ScenarioIntroductionPanel::badgePanel)
        .Field("globalHighscoreView", &ScenarioIntroductionPanel::globalHighscoreView)
        .Field("departmentHighscoreView", &ScenarioIntroductionPanel::departmentHighscoreView)
        .Field("tabView", &ScenarioIntroductionPanel::tabView)
        .Field("articleTemplate", &ScenarioIntroductionPanel::articleTemplate)
        .Field("articlesContainer", &ScenarioIntroductionPanel::articlesContainer)
        .Property("IsLocked", &ScenarioIntroductionPanel::IsLocked)
        .Property("IsNew", &ScenarioIntroductionPanel::IsNew)
        .Property("IsCompleted", &ScenarioIntroductionPanel::IsCompleted)
        .Property("IsCertified", &ScenarioIntroductionPanel::IsCertified)
        .Property("HasArticles", &ScenarioIntroductionPanel::HasArticles)
        .Property("ShouldShowScores", &ScenarioIntroductionPanel::ShouldShowScores)
        .Property("ScenarioName", &ScenarioIntroductionPanel::ScenarioName)
        .Property("DepartmentName", &ScenarioIntroductionPanel::DepartmentName)
        .Property("ScenarioDescription", &ScenarioIntroductionPanel::ScenarioDescription)
        .Property("PlayButtonToken", &ScenarioIntroductionPanel::PlayButtonToken)
        .Property("HowToUnlock", &ScenarioIntroductionPanel::HowToUnlock)
        .Property("Score", &ScenarioIntroductionPanel::Score)
        .Method("OnPlayClicked", &ScenarioIntroductionPanel::OnPlayClicked)
        .Method("GoBack", &ScenarioIntroductionPanel::GoBack)
        .Method("ShowScores", &ScenarioIntroductionPanel::ShowScores);
}

void ScenarioIntroductionPanel::OnInitialize() {
    // The subscriptions come before the test for tabs, so a panel without a tab view still opens
    // scenarios and follows the language.
    EventBus::Subscribe<UINavigation::ShowScenarioIntroduction>(
        {this, [this](UINavigation::ShowScenarioIntroduction& message) { ShowIntroduction(message.Scenario); }});
    EventBus::Subscribe<LoginEvent::End>({this, &ScenarioIntroductionPanel::UpdatePages});
    App::State::Events::OnLanguageChanged().Subscribe({this, [this](const std::string&) { Localize(); }});
    if (!tabView) return;
    tabView->OnPageActivated().AddListener({this, &ScenarioIntroductionPanel::OnPageActivated});
    const auto& pages = tabView->Pages();
    // At this point the titles still hold text tokens. They must be saved before SetTitle replaces
    // them with translated words, or a later language change would have no token to look up.
    for (const Ref<TabPage>& page : pages) tabTitleTokens.emplace_back(page, page->Title());
    // The highscore pages are known by their position in the scene: second is global, third is
    // department. They are remembered here because UpdatePages replaces the list, after which
    // positions can shift.
    if (pages.size() > 1) globalPage = pages[1];
    if (pages.size() > 2) departmentPage = pages[2];
}

void ScenarioIntroductionPanel::ShowIntroduction(std::shared_ptr<Praxim::Scenario> chosen) {
    if (!chosen) return;
    // The container may arrive later, so the callbacks hold their own shared pointer to the chosen
    // scenario. A null container also ends in SetScenario, which logs it and returns before
    // showing the panel.
    ScenarioExtensions::GetContainerPromise(*chosen)
        .Then(this,
              [this, chosen](const std::shared_ptr<MinigameContainer>& found) {
                  // A locked scenario shows its introduction, which says so, even where it would start at once.
                  if (found && SkipsIntroduction(*found) && !chosen->IsLocked()) {
                      // No reading time precedes this start, so the preparation is requested right
                      // before it.
                      PrepareItsWorld(*found);
                      QuizGUI::Instance().StartScenario(chosen);
                  } else {
                      SetScenario(chosen);
                  }
              })
        .Catch(this,
               [chosen](const Error& /*error*/) {
                   Logger::Error("Failed finding container for scenario: " + chosen->GetName());
                   Prompt::ShowMessage(std::nullopt, "error_scenario_unavailable", "btn_ok").Done();
               })
        .Done();
}

// Needs a non-null scenario. The order matters: both members are stored first because Localize
// reads them, and Show comes last, once the contents belong to this scenario.
void ScenarioIntroductionPanel::SetScenario(std::shared_ptr<Praxim::Scenario> value) {
    scenario = std::move(value);
    container = ScenarioExtensions::GetContainer(*scenario);

    const ScenarioPlayerData& data = scenario->PlayerData;
    // New needs both the scenario's own mark and a learner who has not played it; completed needs
    // a best result of exactly 100 percent.
    isNew.Set(scenario->IsNew && !data.HasPlayed());
    isCertified.Set(data.IsCertified());
    isCompleted.Set(data.MaxPercentCorrect == 100);
    score.Set(data.Highscore);
    shouldShowScores.Set(!scenario->DisableScoring);
    // The views are pointed at the new scenario and emptied, so scores of the previous one do not
    // linger. Fresh scores are requested in OnPageActivated.
    for (const Ref<HighscoreView>& view : {globalHighscoreView, departmentHighscoreView}) {
        if (!view) continue;
        view->SetScenario(scenario);
        view->Clear(true);
    }
    if (!container) {
        Logger::Error(fmt::format("Scenario {} has no valid container", scenario->GetName()), this);
        return;
    }

    Localize();
    const bool hasInfo = HasInfo(container->Info);
    if (starsPanel) starsPanel->SetScenario(scenario);
    isLocked.Set(data.IsLocked());
    playButtonToken.Set(data.IsLocked() ? "btn_locked" : "btn_play");
    if (mediaPanel) {
        // Unloading comes first and without condition, so a scenario that has no introduction does
        // not keep the previous one's picture or video.
        mediaPanel->Unload();
        if (hasInfo) mediaPanel->SetMediaElement(container->Info);
    }
    // Resets the scroll position left from the last scenario. Inactive objects are searched too,
    // because the panel may still be hidden here.
    if (const auto scroll = GetComponentInChildren<ScrollView>(Inactive::Include)) scroll->SetVerticalPosition(1);
    // A locked scenario cannot be started from here, so nothing is prepared for it.
    if (!data.IsLocked()) PrepareItsWorld(*container);
    Show();
}

void ScenarioIntroductionPanel::Localize() {
    // The department name and tab titles need no scenario, so they are set before the early return
    // and follow the language even when nothing has been chosen yet.
    const std::shared_ptr<UserInfo> user = User::Info();
    departmentName.Set(user && !user->Department.empty() ? user->Department : Texts::Get("lbl_my_department"));
    for (const auto& [page, token] : tabTitleTokens) {
        if (page) page->SetTitle(Texts::Get(token));
    }
    if (!scenario || !container) return;
    const std::string lock = scenario->PlayerData.IsLocked() ? DescribeLock(*scenario) : std::string();
    // An empty description stays empty instead of producing a sentence with nothing in place of
    // "{0}".
    howToUnlock.Set(lock.empty() ? lock : Strings::Replace(Texts::Get("lbl_unlock_how"), "{0}", lock));
    scenarioName.Set(container->Name.Text.Value());
    // Without an introduction of its own, a scenario shows none rather than the one shown before it.
    scenarioDescription.Set(HasInfo(container->Info) ? container->Info.Text.Value() : std::string());
    UpdateArticles();
}

// Goals within a way are joined by commas, ways by the word for "or". With unmet goals A and B in
// one way and C in another, the result reads "A, B or C"; once A is met, it reads "B or C".
std::string ScenarioIntroductionPanel::DescribeLock(const Praxim::Scenario& locked) {
    std::vector<std::string> ways;
    for (const ScenarioDependencyContainer& way : locked.Dependencies) {
        std::vector<std::string> goals;
        for (const ScenarioDependency& dependency : way.Dependencies) {
            if (locked.PlayerData.CheckDependency(dependency)) continue;
            std::string goal =
                DescribeProgressGoal(dependency.DependencyType, dependency.ScenarioId, dependency.CategoryId);
            // Goals without a description, and ways left without goals, are dropped so that no
            // stray separators appear.
            if (!goal.empty()) goals.push_back(std::move(goal));
        }
        if (!goals.empty()) ways.push_back(StringExtensions::Join(", ", goals));
    }
    return StringExtensions::Join(" " + Texts::Get("lbl_or") + " ", ways);
}

// Needs scenario and container to be set; Localize checks both before calling.
void ScenarioIntroductionPanel::UpdateArticles() {
    hasArticles.Set(!container->ObligatoryArticles.empty() || !container->RecommendedArticles.empty());
    // The old entries go first, since this runs again on every Localize and would otherwise add
    // the same articles twice.
    if (articlesContainer) TransfomExtensions::DestroyChildren(articlesContainer->Object());
    if (!hasArticles || !articlesContainer) return;
    const auto add = [this](const std::vector<std::string>& ids, bool obligatory) {
        for (const auto& article : Wiki::Data().GetArticles(ids)) {
            // A highscore above 0 means the scenario was played before, so its articles are marked
            // as read.
            if (scenario->PlayerData.Highscore > 0) article->SetHasRead(true);
            const Ref<ScenarioArticle> entry = Instantiate(articleTemplate, articlesContainer->Object());
            // The copy is switched on explicitly, which lets the template itself stay hidden in
            // the scene.
            entry->Object().SetActive(true);
            entry->SetArticle(article, obligatory);
        }
    };
    add(container->ObligatoryArticles, true);
    add(container->RecommendedArticles, false);
}

void ScenarioIntroductionPanel::OnPlayClicked() {
    // The button of a locked scenario says so; it starts nothing.
    if (!scenario || !container || scenario->IsLocked()) return;
    // Hiding leaves the scenario member in place, so it can still be handed on in the next line.
    Hide();
    QuizGUI::Instance().StartScenarioAfterReading(scenario);
}

// Rebuilds the tab list from the front page and the remembered highscore pages, so a page dropped
// for one user can return for the next. With both features the department page has index 2;
// without the global one it has index 1.
void ScenarioIntroductionPanel::UpdatePages() {
    if (!tabView || tabView->Pages().empty()) return;
    std::vector<Ref<TabPage>> pages{tabView->Pages().front()};
    const auto offer = [&pages](const Ref<TabPage>& page, bool wanted) {
        // A page the scene lacks is never offered. One that exists has its object switched on or
        // off to match the list.
        if (!page) return false;
        if (wanted) pages.push_back(page);
        page->Object().SetActive(wanted);
        return wanted;
    };
    offer(globalPage, PraximConfig::HasFeature(Feature::HighscoreGlobal));
    if (offer(departmentPage, PraximConfig::HasFeature(Feature::HighscoreDepartment))) {
        departmentIndex = static_cast<int>(pages.size()) - 1;
    }
    for (const auto& [page, token] : tabTitleTokens) {
        if (page) page->SetTitle(Texts::Get(token));
    }
    tabView->SetPages(std::move(pages));
    // The selection is reset after the list is replaced, because an index into the old list may
    // not fit the new one.
    tabView->SetPage(0);
}

void ScenarioIntroductionPanel::OnPageActivated(int page) {
    // The department index is tested first: without the global page, the department page itself
    // sits at index 1 and would otherwise be taken for the global one.
    if (page == departmentIndex) {
        if (departmentHighscoreView) departmentHighscoreView->UpdateHighscores(false);
    } else if (page == 1) {
        if (globalHighscoreView) globalHighscoreView->UpdateHighscores(false);
    }
}

void ScenarioIntroductionPanel::GoBack() {
    if (tabView) tabView->PreviousPage();
}

void ScenarioIntroductionPanel::ShowScores() {
    // Index 1 is the first highscore tab, whichever one is offered. With a single page there is
    // nothing to switch to.
    if (tabView && tabView->Pages().size() > 1) tabView->SetPage(1);
}

void ScenarioIntroductionPanel::OnShowComplete() {
    // The badges wait until the overlay has finished appearing; OnHide puts them away again for
    // the next opening.
    if (badgePanel) badgePanel->Show();
}

void ScenarioIntroductionPanel::OnHide() {
    // Returns to the first tab, so the next scenario opens on its introduction and not on the
    // scores.
    if (tabView) tabView->SetPage(0);
    if (badgePanel) badgePanel->Hide();
    if (mediaPanel) mediaPanel->Unload();
}

}  // namespace Praxim
