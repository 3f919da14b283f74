/*
 * Moves the app between its pages and keeps the top bar, bottom bar, drawer and back history in
 * step with the page shown. Pages are collected once at awake and looked up by name or type. Going
 * forward runs through ShowPage, which remembers the page left if asked, while GoBack takes pages
 * off that history and ShowHome empties it. The end of sign-in leads through the privacy page or
 * tutorial to the home page and the offline-mode question, and logging out clears what belongs to
 * the learner. Escape is handled here too, closing whatever lies on top before it steps back a
 * page.
 */
#include "app/shell/router/QuizGUI.h"

#include <algorithm>

#include "app/duel/DuelManager.h"
#include "app/duel/DuelPages.h"
#include "app/questions/QuestionsPage.h"
#include "app/shell/QuizMaster.h"
#include "app/shell/chrome/BottomBar.h"
#include "app/shell/chrome/TopBarManager.h"
#include "app/shell/config/PraximConfig.h"
#include "app/shell/learning/ObligatoryReadingPage.h"
#include "app/shell/media/VideoManager.h"
#include "app/shell/overlays/OverlayPanel.h"
#include "app/shell/overlays/Prompt.h"
#include "app/shell/overlays/UINavigation.h"
#include "app/shell/results/ResultPage.h"
#include "app/shell/settings/LocalSettings.h"
#include "app/shell/settings/TutorialPage.h"
#include "app/startup/LoginController.h"
#include "app/startup/LoginEvents.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/kit/NavigationDrawer.h"
#include "engine/net/Network.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/layout/LayoutElement.h"
#include "framework/backend/user/User.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/minigames/wiki/Article.h"
#include "framework/scene/audio/AudioManager.h"
#include "framework/services/config/App.h"
#include "framework/services/config/DeveloperSettings.h"
#include "framework/services/config/Settings.h"
#include "framework/services/content/VersionedResource.h"
#include "framework/services/resources/ResourceProvider.h"
#include "framework/services/texts/Localizer.h"
#include "framework/services/texts/Texts.h"
#include "framework/ui/panels/PanelSupervisor.h"

