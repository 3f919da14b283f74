/*
 * Shows how a finished game went and leads on from there. SetGame takes the game, finishes it,
 * fills the observable values from the score handler and the scenario's player data, and starts
 * the highscore request. Follow-up offers come in a fixed order, feedback, then certificates, then
 * surveys, the last two only while the page is the current one. The buttons that leave the page
 * quit the game first. Two layout methods adapt the page to the height of the screen.
 */
#include "app/shell/results/ResultPage.h"

#include <utility>

#include <fmt/format.h>

#include "app/shell/QuizMaster.h"
#include "app/shell/certificates/CertificateOverlay.h"
#include "app/shell/config/PraximConfig.h"
#include "app/shell/game/PraximScoreHandler.h"
#include "app/shell/game/QuizGame.h"
#include "app/shell/media/MediaPanel.h"
#include "app/shell/overlays/Prompt.h"
#include "app/shell/overlays/UINavigation.h"
#include "app/shell/results/HighscoreView.h"
#include "app/shell/router/QuizGUI.h"
#include "app/startup/FeatureToggles.h"
#include "engine/ui/layout/LinearLayout.h"
#include "engine/ui/layout/WrappingLayout.h"
#include "engine/ui/text/Icon.h"
#include "engine/ui/widgets/ScrollView.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/minigames/awards/Certificates.h"
#include "framework/minigames/awards/Surveys.h"
#include "framework/minigames/model/MinigameContainer.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/scene/audio/AudioManager.h"
#include "framework/services/config/App.h"
#include "framework/services/scoring/ScoreUtility.h"
#include "framework/services/texts/Texts.h"
#include "framework/ui/components/LayoutLinks.h"

