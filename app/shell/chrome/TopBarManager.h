#pragma once

#include <memory>
#include <string>

#include "app/shell/AppSource.h"
#include "app/shell/overlays/UINavigation.h"
#include "app/shell/router/QuizPage.h"
#include "framework/events/binding/Observable.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

class DualEmblem;
class DuelVersusPage;
class Graphic;
class Image;
class QuizPlayer;
class TextGraphic;
class Texture;

/// The bar above the pages. In menus it has the drawer, back, look-up and quit buttons; during a quiz it shows the
/// running score, or in a duel both players' scores and the question counter.
class TopBarManager final : public Highlander<TopBarManager> {
public:
    using States = TopBarState;

    static void Describe(TypeBuilder<TopBarManager>& type);

    void SetState(States state);
    States CurrentState() const { return currentState; }
    /// Only a page that asks for a back button gets one, and only in an application opened from the portal.
    void UpdateBackButtonVisibility(const QuizPage& page);

    /// The score that points fly to: the opponent's only in a duel and when asked for.
    Ref<Graphic> GetScoreText(bool getOpponent) const;
    void SetPlayerNames(const std::string& player, const std::string& opponent);
    /// In a duel, the players' pictures, each whole; the opponent's only where the bar has the opponent's name.
    void SetAvatar(std::shared_ptr<Texture> player, std::shared_ptr<Texture> opponent);
    void SetDuelProgress(int count, int max);
    /// Shows the player's emblem on that side of the duel face, without its animation.
    void SetPlayerEmblem(std::shared_ptr<QuizPlayer> player);
    void SetOpponentEmblem(std::shared_ptr<QuizPlayer> player);
    void HideEmblems();

    void OpenHamburgerMenu();
    void OnLookupClicked();
    void OnExitScenarioClicked();
    void OnQuitClicked();
    /// Leaves the application; markup may also call it `OnQuit`.
    void ExitButtonHandler();
    /// The look-up button opens the wiki through its own action; this one does nothing.
    void ShowWiki() {}

    bool ShowLookup() const { return showLookup; }
    bool ShowBackButton() const { return showBackButton; }
    const std::string& ExitButtonToken() const { return exitButtonToken; }

private:
    void OnStart() override;
    void OnUpdateLookup(UINavigation::UpdateLookup& message);
    void OnAppSourceChanged(AppSourceChanged& message);
    void UpdateQuitButton();
    static bool IsDuel();

    /// The page that flies both players into the bar at a duel's start; the bar itself never calls it.
    Ref<Praxim::DuelVersusPage> duelVersusPage;
    Ref<SceneObject> menuContainer, gameContainer, singleplayerContainer, multiplayerContainer;
    Ref<TextGraphic> singleplayerScoreText;
    Ref<Image> playerImage, opponentImage;
    Ref<TextGraphic> playerNameText, playerScoreText, opponentNameText, opponentScoreText;
    Ref<TextGraphic> duelProgressCounterText;
    Ref<DualEmblem> playerDualEmblem, opponentDualEmblem;
    BoolObservable showLookup{this, "ShowLookup"};
    BoolObservable showBackButton{this, "ShowBackButton"};
    StringObservable exitButtonToken{this, "ExitButtonToken"};
    Action currentLookupAction;
    States currentState = States::None;
};

}  // namespace Praxim
