#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/router/QuizPage.h"
#include "engine/core/Delegate.h"
#include "framework/events/binding/Observable.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

class BottomBar;
class Scenario;
class LayoutElement;
class NavigationDrawer;

/// The page router: it shows one page at a time, keeps the history for "back", sets the bars and the drawer for each
/// page, and turns the Escape key (a phone's back button) into the right "back". The pages are found once, at start.
/// It belongs to the scene of the pages, whose canvas it sits on, so that the chrome can bind to it.
class QuizGUI final : public Highlander<QuizGUI> {
public:
    static void Describe(TypeBuilder<QuizGUI>& type);

    /// By class name, in any case; logs what it cannot find.
    Ref<QuizPage> GetPage(std::string_view name) const;
    template <class T>
    Ref<T> GetPage() const {
        return GetPage(TypeOf<T>().Name()).template As<T>();
    }

    /// The one way pages change. The page that was shown goes on the history if it is navigable and that is asked.
    void ShowPage(const Ref<QuizPage>& page, bool addToHistory, OffscreenPosition position);
    void ShowPage(std::string_view name) { ShowPage(GetPage(name), true, OffscreenPosition::None); }
    void ShowPage(std::string_view name, bool addToHistory) {
        ShowPage(GetPage(name), addToHistory, OffscreenPosition::None);
    }
    void ShowPage(std::string_view name, OffscreenPosition position) { ShowPage(GetPage(name), false, position); }

    void GoBack();
    void GoBack(int times);
    bool CanGoBack() const;

    void ShowTopBar(bool show, TopBarState state, bool snap = false);
    void ShowBottomBar(bool show, bool snap = false);
    void ShowHamburgerBar(bool open);
    void ShowSplashScreen(bool show);

    /// Clears the history. The first time, opens the scenario that the launch arguments name.
    void ShowHome(OffscreenPosition position);
    void ShowHome() { ShowHome(OffscreenPosition::None); }
    /// A new game of the scenario, on the questions page. A scenario with nothing to play leaves the page as it is.
    void StartScenario(std::shared_ptr<Scenario> scenario);
    /// After the last question.
    void ShowResult();
    void ShowWiki() { ShowPage("wikiPage"); }
    void ShowDuelHome() { ShowPage("DuelHomePage"); }
    void ShowDualVersus() { ShowPage("DuelVersusPage"); }
    void ShowFlashcards() { ShowPage("FlashcardsFrontPage"); }
    void PlayFlashcards() { ShowPage("FlashcardsPlayPage"); }
    void ShowLoginPage() { ShowPage("LoginPage"); }
    void ShowSettings() { ShowPage("settingsPage"); }
    void ShowAbout() { ShowPage("AboutPage"); }
    void ShowHighscore() { ShowPage("highscorePage"); }

    /// Both leave the application, without a question.
    void ShowQuitDialog();
    void Exit();

    /// The duel replay adds the opponent's points one answer at a time.
    void UpdateOpponentScore(int points);

    Ref<QuizPage> CurrentPage() const { return currentPage; }
    const std::vector<Ref<QuizPage>>& NavigationHistory() const { return navigationHistory; }
    const std::vector<Ref<QuizPage>>& Pages() const { return pages; }
    Ref<BottomBar> GetBottomBar() const { return bottomBar; }

    int Score() const { return score; }
    void SetScore(int value) { score.Set(value); }
    int OpponentScore() const { return opponentScore; }
    void SetOpponentScore(int value) { opponentScore.Set(value); }
    const std::string& FeedbackText() const { return feedbackText; }
    void SetFeedbackText(std::string value) { feedbackText.Set(std::move(value)); }
    bool ShowLogo() const { return showLogo; }
    void SetShowLogo(bool value) { showLogo.Set(value); }
    bool ShowBackButton() const { return showBackButton; }
    void SetShowBackButton(bool value) { showBackButton.Set(value); }

    /// Set by the splash screen.
    ActionOf<bool> OnShowSplashScreen;

private:
    void OnStart() override;
    void OnUpdate() override;

    void FindPages();
    void HandleEscape();
    bool IsCurrent(std::string_view name) const;
    void SetTopBarHeight(float height);

    Ref<BottomBar> bottomBar;
    Ref<RectTransform> topBar;
    Ref<LayoutElement> topBarLayoutElement;
    Ref<NavigationDrawer> navDrawer;
    float pageBlendTime = 0.3f;

    IntObservable score{this, "Score"};
    IntObservable opponentScore{this, "OpponentScore"};
    StringObservable feedbackText{this, "FeedbackText"};
    BoolObservable showLogo{this, "ShowLogo", true};
    BoolObservable showBackButton{this, "ShowBackButton"};

    bool bottomBarVisible = true;
    bool topBarVisible = true;
    float topBarHeight = 0;
    std::vector<Ref<QuizPage>> navigationHistory;
    bool shouldCheckScenarioDeeplink = true;
    Ref<QuizPage> currentPage;
    std::vector<Ref<QuizPage>> pages;
};

}  // namespace Praxim
