/*
 * Keeps the bar in step with the page, the game mode and messages from the event bus. The state
 * picks which containers are active, and in a game the mode of `QuizMaster` decides between the
 * single and the duel face. Names, pictures and the choice of score text ask for the mode again on
 * each call, so they depend on it being set beforehand. What the look-up, back and quit buttons
 * show is held in observables that the markup reads as properties, while taps go out to `QuizGUI`,
 * the event bus or the engine.
 */
#include "app/shell/chrome/TopBarManager.h"

#include <fmt/format.h>

#include "app/duel/DuelPlay.h"
#include "app/shell/QuizMaster.h"
#include "app/shell/players/DualEmblem.h"
#include "app/shell/router/QuizGUI.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/TextGraphic.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/log/Log.h"

namespace Praxim {
namespace {

void ShowEmblem(const Ref<DualEmblem>& emblem, std::shared_ptr<QuizPlayer> player) {
    if (!emblem) return;
    // Activated before `Init`, so the emblem's object is already switched on when it receives the
    // player.
    emblem->Object().SetActive(true);
    emblem->Init(std::move(player), false);
}

}  // namespace

void TopBarManager::Describe(TypeBuilder<TopBarManager>& type) {
    type.Base<ObservableBehaviour>()
        .Field("DuelVersusPage", &TopBarManager::duelVersusPage)
        .Field("MenuContainer", &TopBarManager::menuContainer)
        .Field("GameContainer", &TopBarManager::gameContainer)
        .Field("SingleplayerContainer", &TopBarManager::singleplayerContainer)
        .Field("MultiplayerContainer", &TopBarManager::multiplayerContainer)
        .Field("singleplayerScoreText", &TopBarManager::singleplayerScoreText)
        .Field("PlayerImage", &TopBarManager::playerImage)
        .Field("PlayerNameText", &TopBarManager::playerNameText)
        .Field("PlayerScoreText", &TopBarManager::playerScoreText)
        .Field("OpponentImage", &TopBarManager::opponentImage)
        .Field("OpponentNameText", &TopBarManager::opponentNameText)
        .Field("OpponentScoreText", &TopBarManager::opponentScoreText)
        .Field("DuelProgressCounterText", &TopBarManager::duelProgressCounterText)
        .Field("PlayerDualEmblem", &TopBarManager::playerDualEmblem)
        .Field("OpponentDualEmblem", &TopBarManager::opponentDualEmblem)
        .Method("HideEmblems", &TopBarManager::HideEmblems)
        .Property("ShowLookup", &TopBarManager::ShowLookup)
        .Property("ShowBackButton", &TopBarManager::ShowBackButton)
        .Property("ExitButtonToken", &TopBarManager::ExitButtonToken)
        .Method("OpenHamburgerMenu", &TopBarManager::OpenHamburgerMenu)
        .Method("OnLookupClicked", &TopBarManager::OnLookupClicked)
        .Method("OnExitScenarioClicked", &TopBarManager::OnExitScenarioClicked)
        .Method("OnQuitClicked", &TopBarManager::OnQuitClicked)
        .Method("OnQuit", &TopBarManager::ExitButtonHandler)
        .Method("ExitButtonHandler", &TopBarManager::ExitButtonHandler)
        .Method("ShowWiki", &TopBarManager::ShowWiki);
}

void TopBarManager::OnStart() {
    EventBus::Subscribe(this, &TopBarManager::OnUpdateLookup);
    EventBus::Subscribe(this, &TopBarManager::OnAppSourceChanged);
    // Sets the token once at the start, without waiting for the first change of the source.
    UpdateQuitButton();
}

bool TopBarManager::IsDuel() {
    // Without a `QuizMaster` this counts as no duel, so the callers fall back to the single player
    // side.
    return QuizMaster::Exists() && QuizMaster::Instance().GameMode == GameModes::Duel;
}

void TopBarManager::SetState(States state) {
    currentState = state;
    // Everything is switched off first, so the switch below only has to name what the new state
    // needs, and `None` leaves the bar empty. Containers that the scene did not assign are passed
    // over.
    for (const Ref<SceneObject>& container :
         {menuContainer, gameContainer, singleplayerContainer, multiplayerContainer}) {
        if (container) container->SetActive(false);
    }
    const auto activate = [](const Ref<SceneObject>& container) {
        if (container) container->SetActive(true);
    };
    switch (state) {
        case States::Game:
            activate(gameContainer);
            // The mode is read at this moment only. If it changes during a game, `SetState` has to
            // be called again to swap the two faces.
            activate(IsDuel() ? multiplayerContainer : singleplayerContainer);
            break;
        case States::Menu: activate(menuContainer); break;
        case States::None: break;
    }
}

void TopBarManager::UpdateBackButtonVisibility(const QuizPage& page) {
    const bool fromPortal = QuizMaster::Exists() && QuizMaster::Instance().GetAppSource() == AppSource::Portal;
    // All three must hold: the page asks for the button, a portal address is known, and the
    // application was opened from the portal. The value is not recomputed when the source changes,
    // only on the next call with a page.
    showBackButton.Set(page.ShowBackButton() && QuizMaster::HasPortalAddress() && fromPortal);
}

Ref<Graphic> TopBarManager::GetScoreText(bool getOpponent) const {
    // Outside a duel `getOpponent` has no effect, and the one score text is returned for either
    // value. The reference may be empty if the scene did not assign that text.
    if (!IsDuel()) return singleplayerScoreText;
    return getOpponent ? opponentScoreText : playerScoreText;
}

void TopBarManager::SetPlayerNames(const std::string& player, const std::string& opponent) {
    if (!IsDuel()) return;
    if (playerNameText) playerNameText->SetText(player);
    if (opponentNameText) opponentNameText->SetText(opponent);
}

void TopBarManager::SetAvatar(std::shared_ptr<Texture> player, std::shared_ptr<Texture> opponent) {
    if (!IsDuel()) return;
    const auto show = [](const Ref<Image>& image, std::shared_ptr<Texture> texture) {
        // A missing texture leaves the picture that was there before, so one player's picture can
        // be updated by passing null for the other.
        if (image && texture) image->SetSprite(std::make_shared<Sprite>(std::move(texture)));
    };
    show(playerImage, std::move(player));
    if (opponentNameText) show(opponentImage, std::move(opponent));
}

void TopBarManager::SetDuelProgress(int count, int max) {
    // Question 3 of 7 reads "3/7". The numbers are shown as given, with no check of the mode or
    // the range.
    if (duelProgressCounterText) duelProgressCounterText->SetText(fmt::format("{}/{}", count, max));
}

void TopBarManager::SetPlayerEmblem(std::shared_ptr<QuizPlayer> player) {
    ShowEmblem(playerDualEmblem, std::move(player));
}

void TopBarManager::SetOpponentEmblem(std::shared_ptr<QuizPlayer> player) {
    ShowEmblem(opponentDualEmblem, std::move(player));
}

void TopBarManager::HideEmblems() {
    for (const Ref<DualEmblem>& emblem : {playerDualEmblem, opponentDualEmblem}) {
        if (emblem) emblem->Object().SetActive(false);
    }
}

void TopBarManager::OpenHamburgerMenu() {
    QuizGUI::Instance().ShowHamburgerBar(true);
}

void TopBarManager::OnLookupClicked() {
    // Empty until a look-up message has brought an action, and again after one that brought none;
    // a tap then does nothing.
    if (currentLookupAction) currentLookupAction();
}

void TopBarManager::OnExitScenarioClicked() {
    EventBus::Publish(UINavigation::ExitScenario());
}

void TopBarManager::OnQuitClicked() {
    // Only opens the dialog. `ExitButtonHandler` is the one that asks the engine to quit.
    QuizGUI::Instance().ShowQuitDialog();
}

void TopBarManager::ExitButtonHandler() {
    Engine::Current().RequestQuit();
}

void TopBarManager::OnUpdateLookup(UINavigation::UpdateLookup& message) {
    showLookup.Set(message.Show);
    // Replaced by every message, also by one that hides the button, so the action always belongs
    // to the latest message.
    currentLookupAction = message.ClickAction;
}

void TopBarManager::OnAppSourceChanged(AppSourceChanged&) {
    UpdateQuitButton();
}

void TopBarManager::UpdateQuitButton() {
    // The source goes into the log line only; the token below is the same for both.
    const bool fromPortal = QuizMaster::Exists() && QuizMaster::Instance().GetAppSource() == AppSource::Portal;
    Log::Write(this, fmt::format("Update Quit Button {} or what?", fromPortal ? "Portal" : "Native"));
    // Whichever way it was opened, the application leaves the same way on a phone.
    exitButtonToken.Set("btn_leave_mobile");
}

}  // namespace Praxim
