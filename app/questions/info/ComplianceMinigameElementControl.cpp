/*
 * Runs a confirmation page that decides a whole scenario. BeginShowMinigame tells from the current
 * game's highscore whether the text was accepted earlier, sets the box and the buttons to match
 * and mutes the score popups. Accept publishes a pick and then, like Decline and Back, goes to
 * EndGame, which unloads the questions, finishes and quits the game and opens the categories. The
 * muting is held by shared singletons that outlive the panel, so it must be lifted on the way out,
 * by EndGame or OnUnload.
 */
#include "app/questions/info/ComplianceMinigameElementControl.h"

#include "app/questions/QuestionsPage.h"
#include "app/shell/QuizMaster.h"
#include "app/shell/chrome/Banners.h"
#include "app/shell/game/PraximScoreHandler.h"
#include "app/shell/game/QuizGame.h"
#include "app/shell/game/effects/Effects.h"
#include "app/shell/router/QuizGUI.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Toggle.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {

void ComplianceMinigameElementControl::Describe(TypeBuilder<ComplianceMinigameElementControl>& type) {
    type.Base<MediaQuestionPanel>()
        .Field("toggle", &ComplianceMinigameElementControl::toggle)
        .Field("acceptButton", &ComplianceMinigameElementControl::acceptButton)
        .Field("declineButton", &ComplianceMinigameElementControl::declineButton)
        .Field("backButton", &ComplianceMinigameElementControl::backButton)
        .Property("WasAcceptedBefore", &ComplianceMinigameElementControl::WasAcceptedBefore)
        .Method("OnToggleInteraction", &ComplianceMinigameElementControl::OnToggleInteraction)
        .Method("Accept", &ComplianceMinigameElementControl::Accept)
        .Method("Decline", &ComplianceMinigameElementControl::Decline)
        .Method("Back", &ComplianceMinigameElementControl::Back);
}

void ComplianceMinigameElementControl::OnMinigameSet() {
    element = std::dynamic_pointer_cast<const InfoMinigameElement>(Minigame());
    if (!element) {
        Log::Write(this, "ComplianceMinigameElementControl created without the correct data", LogKind::Error);
        return;
    }
    ShowQuestion(element->Info);
}

void ComplianceMinigameElementControl::BeginShowMinigame() {
    MediaQuestionPanel::BeginShowMinigame();
    SuppressScorePopups(true);

    // The conditional yields a temporary, which the const reference keeps alive to the end of the
    // method. Without a quiz master it is an empty Ref, and the text counts as not accepted.
    const Ref<QuizGame>& game = QuizMaster::Exists() ? QuizMaster::Instance().CurrentGame : Ref<QuizGame>();
    wasAcceptedBefore = game && game->Scenario() && game->Scenario()->PlayerData.Highscore > 0;
    if (backButton) backButton->Object().SetActive(wasAcceptedBefore);
    if (acceptButton) acceptButton->Object().SetActive(!wasAcceptedBefore);
    if (declineButton) declineButton->Object().SetActive(!wasAcceptedBefore);
    if (toggle) {
        toggle->SetIsOn(wasAcceptedBefore);
        toggle->SetInteractable(!wasAcceptedBefore);
    }
    // Called directly, since setting a box to the state it already has may report no change. On a
    // first showing this disables Accept until the box is ticked.
    OnToggleInteraction();

    UpdateContinueButton(false, Worded("btn_next_task"));
    Execute::OnEndOfFrame({this, &ComplianceMinigameElementControl::HideTopBar});
}

void ComplianceMinigameElementControl::HideTopBar() {
    // This runs at the end of the frame, by when the panel may have been left and the bar may
    // belong to another page.
    if (QuizGUI::Exists() && IsPanelActive()) QuizGUI::Instance().ShowTopBar(false, TopBarState::Menu);
}

void ComplianceMinigameElementControl::OnToggleInteraction() {
    if (acceptButton && toggle) acceptButton->SetInteractable(toggle->IsOn());
}

void ComplianceMinigameElementControl::Accept() {
    if (hasEnded || !toggle || !toggle->IsOn()) return;
    // The pick must go out before EndGame, which finishes the game that the points are earned in.
    PublishPick(PraximScoreHandler::Instance().GetScoringDefinition(true), EventLocation::Screen(0, 0), true, false,
                std::nullopt);
    EndGame(true);
}

void ComplianceMinigameElementControl::EndGame(bool completed) {
    // A second tap while the page slides away would finish a game that is gone.
    if (std::exchange(hasEnded, true)) return;
    const Ref<QuizPage> page = QuizGUI::Instance().GetPage("QuestionsPage");
    if (const Ref<QuestionsPage> questions = page.As<QuestionsPage>()) {
        questions->UnloadAllPanels();
    } else {
        Log::Write(this, "Unable to locate QuestionsPage", LogKind::Error);
    }
    // A copy, so that the same game is finished and quit even if CurrentGame changes in between.
    if (const Ref<QuizGame> game = QuizMaster::Instance().CurrentGame) {
        game->FinishGame(completed);
        game->Quit();
    }
    // Unloading the panels may have lifted the muting through OnUnload already. Without a
    // QuestionsPage it has not, and setting false twice changes nothing.
    SuppressScorePopups(false);
    QuizGUI::Instance().ShowCategories();
}

void ComplianceMinigameElementControl::OnUnload() {
    // Leaving by the way out of the questions must not leave the points hidden.
    SuppressScorePopups(false);
    MediaQuestionPanel::OnUnload();
}

void ComplianceMinigameElementControl::SuppressScorePopups(bool suppress) {
    if (Effects::Exists()) Effects::Instance().SetIgnoreScoreMessages(suppress);
    if (BannerManager::Exists()) BannerManager::Instance().SetIgnoresMessages(suppress);
}

}  // namespace Praxim