namespace Praxim {
namespace {

// The summary's room round and between its lines and the size of its stars on a phone, as the page's template has
// them, and on a short screen, where the lane of the mark for more below takes its share of the height too.
constexpr Insets SummaryPadding{96, 48, 72, 48};
constexpr Insets ShortSummaryPadding{36, 48, 24, 48};
constexpr float SummarySpacing = 24;
constexpr float ShortSummarySpacing = 16;
constexpr float StarSize = 132;
constexpr float ShortStarSize = 96;

}  // namespace

void ResultPage::Describe(TypeBuilder<ResultPage>& type) {
    type.Base<QuizPage>()
        .Field("highscoreView", &ResultPage::highscoreView)
        .Field("mediaPanel", &ResultPage::mediaPanel)
        .Field("highscoreFeatureContainers", &ResultPage::highscoreFeatureContainers)
        .Field("nonFeatureHighscoreElements", &ResultPage::nonFeatureHighscoreElements)
        .Field("summary", &ResultPage::summary)
        .Field("stars", &ResultPage::starRow)
        .Field("mediaArea", &ResultPage::mediaArea)
        .Field("choices", &ResultPage::choices)
        .Property("ModuleName", &ResultPage::ModuleName)
        .Property("Score", &ResultPage::Score)
        .Property("Stars", &ResultPage::Stars)
        .Property("ShowScore", &ResultPage::ShowScore)
        .Property("IsCertified", &ResultPage::IsCertified)
        .Property("IsPerfected", &ResultPage::IsPerfected)
        .Property("CertifiedAlpha", [](const ResultPage& page) { return page.IsCertified() ? 1.0f : 0.1f; })
        .Property("PerfectedAlpha", [](const ResultPage& page) { return page.IsPerfected() ? 1.0f : 0.1f; })
        .Property("DisableButtons", &ResultPage::DisableButtons)
        .Property("ShowNextScenarioButton", &ResultPage::ShowNextScenarioButton)
        .Property("NextScenarioName", &ResultPage::NextScenarioName)
        .Method("OnPlayAgain", &ResultPage::OnPlayAgain)
        .Method("OnPlayAnother", &ResultPage::OnPlayAnother)
        .Method("OnGotoHighscores", &ResultPage::OnGotoHighscores)
        .Method("OnNextScenarioClicked", &ResultPage::OnNextScenarioClicked);
}

void ResultPage::ShowResults() {
    SetGame(QuizMaster::Instance().CurrentGame);
}

void ResultPage::ClearHighscores() {
    if (!highscoreView) return;
    // The reset drops the rows of an earlier game and lets the next update ask at once, even
    // within the refresh time.
    highscoreView->Clear(true);
    // The view shows one scope, and the first enabled feature wins: global, then department, then
    // region. With none of them enabled, the type stays as it was.
    if (PraximConfig::HasFeature(Feature::HighscoreGlobal)) {
        highscoreView->SetType(HighscoreType::Global);
    } else if (PraximConfig::HasFeature(Feature::HighscoreDepartment)) {
        highscoreView->SetType(HighscoreType::Store);
    } else if (PraximConfig::HasFeature(Feature::HighscoreRegion)) {
        highscoreView->SetType(HighscoreType::Region);
    }
}

void ResultPage::SetGame(Ref<QuizGame> game) {
    // Comes before the check below, so an earlier list is gone even when there is no game or
    // scenario to show.
    ClearHighscores();
    currentGame = std::move(game);
    if (!currentGame || !currentGame->Scenario()) return;
    const std::shared_ptr<Scenario> scenario = currentGame->Scenario();
    playedScenario = scenario;
    const ScenarioPlayerData& progress = scenario->PlayerData;
    Log::Write(this, fmt::format("Setting module: {} {}\nStars -> {}\nMaxPercentCorrect -> {}", scenario->Id,
                                 scenario->GetName(), progress.GetNumStars(), progress.MaxPercentCorrect));
    const PraximScoreHandler& tally = PraximScoreHandler::Instance();
    score.Set(tally.TotalScore());
    const auto& container = currentGame->Container();
    if (mediaPanel && container) mediaPanel->SetMediaElement(container->Info);

    // The game is finished before the certified and perfected marks, the next scenario and the
    // playthrough promise are read, so that they take this play into account. The progress above
    // is a reference, not a copy, so it gives the values as they are after this call.
    currentGame->FinishGame(true);
    // These stars come from this play's percentage, while the perfected mark reads the scenario's
    // player data. A play worth 3 stars can therefore still show the mark if the player data holds
    // 5.
    const int earned = ScoreUtility::StarsFromPercentage(tally.PercentCorrect());
    stars.Set(earned);
    showScore.Set(!scenario->DisableScoring);
    isCertified.Set(progress.IsCertified());
    isPerfected.Set(progress.GetNumStars() >= 5);
    OfferNextScenario(*scenario);

    // Skipping needs a container with optional data in which SkipResults is set. The page is still
    // filled as usual, but plays no sound and is left at the end of the frame.
    const bool skipping = container && container->HasOptionalData() && container->GetBool("SkipResults", false);
    if (!skipping) {
        // A negative total is tested first, so a score of -10 plays "BadGame" whatever the stars
        // are.
        AudioManager::Instance().PlayClipByName(tally.TotalScore() < 0 ? "BadGame"
                                                : earned == 5          ? "FinishGamePerfect"
                                                                       : "FinishGame");
    }
    // Both ends of a range count, and the first match wins. With a feedback for 0 to 2 stars
    // listed before one for 2 to 4, two stars show the first one only.
    for (const ScenarioFeedback& feedback : scenario->Feedbacks) {
        if (feedback.MinStars <= earned && earned <= feedback.MaxStars) {
            ShowFeedback(feedback);
            break;
        }
    }
    if (const Ref<ScrollView> scroll = Object().GetComponentInChildren<ScrollView>(Inactive::Include)) {
        scroll->SetVerticalPosition(1);
    }
    if (highscoreView && !QuizMaster::Instance().IsTesting) {
        highscoreView->SetScenario(scenario);
        // Asked once the backend has this play, or has given up on it, so that the list places the score just earned
        // instead of the learner's place before it.
        const std::optional<Promise>& reported = currentGame->StopPlaythroughPromise();
        if (reported && reported->IsPending()) {
            reported
                ->Then(this,
                       [this] {
                           // The view is checked again, as it may be gone by the time the promise
                           // settles. The update is forced so that a request made in the meantime
                           // does not hold this one back.
                           if (highscoreView) highscoreView->UpdateHighscores(true);
                       })
                .Done();
        } else {
            // Nothing is pending, so there is nothing to wait for. An unforced update is enough,
            // because ClearHighscores has reset the fetch time.
            highscoreView->UpdateHighscores(false);
        }
    }
    if (skipping) {
        Log::Write(this, "Skipping results page due to container optional data!", LogKind::Warning);
        // Put off to the end of the frame, so the rest of this method runs before the page goes
        // back.
        Execute::OnEndOfFrame({this, &ResultPage::OnPlayAnother});
    }
    ShowHighscoreContent(!scenario->DisableScoring);
}

void ResultPage::OfferNextScenario(const Scenario& played) {
    nextScenario = nullptr;
    // Cleared for each new result, so that the delayed step of an earlier survey offer, which
    // looks at this mark, does not bring the button up for this one.
    nextScenarioPutAway = false;
    const std::shared_ptr<ScenarioData> catalogue = ScenarioData::Data();
    if (catalogue && PraximConfig::HasFeature(Feature::NextAndPreviousScenario)) {
        // Recorded already, this play may have opened it.
        std::shared_ptr<Scenario> next = catalogue->GetNextScenarioInCategory(played.Id);
        // A next scenario that is the played one itself, or that is still locked, is not offered,
        // and the button then stays hidden.
        if (next && next->Id != played.Id && !next->IsLocked()) nextScenario = std::move(next);
    }
    ShowNames();
    showNextScenarioButton.Set(nextScenario != nullptr);
}

// The names are fetched as finished texts, so a change of language has to run this again. It
// leaves the button's visibility alone.
void ResultPage::ShowNames() {
    moduleName.Set(playedScenario ? playedScenario->GetName() : "");
    nextScenarioName.Set(nextScenario ? nextScenario->GetName() : "");
}

void ResultPage::OnNextScenarioClicked() {
    if (!nextScenario) return;
    // The play is over, whether or not the next one is started from its introduction.
    if (currentGame) currentGame->Quit();
    EventBus::Publish(UINavigation::ShowScenarioIntroduction(nextScenario));
}

void ResultPage::ShowHighscoreContent(bool show) {
    const auto showOrSay = [this, show](SceneObject& content) {
        content.SetActive(show);
        if (!show) Log::Write(this, "This scenario has disabled scoring, will not show highscore entries");
    };
    for (const Ref<SceneObject>& container : highscoreFeatureContainers) {
        const Ref<ToggleByFeature> toggle = container ? container->GetComponent<ToggleByFeature>() : nullptr;
        if (!toggle || !toggle->CachedShow) {
            Log::Write(this, "The highscore container has not been feature-toggled yet, will do nothing.",
                       LogKind::Warning);
            continue;
        }
        // A container that its feature has switched off is left untouched, so showing the
        // highscores here cannot override the feature.
        if (*toggle->CachedShow) showOrSay(*container);
    }
    for (const Ref<SceneObject>& element : nonFeatureHighscoreElements) {
        if (element) showOrSay(*element);
    }
}

void ResultPage::ShowFeedback(const ScenarioFeedback& feedback) {
    // While the prompt is open, HandleCertsAndSurveys only notes that offers are waiting. The
    // handler below uses Finally, so they are taken up again even if the prompt ends in a failure.
    feedbackOpen = true;
    offersWaiting = false;
    Prompt::ShowMessage("lbl_scenario_feedback_title", feedback.Feedback.Text.Value(), "btn_scenario_feedback_accept")
        .Finally(this,
                 [this] {
                     // The mark is cleared before the call, as HandleCertsAndSurveys would
                     // otherwise just put the offers off again. The exchange makes sure that one
                     // wait leads to one call.
                     feedbackOpen = false;
                     if (std::exchange(offersWaiting, false)) HandleCertsAndSurveys();
                 })
        .Done();
}

void ResultPage::OnCreated() {
    App::State::Events::OnLanguageChanged().Subscribe({this, [this](const std::string&) { ShowNames(); }});
}

void ResultPage::OnActivated() {
    // The page may no longer be the current one when the wait ends; HandleCertsAndSurveys checks
    // that itself.
    Execute::Delayed(0.1f, {this, &ResultPage::HandleCertsAndSurveys});
}

void ResultPage::FitTheScreen() {
    const float canvasHeight = ShortScreenHeight::CanvasHeightAbove(*this);
    // The exchange stores the new height and returns the old one, so the work below is done only
    // when the height has changed. A height of 0 returns before the exchange and leaves the last
    // fitted height in place.
    if (canvasHeight == 0 || canvasHeight == std::exchange(fittedFor, canvasHeight)) return;
    const bool isShort = ShortScreenHeight::IsShort(canvasHeight);
    if (summary) {
        summary->SetPadding(isShort ? ShortSummaryPadding : SummaryPadding);
        summary->SetSpacing(isShort ? ShortSummarySpacing : SummarySpacing);
    }
    if (starRow) {
        for (const Ref<Icon>& star : starRow->GetComponentsInChildren<Icon>()) {
            star->SetSize(isShort ? ShortStarSize : StarSize);
        }
    }
    // The picture goes under the highscores on a short screen, and back above them on a tall one.
    if (mediaArea) {
        const Ref<SceneObject> area = Require(highscoreView).Object().Parent();
        const int highscores = area ? area->SiblingIndex() : 0;
        const int picture = mediaArea->SiblingIndex();
        // The picture moves only when it is on the wrong side, and takes the highscores' index in
        // both directions. With the picture at 1 and the highscores at 2, a short screen moves it
        // to 2; back on a tall screen it takes the 1 that the highscores then have.
        if (isShort != (picture > highscores)) mediaArea->SetSiblingIndex(highscores);
    }
    if (choices) choices->SetColumns(isShort ? 2 : 1);
}

// Adds padding above the picture when the lower edge of the view would cut through it, so that it
// starts just below that edge. When the picture stands above the highscores the push is 0, which
// also takes away padding from an earlier call.
void ResultPage::KeepThePictureWholeOrOutOfView() {
    if (!mediaArea || !highscoreView) return;
    const Ref<VerticalLayout> layout = mediaArea->GetComponent<VerticalLayout>();
    const Ref<ScrollView> scroll = Object().GetComponentInChildren<ScrollView>();
    const Ref<SceneObject> highscores = highscoreView->Object().Parent();
    if (!layout || !scroll || !scroll->Content() || !highscores) return;
    Insets padding = layout->Padding();
    float push = 0;
    if (mediaArea->SiblingIndex() > highscores->SiblingIndex()) {
        // In the content's own units, down from its top (screen pixels count up), which stays where it is whatever
        // the push.
        const RectTransform& content = *scroll->Content();
        const Rect contentRect = RectTransformExtensions::GetScreenRect(content);
        const Rect area = RectTransformExtensions::GetScreenRect(mediaArea->GetRectTransform());
        // Turns screen pixels into content units: content 2000 units high that covers 1000 pixels
        // gives 2 units for a pixel. The check avoids a division by zero while the content has no
        // height.
        const float perPixel = contentRect.height > 0 ? content.Size().y / contentRect.height : 0;
        const float top = (contentRect.Max().y - area.Max().y) * perPixel;
        // The present padding is part of the area's height and is taken out, so an earlier push is
        // not mistaken for picture. With a view of 1000, a top of 800 and a picture of 400, the
        // bottom is 1200 and the push 200. The next call finds an area of 600, takes out 200 and
        // arrives at the same push.
        const float bottom = top + (area.height * perPixel - padding.top);
        const float view = scroll->Viewport().Size().y;
        if (top < view && bottom > view) push = view - top;
    }
    // A difference under one unit is ignored, so that rounding does not keep setting the padding
    // anew.
    if (std::abs(push - padding.top) < 1) return;
    padding.top = push;
    layout->SetPadding(padding);
}

void ResultPage::OnDeactivated() {
    // A video of the introduction does not play on under the next page.
    if (mediaPanel) mediaPanel->Unload();
}

bool ResultPage::IsShown() const {
    // Delayed calls and promises can arrive while the page is being destroyed or the GUI is gone,
    // so both are ruled out before the current page is asked for.
    return !IsDoomed() && QuizGUI::Exists() && QuizGUI::Instance().CurrentPage() == this;
}

void ResultPage::HandleCertsAndSurveys() {
    // A learner who has moved on meanwhile is not called back; what is pending waits for the next result.
    if (!IsShown()) return;
    if (feedbackOpen) {
        offersWaiting = true;
        return;
    }
    const std::shared_ptr<Scenario> scenario = currentGame ? currentGame->Scenario() : nullptr;
    Certificates::List pending;
    // Without a scenario or the feature the list stays empty, and the surveys follow straight
    // away.
    if (scenario && PraximConfig::HasFeature(Feature::Certificates)) {
        const std::shared_ptr<ScenarioData> catalogue = ScenarioData::Data();
        const std::shared_ptr<ScenarioCategory> category =
            catalogue ? catalogue->GetScenarioCategoryForScenario(*scenario) : nullptr;
        pending = Certificates::CertificatesPendingToShow(scenario.get(), category.get());
    }
    if (pending.empty()) {
        ShowSurveys();
        return;
    }
    QuizGUI::Instance().ShowPage("ResultPage", false);
    std::vector<Promise> shown;
    for (const std::shared_ptr<Certificates::Certificate>& certificate : pending) {
        shown.push_back(EventBus::Promise::Publish(ShowCertificate(certificate)));
    }
    // The certificates are published together, and the surveys wait for all of them: with two,
    // they start only once both promises are fulfilled.
    Promise::All(shown).Then(this, &ResultPage::ShowSurveys).Done();
}

void ResultPage::ShowSurveys() {
    // The certificates let whoever waits go on when they end, which they may do because this page ends too, or after
    // the learner has gone on to another page, where an offer of the result's would come out of nowhere.
    if (!IsShown() || !PraximConfig::HasFeature(Feature::Surveys)) return;
    Surveys::List ready = Surveys::SurveysReadyToTake(false);
    if (ready.empty()) return;
    // A tap meant for the page must not land on the offer as it comes in.
    disableButtons.Set(true);
    // Remembers that the button was showing before it is hidden. The "or" keeps an earlier yes if
    // this runs again within the 1.5 seconds, when the button is hidden already.
    nextScenarioPutAway = nextScenarioPutAway || showNextScenarioButton;
    showNextScenarioButton.Set(false);
    Execute::Delayed(1.5f, {this, [this] {
                                disableButtons.Set(false);
                                if (std::exchange(nextScenarioPutAway, false) && !showNextScenarioButton)
                                    showNextScenarioButton.Set(true);
                            }});
    EventBus::Publish(UINavigation::ShowSurveys(std::move(ready)));
}

void ResultPage::OnPlayAgain() {
    // A game quit already, when the next scenario's introduction was closed, still names what was played.
    const std::shared_ptr<Scenario> scenario = currentGame ? currentGame->Scenario() : playedScenario;
    if (!scenario) return;
    // The scenario is already held by its own pointer here, so quitting the game does not lose
    // what is to be started again.
    if (currentGame) currentGame->Quit();
    QuizGUI::Instance().StartScenario(scenario);
}

// Also called by SetGame when the results are skipped. Going back does not depend on a game being
// set.
void ResultPage::OnPlayAnother() {
    if (currentGame) currentGame->Quit();
    QuizGUI::Instance().GoBack();
}

void ResultPage::OnGotoHighscores() {
    if (!currentGame) return;
    // The type All makes HighscorePanel switch on every view it has, not just the scope shown on
    // this page.
    EventBus::Publish<UINavigation::ShowHighscore>(currentGame->Scenario(), HighscoreType::All);
}

}  // namespace Praxim