namespace Praxim {

void QuizGUI::Describe(TypeBuilder<QuizGUI>& type) {
    // ShowPage, ShowHome and GoBack are bound through lambdas because they are overloaded or take
    // a default argument, neither of which a plain member pointer can settle.
    type.Base<ObservableBehaviour>()
        .Field("bottomBar", &QuizGUI::bottomBar)
        .Field("topBar", &QuizGUI::topBar)
        .Field("navDrawer", &QuizGUI::navDrawer)
        .Field("pageBlendTime", &QuizGUI::pageBlendTime)
        .Field("languages", &QuizGUI::languages)
        .Property("Score", &QuizGUI::Score, &QuizGUI::SetScore)
        .Property("OpponentScore", &QuizGUI::OpponentScore, &QuizGUI::SetOpponentScore)
        .Property("FeedbackText", &QuizGUI::FeedbackText)
        .Property("ShowLogo", &QuizGUI::ShowLogo)
        .Property("ShowBackButton", &QuizGUI::ShowBackButton)
        .Method("ShowPage", [](QuizGUI& router, std::string_view name) { router.ShowPage(name); })
        .Method("ShowHome", [](QuizGUI& router) { router.ShowHome(); })
        .Method("ShowCategories", &QuizGUI::ShowCategories)
        .Method("ShowTutorial", &QuizGUI::ShowTutorial)
        .Method("LogOut", &QuizGUI::LogOut)
        .Method("GoBack", [](QuizGUI& router) { router.GoBack(); })
        .Method("ShowWiki", &QuizGUI::ShowWiki)
        .Method("ShowDuelHome", &QuizGUI::ShowDuelHome)
        .Method("ShowBattle", &QuizGUI::ShowBattle)
        .Method("ShowFlashcards", &QuizGUI::ShowFlashcards)
        .Method("ShowSettings", &QuizGUI::ShowSettings)
        .Method("ShowAbout", &QuizGUI::ShowAbout)
        .Method("ShowBrisholtBrochure", &QuizGUI::ShowBrisholtBrochure)
        .Method("ShowHighscore", &QuizGUI::ShowHighscore)
        .Method("ShowHamburgerBar", &QuizGUI::ShowHamburgerBar)
        .Method("ShowQuitDialog", &QuizGUI::ShowQuitDialog)
        .Method("Exit", &QuizGUI::Exit);
}

void QuizGUI::OnAwake() {
    // The whole scene exists by now, so that the sign-in can show its page before the first frame.
    FindPages();
    EventBus::Subscribe<LoginEvent::End>({this, &QuizGUI::OnLoginCompleted});
}

void QuizGUI::FindPages() {
    // Switched-off pages must be included, since a page has to be found by GetPage before it has
    // ever been shown.
    pages = Scenes::FindComponents<QuizPage>(Inactive::Include);
}

void QuizGUI::OnStart() {
    if (topBar) {
        topBarLayoutElement = topBar->Object().GetOrAddComponent<LayoutElement>();
        // Measured before the bar is first hidden below, because hiding sets the preferred height
        // to 0. Without a preferred height of its own, the bar's present size is used.
        topBarHeight = topBarLayoutElement->PreferredHeight().value_or(topBar->Size().y);
    }
    // The sign-in may have shown its page already, which keeps its bars.
    if (!currentPage) {
        // Both flags are set to true first so that the calls below see a change.
        // ShowBottomBar(false) would otherwise return early if its flag were already false, and
        // leave the bar on screen.
        bottomBarVisible = topBarVisible = true;
        ShowTopBar(false, TopBarState::None);
        ShowBottomBar(false);
        if (navDrawer) navDrawer->Object().SetActive(false);
    }

    for (const Ref<QuizPage>& page : pages) {
        if (!page || page == currentPage) continue;
        if (page->StartActive()) {
            // If several pages start active, each replaces the one before, so the last in the list
            // stays. None of them enters the history.
            ShowPage(page, false, OffscreenPosition::None);
        } else {
            page->Deactivate(0);
        }
    }

    // A finger that wanders a little still taps, on any screen density.
    const auto canvasObject = Scenes::Find("Canvas");
    if (const auto canvas = canvasObject ? canvasObject->GetComponent<Canvas>() : nullptr) {
        // The threshold grows with the canvas scale and is cut to a whole number: a scale of 2.5
        // gives 37.5, hence 37.
        EventSystem::Current().SetDragThreshold(static_cast<float>(static_cast<int>(canvas->ScaleFactor() * 15)));
    }
}

// Ignores ASCII case, so "startpage" finds "StartPage", and returns the first match. A miss is
// logged as an error and gives null, which callers must check.
Ref<QuizPage> QuizGUI::GetPage(std::string_view name) const {
    const std::string wanted = Strings::ToLowerAscii(name);
    for (const Ref<QuizPage>& page : pages) {
        if (page && Strings::ToLowerAscii(page->PageName()) == wanted) return page;
    }
    Log::Write(this, "Unable to find " + wanted + ". Make sure the page is added to the QuizMaster's pages list.",
               LogKind::Error);
    return nullptr;
}

// Shows a page in place of the current one; null is ignored. The addToHistory flag concerns the
// page being left, not the one being shown. OffscreenPosition::None switches at once, and other
// positions take pageBlendTime.
void QuizGUI::ShowPage(const Ref<QuizPage>& page, bool addToHistory, OffscreenPosition position) {
    if (!page) return;
    // Comes before the check for the same page, so that showing the current page again still
    // brings its top bar up to date.
    SetTopBarFor(*page);
    if (page == currentPage) {
        // The page already on screen is refreshed in place: it is not deactivated, and it does not
        // enter the history as its own predecessor.
        page->Refresh();
        return;
    }
    SetBottomBarFor(*page);

    const float blendTime = position != OffscreenPosition::None ? pageBlendTime : 0;
    if (currentPage) {
        if (currentPage->IsNavigateable() && addToHistory) navigationHistory.push_back(currentPage);
        currentPage->Deactivate(blendTime);
    }
    // Set before Activate, so that code run by the activation already finds the new page when it
    // asks IsCurrent or CanGoBack.
    currentPage = page;
    Log::Write(this, "Showing " + page->PageName());
    page->Object().SetAsLastSibling();
    page->Activate(position, blendTime);
}

// Returns to the latest remembered page without remembering the one left, so there is no way
// forward again. With nothing usable in the history the current page stays.
void QuizGUI::GoBack() {
    while (!navigationHistory.empty()) {
        const Ref<QuizPage> last = navigationHistory.back();
        navigationHistory.pop_back();
        // Skips empty references and repeats of the current page. With a history of A, B, B and B
        // showing, both Bs are dropped and A is shown by a single call.
        if (!last || last == currentPage) continue;
        if (currentPage) currentPage->Deactivate(0);
        currentPage = last;
        last->Activate(OffscreenPosition::None, 0);
        SetTopBarFor(*last);
        SetBottomBarFor(*last);
        SetShowBackButton(last->ShowBackButton());
        return;
    }
}

// Steps beyond the end of the history do nothing: with A and B remembered, five steps from C end
// on A.
void QuizGUI::GoBack(int times) {
    for (int i = 0; i < times; ++i) GoBack();
}

void QuizGUI::RemoveFromHistory(const Ref<QuizPage>& page) {
    // Drops each entry for the page, however often it was visited. The page on screen is not
    // affected.
    std::erase(navigationHistory, page);
}

// A page that is not navigateable blocks the back key even when the history has entries. GoBack
// does not ask this itself, so direct calls to it step back regardless.
bool QuizGUI::CanGoBack() const {
    return !navigationHistory.empty() && currentPage && currentPage->IsNavigateable();
}

void QuizGUI::SetTopBarFor(const QuizPage& page) {
    ShowTopBar(page.IsTopBarVisible(), page.GetTopBarState());
    // Called even when ShowTopBar returned early, because two pages with the same bar state can
    // still differ in their back button.
    if (TopBarManager::Exists()) TopBarManager::Instance().UpdateBackButtonVisibility(page);
}

void QuizGUI::SetBottomBarFor(const QuizPage& page) {
    SetShowLogo(true);
    if (bottomBar) bottomBar->UpdatePage(&page);
    if (page.ShowBottomBar() != bottomBarVisible) ShowBottomBar(page.ShowBottomBar());
}

void QuizGUI::ShowTopBar(bool show, TopBarState state) {
    const bool hasBar = TopBarManager::Exists();
    // Nothing to do when both visibility and state already match. Without a TopBarManager there is
    // no state to compare, and visibility alone decides.
    if (topBarVisible == show && (!hasBar || TopBarManager::Instance().CurrentState() == state)) return;
    if (hasBar) TopBarManager::Instance().SetState(state);
    // The drawer is available only under a visible bar in the Menu state; hiding the bar switches
    // it off whatever the state.
    if (navDrawer) navDrawer->Object().SetActive(show && state == TopBarState::Menu);
    topBarVisible = show;
    SetTopBarHeight(show ? topBarHeight : 0);
}

// A height of 0 both gives up the bar's space in the layout and switches its object off; any
// positive height switches it on.
void QuizGUI::SetTopBarHeight(float height) {
    if (topBarLayoutElement) topBarLayoutElement->SetPreferredHeight(height);
    if (topBar) topBar->Object().SetActive(height > 0);
}

void QuizGUI::ShowBottomBar(bool show) {
    // The flag stands for what is on screen, so the bar should be switched through this method
    // alone, or later calls may be skipped.
    if (show == bottomBarVisible) return;
    bottomBarVisible = show;
    if (bottomBar) bottomBar->Object().SetActive(show);
}

void QuizGUI::ShowHamburgerBar(bool open) {
    if (!navDrawer) return;
    if (open) {
        // The object may have been switched off by ShowTopBar or a logout, so it is activated
        // before it opens. Closing leaves it active.
        navDrawer->Object().SetActive(true);
        navDrawer->Open();
    } else {
        navDrawer->Close();
    }
}

void QuizGUI::ShowSplashScreen(bool show) {
    if (OnShowSplashScreen) OnShowSplashScreen(show);
}

void QuizGUI::ShowHome(OffscreenPosition position) {
    ShowPage("StartPage", position);
    // Not waited for: the home page is already up while the map pictures load.
    PreloadMapSprites().Done();
    // Must follow ShowPage, which puts the page being left into the history. Emptied here, home
    // becomes the root, and Escape on it offers to quit instead of stepping back. It must also
    // precede the deep-link check, so that a page opened from there can still lead back home.
    navigationHistory.clear();
    // The exchange clears the flag as it reads it, so the check runs once for each time the flag
    // is set, not on every visit home.
    if (std::exchange(shouldCheckScenarioDeeplink, false) && QuizMaster::Exists()) {
        QuizMaster::Instance().CheckAutoStartScenario();
    }
}

void QuizGUI::ShowCategories() {
    const auto catalogue = ScenarioData::Data();
    if (!catalogue) {
        // The scenarios could not be had at sign-in: the learner hears so, and may have them fetched again.
        const auto retry = [](PromptAnswer answer) {
            // Any other answer leaves things as they are. Accepting fetches the data again but
            // opens no category page, so the learner has to choose the categories once more.
            if (answer != PromptAnswer::Accept) return;
            ResourceProvider::RetryFailedMoments();
            ResourceProvider::WhenCompleted(AccessMoment::OnLoggedIn)
                .Then(Detached(&ScenarioData::GetPlayerData))
                .Done();
        };
        Prompt::ShowMessage(std::nullopt, "info_connect_to_orvane_failed", "btn_retry").Then(this, retry).Done();
        return;
    }
    switch (catalogue->ScenarioSelectionType) {
        case ScenarioData::SelectionType::Map: return ShowPage("CategoriesMapPage");
        case ScenarioData::SelectionType::Grid: return ShowPage("CategoriesGridPage");
    }
}

Promise QuizGUI::PreloadMapSprites() {
    const auto catalogue = ScenarioData::Data();
    if (!catalogue || catalogue->ScenarioSelectionType != ScenarioData::SelectionType::Map) return Promise::Resolved();
    const auto categories = catalogue->GetAllCategories();
    // The first category stands for all: if it has no picture, none is preloaded, even if later
    // ones have one.
    if (categories.empty() || !categories.front()->Background.HasImage()) return Promise::Resolved();
    // The first picture is fetched on its own and the others follow once it has arrived, so the
    // loop starts at 1. The list is captured by value because this method has returned by then.
    return VersionedSprite::Fetch(categories.front()->Background.Image).Then(Detached([categories] {
        for (size_t index = 1; index < categories.size(); ++index) {
            if (categories[index]->Background.HasImage()) VersionedSprite::Cache(categories[index]->Background.Image);
        }
    }));
}

void QuizGUI::OnLoginCompleted() {
    // The sign-in can end without a user, and then nothing is shown from here.
    if (!User::IsLoggedIn()) return;
    Localizer::RefreshLocalizedElements();
    if (navDrawer) navDrawer->Object().SetActive(true);
    // A test run goes straight home, past the privacy page, the tutorial and the offline question.
    if (QuizMaster::Exists() && QuizMaster::Instance().IsTesting) {
        Log::Write(this, "SHOW HOME ON LOGIN COMPLETE");
        return ShowHome(OffscreenPosition::Right);
    }
    // A learner who has not accepted the privacy policy starts there; its steps lead on to the training.
    if (QuizMaster::Exists() && !QuizMaster::Instance().IsOnboarded) return ShowPage("PrivacyPage", false);
    CheckTutorialAndStart();
}

void QuizGUI::CheckTutorialAndStart() {
    const auto catalogue = ScenarioData::Data();
    // A total highscore of 0 marks a learner without a scored play yet. If the tutorial page is
    // missing, the start goes on without it.
    if (PraximConfig::HasFeature(Feature::Tutorial) && catalogue && catalogue->GetTotalHighscore() == 0) {
        if (const auto tutorial = GetPage<TutorialPage>()) {
            ShowPage(tutorial, true, OffscreenPosition::None);
            // Finishing this tutorial carries on with the start that it interrupted. ShowTutorial
            // sets a different callback on the same page, so each caller has to set its own.
            tutorial->FinishedCallback = {this, &QuizGUI::ShowOfflineModeOption};
            return;
        }
    }
    ShowOfflineModeOption();
}

void QuizGUI::ShowBrisholtBrochure() {
    const Ref<QuizPage> brochure = GetPage("ChemicalsPage");
    if (!brochure) return Log::Write(this, "Failed to find chemicals page", LogKind::Error);
    // The page being left is remembered only if the brochure has a back button to return to it.
    ShowPage(brochure, brochure->ShowBackButton(), OffscreenPosition::None);
}

void QuizGUI::ShowTutorial() {
    const auto tutorial = GetPage<TutorialPage>();
    if (!tutorial) return;
    ShowPage(tutorial, true, OffscreenPosition::None);
    // Replaces any callback from the first start, so a tutorial opened by hand ends on the home
    // page without the offline question.
    tutorial->FinishedCallback = {this, [this] { ShowHome(); }};
}

void QuizGUI::ShowOfflineModeOption() {
    // Home comes first in every case, so the messages and downloads below start over it and each
    // early return leaves the learner there.
    ShowHome(OffscreenPosition::Right);
    const auto config = PraximConfig::Config();
    if (DeveloperSettings::SimulatesSignedInUser() || !config || config->OfflineMode == OfflineMode::Off) return;

    if (App::State::IsOffline()) {
        const auto info = User::Info();
        // Only whole days count: a last login 2 days and 20 hours ago gives 2, and the message
        // says 5 days remain. Without user info the count is 0, and it says 7.
        const auto days =
            info ? std::chrono::floor<std::chrono::days>(Time::UtcNow() - info->LastLoginTime).count() : 0;
        Prompt::ShowMessage("info_now_playing_offline",
                            Format(Texts::Get("info_required_connection_in"), static_cast<int>(7 - days)),
                            "btn_offline_mode_login_accept")
            .Done();
        return;
    }
    // Other kinds of connection start no download and ask no question, even where offline mode is
    // forced on.
    if (Network::CurrentReachability() != Reachability::Lan) return;
    if (config->OfflineMode == OfflineMode::ForcedOn) return DownloadAllResources();
    // The key's presence shows that a choice was made earlier, which a stored "no" alone could not
    // be told from. The question is then not asked again.
    if (Preferences::Current().HasKey(LocalSettings::UseOfflineModeKey)) {
        if (LocalSettings::UsesOfflineMode()) DownloadAllResources();
        return;
    }
    // Picks a second set of text keys, such as "lbl_offline_mode_title_with_offline_login", where
    // the project also lets learners play offline.
    const std::string suffix = PraximConfig::HasFeature(Feature::PlayOffline) ? "_with_offline_login" : "";
    Prompt::ShowPrompt("lbl_offline_mode_title" + suffix, "txt_offline_mode_content" + suffix,
                       "btn_activate_offline_mode" + suffix, "btn_deactivate_offline_mode" + suffix)
        .Then(this,
              [this](PromptAnswer answer) {
                  // Every answer other than Accept is stored as a refusal.
                  answer == PromptAnswer::Accept ? AcceptOfflineMode() : DeclineOfflineMode();
              })
        .Done();
}

void QuizGUI::AcceptOfflineMode() {
    LocalSettings::SetUseOfflineMode(true);
    DownloadAllResources();
}

void QuizGUI::DeclineOfflineMode() {
    LocalSettings::SetUseOfflineMode(false);
}

void QuizGUI::DownloadAllResources() {
    EventBus::Promise::Publish(UINavigation::DownloadAllResources()).Done();
}

void QuizGUI::LogOut() {
    ShowHamburgerBar(false);
    // Offline, the learner gets only a message and stays signed in.
    if (App::State::IsOffline()) {
        Prompt::ShowMessage("info_connect_to_logout_title", "info_connect_to_logout", "btn_offline_mode_logout_accept")
            .Done();
        return;
    }
    Prompt::ShowPrompt("txt_confirm_logout", std::nullopt, "btn_yes", "btn_no", PromptRisk::Destructive)
        .Then(this,
              [this](PromptAnswer answer) {
                  if (answer == PromptAnswer::Accept) OnLogOut(true, false);
              })
        .Done();
}

// Does the logout without asking; LogOut asks first. The splash screen goes up before anything is
// cleared, and the login controller takes over after the learner's data is gone.
void QuizGUI::OnLogOut(bool skipCommandLine, bool resetLoggedOutOnce) {
    Log::Write(this, "LOGOUT");
    ShowSplashScreen(true);
    User::Logout();
    if (QuizMaster::Exists()) QuizMaster::Instance().SetPlayer(nullptr);
    // Otherwise Back could lead the next learner into pages the last one had open.
    navigationHistory.clear();
    ShowHamburgerBar(false);
    if (const auto catalogue = ScenarioData::Data()) {
        // The catalogue outlives the session, so each scenario must drop the player's data or it
        // would show up for the next learner.
        for (const auto& scenario : catalogue->Scenarios) scenario->ResetPlayerData();
    }
    if (QuizMaster::Exists()) {
        if (const auto login = QuizMaster::Instance().GetComponent<LoginController>()) {
            login->Logout(skipCommandLine, resetLoggedOutOnce);
        }
    }
    // ShowHamburgerBar(false) above closes the drawer but leaves its object active; it is switched
    // off only after this delay.
    Execute::Delayed(1, {this, [this] {
                             if (navDrawer) navDrawer->Object().SetActive(false);
                         }});
}

void QuizGUI::ShowObligatoryReading(std::shared_ptr<Scenario> scenario) {
    const Ref<ObligatoryReadingPage> page = GetPage<ObligatoryReadingPage>();
    if (!page) return Log::Write(this, "Failed to get obligatory reading page", LogKind::Error);
    if (!scenario) return;
    // Collected before the scenario is moved into SetData, after which the pointer here is empty.
    std::vector<std::shared_ptr<Article>> articles = ObligatoryReadingPage::ObligatoryArticles(*scenario);
    ShowPage(page, true, OffscreenPosition::None);
    page->SetData(std::move(scenario), std::move(articles));
}

void QuizGUI::StartScenarioAfterReading(std::shared_ptr<Scenario> scenario) {
    if (!scenario) return;
    const auto articles = ObligatoryReadingPage::ObligatoryArticles(*scenario);
    // True for an empty list as well, so a scenario without obligatory articles starts at once.
    // One unread article is enough to show the reading page.
    if (std::ranges::all_of(articles, [](const auto& article) { return article->HasRead(); })) {
        StartScenario(std::move(scenario));
    } else {
        ShowObligatoryReading(std::move(scenario));
    }
}

// Needs a QuizMaster, which it uses without asking whether one exists. The bars are hidden before
// the start is attempted and put back if it is refused.
void QuizGUI::StartScenario(std::shared_ptr<Scenario> scenario) {
    const Ref<QuizPage> page = GetPage("QuestionsPage");
    // Held from before the attempt, so that a refusal restores the bars of the page the learner
    // came from.
    const Ref<QuizPage> shown = currentPage;
    ShowTopBar(false, TopBarState::None);
    ShowBottomBar(false);
    if (!QuizMaster::Instance().StartScenario(std::move(scenario))) {
        // Refused: the learner stays where they were, and has been told why.
        if (shown) {
            ShowTopBar(shown->IsTopBarVisible(), shown->GetTopBarState());
            ShowBottomBar(shown->ShowBottomBar());
        }
        return;
    }
    if (page) {
        const Ref<QuestionsPage> questions = page.As<QuestionsPage>();
        // Must run before the page is shown: only then is it known whether there is a question.
        // Showing the page regardless would cover a result that had already come up.
        if (questions) questions->StartQuiz();
        // A scenario with nothing that can be shown has gone on to its result.
        if (!questions || questions->CurrentQuestionPanel()) ShowPage(page, true, OffscreenPosition::None);
    } else {
        Log::Write(this, "Failed to get questions page", LogKind::Error);
    }
    AudioManager::Instance().PlayClipByName("StartModule");
}

void QuizGUI::ShowBattle() {
    DuelManager::Instance().ShowBattle();
}

void QuizGUI::ShowResult() {
    // In a duel the result is handed to DuelResultPage, and this method shows no page itself.
    if (PraximConfig::HasFeature(Feature::Duel) && QuizMaster::Exists() &&
        QuizMaster::Instance().GameMode == GameModes::Duel) {
        DuelResultPage::PersistData();
        return;
    }
    const Ref<ResultPage> page = GetPage<ResultPage>();
    if (!page) {
        Log::Write(this, "Failed to get results page", LogKind::Error);
        return;
    }
    // The page being left stays out of the history, so Back from the result does not reopen the
    // finished quiz.
    ShowPage(page, false, OffscreenPosition::None);
    page->ShowResults();
}

// Asks nothing itself; any question before leaving is up to the TopBarManager's handler that Exit
// calls. Without that manager the app is asked to quit directly.
void QuizGUI::ShowQuitDialog() {
    Exit();
}

void QuizGUI::Exit() {
    if (TopBarManager::Exists()) {
        TopBarManager::Instance().ExitButtonHandler();
    } else {
        Engine::Current().RequestQuit();
    }
}

void QuizGUI::UpdateOpponentScore(int points) {
    // The points are added, not set: 300 with an update of 100 becomes 400.
    SetOpponentScore(OpponentScore() + points);
    AudioManager::Instance().PlayClipByName("AnswerCorrect");
}

bool QuizGUI::IsCurrent(std::string_view name) const {
    return currentPage && Strings::EqualsIgnoringAsciiCase(currentPage->PageName(), name);
}

void QuizGUI::OnUpdate() {
    Input& input = Input::Current();
    if (!input.WentDown(Key::Escape)) return;
    // An overlay that closes only by its own buttons keeps the key for them, and the page under it hears nothing.
    const Ref<OverlayPanel> overlay = OverlayPanel::Topmost();
    if (overlay && !overlay->ClosesByBackKey()) return;
    // Taken before it is handled, so that one press is not acted on again by other code reading
    // the key.
    input.Consume(Key::Escape);
    HandleEscape();
}

// Runs from the topmost thing down to the page, and the first that applies uses up the press.
// Moving a step changes what Back closes when several are open.
void QuizGUI::HandleEscape() {
    if (VideoManager::Exists() && VideoManager::Instance().IsFullscreen())
        return VideoManager::Instance().ExitFullscreen();
    // An open overlay closes first, as a tap beside it would, and leaves the page under it as it was.
    if (const Ref<OverlayPanel> overlay = OverlayPanel::Topmost()) return overlay->Hide();
    if (PanelSupervisor::IsPanelShowing("Wiki")) return PanelSupervisor::HidePanel("Wiki", nullptr);
    if (navDrawer && navDrawer->Object().ActiveInHierarchy() && navDrawer->IsOpen()) return navDrawer->Close();
    // The page may close a sheet or step back within itself before the history is touched, so one
    // press does not throw away the whole page.
    if (currentPage && currentPage->CloseOwnSheet()) return;
    if (currentPage && currentPage->GoBackItself()) return;
    if (CanGoBack()) return GoBack();
    if (IsCurrent("StartPage")) return ShowQuitDialog();
    // Reached only when CanGoBack says no. As StartScenario can leave an entry in the history,
    // this relies on the questions page not being navigateable; otherwise Escape would go back
    // without the exit event.
    if (IsCurrent("QuestionsPage")) EventBus::Publish(UINavigation::ExitScenario());
}

}  // namespace Praxim
