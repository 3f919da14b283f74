#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/players/LanguageData.h"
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
    /// Takes a page out of the way back, for a page whose state is gone.
    void RemoveFromHistory(const Ref<QuizPage>& page);

    void ShowTopBar(bool show, TopBarState state);
    /// What sets the top bar's height; found once, at start.
    const Ref<LayoutElement>& TopBarLayoutElement() const { return topBarLayoutElement; }
    void ShowBottomBar(bool show);
    void ShowHamburgerBar(bool open);
    void ShowSplashScreen(bool show);

    /// Clears the history. The first time, opens the scenario that the launch arguments name.
    void ShowHome(OffscreenPosition position);
    void ShowHome() { ShowHome(OffscreenPosition::None); }
    /// A new game of the scenario, on the questions page. A scenario with nothing to play leaves the page as it is.
    void StartScenario(std::shared_ptr<Scenario> scenario);
    /// The articles that the scenario asks to be read first, after which the learner can start it.
    void ShowObligatoryReading(std::shared_ptr<Scenario> scenario);
    /// Starts the scenario, by way of its reading while an article of that is unread.
    void StartScenarioAfterReading(std::shared_ptr<Scenario> scenario);
    /// After the last question.
    void ShowResult();
    /// The map or the grid of categories, as the catalogue chooses.
    void ShowCategories();
    void ShowWiki() { ShowPage("wikiPage"); }
    void ShowDuelHome() { ShowPage("DuelHomePage"); }
    /// The duel mode, or the message of the first of its requirements that is not met.
    void ShowBattle();
    void ShowDualVersus() { ShowPage("DuelVersusPage"); }
    void ShowFlashcards() { ShowPage("FlashcardsFrontPage"); }
    void PlayFlashcards() { ShowPage("FlashcardsPlayPage"); }
    void ShowLoginPage() { ShowPage("LoginPage"); }
    void ShowSettings() { ShowPage("settingsPage"); }
    void ShowAbout() { ShowPage("AboutPage"); }
    /// The chemical-safety brochure, in an edition that has one.
    void ShowBrisholtBrochure();
    void ShowHighscore() { ShowPage("highscorePage"); }

    /// Both leave the application, without a question.
    void ShowQuitDialog();
    void Exit();

    /// Asks first; offline it only says that signing out needs a connection.
    void LogOut();
    /// Signs out at once and starts signing in again.
    void OnLogOut(bool skipCommandLine, bool resetLoggedOutOnce);
    /// Goes home after a sign-in, by way of the tutorial for a learner who has never scored.
    void CheckTutorialAndStart();
    /// The tutorial, which goes home when it is done.
    void ShowTutorial();
    /// Goes home, and offers to download the module for play without a network, or says how long it can be had.
    void ShowOfflineModeOption();
    /// The learner's answer to the offer, which is remembered.
    void AcceptOfflineMode();
    void DeclineOfflineMode();

    /// Fetches the first category's map picture, and then the others', so that the map shows at once. They are only
    /// downloaded: each is decoded when the map draws it. The promise resolves when the first has arrived, or at once
    /// when there is none.
    static Promise PreloadMapSprites();

    /// The duel replay adds the opponent's points one answer at a time.
    void UpdateOpponentScore(int points);

    Ref<QuizPage> CurrentPage() const { return currentPage; }
    const std::vector<Ref<QuizPage>>& NavigationHistory() const { return navigationHistory; }
    const std::vector<Ref<QuizPage>>& Pages() const { return pages; }
    Ref<BottomBar> GetBottomBar() const { return bottomBar; }

    /// Set by the splash screen.
    ActionOf<bool> OnShowSplashScreen;

    int Score() const { return score; }
    void SetScore(int value) { score.Set(value); }
    int OpponentScore() const { return opponentScore; }
    void SetOpponentScore(int value) { opponentScore.Set(value); }
    const std::string& FeedbackText() const { return feedbackText; }
    bool ShowLogo() const { return showLogo; }
    void SetShowLogo(bool value) { showLogo.Set(value); }
    bool ShowBackButton() const { return showBackButton; }
    void SetShowBackButton(bool value) { showBackButton.Set(value); }
    /// The language menu's entries, set in the scene.
    const std::vector<LanguageData>& Languages() const { return languages; }

private:
    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;

    void OnLoginCompleted();
    static void DownloadAllResources();
    void FindPages();
    void HandleEscape();
    /// The bars as the page wants them: the top bar with its back button; the bottom bar with the page's entry lit,
    /// and the logo.
    void SetTopBarFor(const QuizPage& page);
    void SetBottomBarFor(const QuizPage& page);
    bool IsCurrent(std::string_view name) const;
    void SetTopBarHeight(float height);

    Ref<BottomBar> bottomBar;
    Ref<RectTransform> topBar;
    Ref<LayoutElement> topBarLayoutElement;
    Ref<NavigationDrawer> navDrawer;
    float pageBlendTime = 0.3f;
    std::vector<LanguageData> languages;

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
