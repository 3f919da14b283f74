/*
 * Plays the score comparison of one duel: two bars grow from almost empty to each player's share
 * of the higher score while the avatars are moved by physics. Show keeps the record, the player
 * and a completion, resets bars and avatars, and starts the animation once the panel is shown.
 * OnUpdate then eases the bars each frame until both are close enough, and Settle snaps them to
 * their targets and runs the completion. The flag _isAnimating ties this together: OnUpdate does
 * nothing without it, and OnClick uses it to choose between settling and hiding.
 */
#include "app/duel/DuelResultVisuals.h"

#include <algorithm>

#include "app/duel/DuelRecords.h"
#include "app/duel/NullSafe.h"
#include "app/navigation/util/Util.h"
#include "app/shell/players/DualEmblem.h"
#include "app/shell/players/QuizPlayer.h"
#include "app/startup/FeatureToggles.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/LinearLayout.h"
#include "engine/ui/text/TextGraphic.h"
#include "engine/ui/widgets/Button.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/services/texts/Texts.h"
#include "framework/styling/cascade/QuorbleElement.h"
#include "framework/ui/panels/FullscreenPanel.h"

namespace Praxim {
namespace {

using NullSafe::Recolour;
using NullSafe::SetActive;
using NullSafe::SetText;

}  // namespace

// Result bars

void ResultVisualizer::Describe(TypeBuilder<ResultVisualizer>& type) {
    using Self = ResultVisualizer;
    type.Base<ObservableBehaviour>()
        .Field("TitleText", &Self::TitleText)
        .Field("TitleBannerImage", &Self::TitleBannerImage)
        .Field("SubtitleText", &Self::SubtitleText)
        .Field("RematchButton", &Self::RematchButton)
        .Field("BackgroundButton", &Self::BackgroundButton)
        .Field("continueLabel", &Self::continueLabel)
        .Field("PlayerAvatar", &Self::PlayerAvatar)
        .Field("OpponentAvatar", &Self::OpponentAvatar)
        .Field("PlayerDualEmblem", &Self::PlayerDualEmblem)
        .Field("OpponentDualEmblem", &Self::OpponentDualEmblem)
        .Field("PlayerSlider", &Self::PlayerSlider)
        .Field("OpponentSlider", &Self::OpponentSlider)
        .Field("PlayerNameText", &Self::PlayerNameText)
        .Field("PlayerScoreText", &Self::PlayerScoreText)
        .Field("OpponentNameText", &Self::OpponentNameText)
        .Field("OpponentScoreText", &Self::OpponentScoreText)
        .Field("botVerticalLayoutGroup", &Self::botVerticalLayoutGroup)
        .Field("MinimumTargetValue", &Self::MinimumTargetValue)
        .Field("SliderFillSpeed", &Self::SliderFillSpeed)
        .Field("Threshold", &Self::Threshold)
        .Method("OnClick", &Self::OnClick);
}

// The anchored positions are taken before physics has moved the avatars, because StageAnimation
// returns to them at the start of each show.
void ResultVisualizer::OnAwake() {
    if (PlayerAvatar) PlayerAvatarStartPos = PlayerAvatar->AnchoredPosition();
    if (OpponentAvatar) OpponentAvatarStartPos = OpponentAvatar->AnchoredPosition();
}

// Sums for the player handed to Show, not for the record's own idea of the current player; 0 until
// both are set.
int ResultVisualizer::PlayerScore() const {
    return duelRecord && player ? duelRecord->AccumulateScoreForUserId(player->UserId) : 0;
}

// The pairing is held weakly and may be gone. While it lives, its OpponentId decides whose
// questions are summed; after that the record works out the opponent from its issuer and
// recipient.
int ResultVisualizer::OpponentScore() const {
    const auto pairing = duelRecord ? duelRecord->Pairing.lock() : nullptr;
    return duelRecord && pairing ? duelRecord->AccumulateScoreForUserId(pairing->OpponentId)
           : duelRecord          ? duelRecord->OpponentScore()
                                 : 0;
}

void ResultVisualizer::Show(std::shared_ptr<QuizPlayer> shown, std::shared_ptr<DuelRecord> record, Modes shownMode,
                            Completion completion) {
    // Cleared first so that OnUpdate leaves the bars alone until StartAnimation has set new
    // targets. The completion of an unfinished earlier show is replaced below and does not run.
    _isAnimating = false;
    mode = shownMode;
    onAnimationComplete = std::move(completion);
    duelRecord = std::move(record);
    player = std::move(shown);
    if (!duelRecord || !player) return;

    SetUpMode();
    const auto pairing = duelRecord->Pairing.lock();
    const auto opponent = pairing ? pairing->OpponentPlayer() : nullptr;
    SetText(PlayerNameText, player->DisplayName());
    SetText(PlayerScoreText, std::to_string(PlayerScore()));
    SetText(OpponentNameText, opponent ? opponent->DisplayName() : std::string());
    SetText(OpponentScoreText, std::to_string(OpponentScore()));
    // Staged before the object is activated, so the previous run's bars and avatar positions are
    // not seen when it appears.
    StageAnimation();

    Object().SetActive(true);
    const auto panel = GetComponent<FullscreenPanel>();
    // A shown panel has no transition to finish.
    if (!panel || panel->State() == TransitionState::Shown) {
        StartAnimation();
        return;
    }
    panel->Show({this, [this, shownRecord = duelRecord] {
                     // A newer show has staged its own record by now, and starts its own animation.
                     if (duelRecord == shownRecord && !_isAnimating) StartAnimation();
                 }});
}

// Applies what differs between the two modes. Each property is set for both, because the same
// object can be shown as a page after an overlay and would otherwise keep the old look.
void ResultVisualizer::SetUpMode() {
    const bool overlay = mode == Modes::Overlay;
    const auto& colors = ThemeColors::Current();
    SetActive(continueLabel, overlay);
    if (BackgroundButton) BackgroundButton->Object().SetActive(overlay);
    // Hidden in both modes; the completion receives the button and can bring it back once the bars
    // have settled.
    if (RematchButton) RematchButton->Object().SetActive(false);
    // Over the primary banner the texts are white; on the page, the title takes the primary colour and the label
    // the ink of the page's texts.
    Recolour(TitleText, overlay ? "primary-content" : "primary-text", overlay ? Color::White() : colors.Primary);
    Recolour(SubtitleText, overlay ? "primary-content" : "", overlay ? Color::White() : Color::Black());
    if (TitleBannerImage) {
        TitleBannerImage->SetEnabled(overlay);
        // A banner that carries a QuorbleElement keeps its colour here; only a plain image is
        // tinted.
        if (!TitleBannerImage->GetComponent<QuorbleElement>()) {
            TitleBannerImage->SetColor(overlay ? colors.Primary : Color::White());
        }
    }
    if (botVerticalLayoutGroup) {
        // Works on a copy of the padding, so the other three sides keep their values when it is
        // written back.
        Insets padding = botVerticalLayoutGroup->Padding();
        padding.bottom = overlay ? 50.0f : 220.0f;
        botVerticalLayoutGroup->SetPadding(padding);
    }
}

// Puts everything back to the state before the first frame of the animation. It reads duelRecord
// unchecked, so call it only after Show has made sure there is one.
void ResultVisualizer::StageAnimation() {
    const auto stage = [](const Ref<RectTransform>& avatar, Vector2 start) {
        if (!avatar) return;
        avatar->SetAnchoredPosition(start);
        if (const auto body = avatar->GetComponent<RigidBody2D>()) {
            // Simulation stays off until StartAnimation. The velocities are cleared too, or the
            // body would carry on with the speed of its last run when it is switched on again.
            body->Simulated = false;
            body->Velocity = {};
            body->AngularVelocity = 0;
        }
    };
    stage(PlayerAvatar, PlayerAvatarStartPos);
    stage(OpponentAvatar, OpponentAvatarStartPos);
    // A value of 1 against a maximum of 100 draws each bar one hundredth full.
    playerFill = opponentFill = 1;
    playerMaximum = opponentMaximum = 100;
    ShowFills();
    if (SubtitleText) SubtitleText->Object().SetActive(false);
    if (RematchButton) RematchButton->Object().SetActive(false);
    const auto scenario = duelRecord->GetScenario();
    SetText(TitleText, scenario ? scenario->GetName() : Texts::Get("lbl_scenario_missing"));
}

// The floor keeps a low or negative score from pulling the target below MinimumTargetValue.
float ResultVisualizer::TargetFill(int score, int reference) const {
    return std::max(Util::GetPercentage(static_cast<float>(score), static_cast<float>(reference)), MinimumTargetValue);
}

void ResultVisualizer::StartAnimation() {
    UpdateAvtars();
    const int own = PlayerScore();
    const int other = OpponentScore();
    // Both bars are measured against the higher score, so their lengths can be compared: with 40
    // and 80 points the reference is 80 for both.
    const int reference = std::max(own, other);
    PlayerTargetFill = TargetFill(own, reference);
    OpponentTargetFill = TargetFill(other, reference);
    // The maximum grows with a target above 100, so the fraction in ShowFills does not pass 1 when
    // the bar reaches its target.
    playerMaximum = std::max(PlayerTargetFill, 100.0f);
    opponentMaximum = std::max(OpponentTargetFill, 100.0f);
    for (const auto& avatar : {PlayerAvatar, OpponentAvatar}) {
        if (const auto body = avatar ? avatar->GetComponent<RigidBody2D>() : nullptr) body->Simulated = true;
    }
    _isAnimating = true;
}

void ResultVisualizer::ShowFills() {
    if (PlayerSlider) PlayerSlider->SetFillAmount(playerFill / playerMaximum);
    if (OpponentSlider) OpponentSlider->SetFillAmount(opponentFill / opponentMaximum);
}

void ResultVisualizer::OnUpdate() {
    if (!_isAnimating) return;
    // Each frame covers a share of the remaining distance, so the bars slow down towards the end.
    // At speed 10 a frame of 0.02 seconds covers 0.2 of it. A frame of 0.3 seconds would give 3
    // and overshoot, hence the limit of 1, which lands on the target.
    const float step = std::min(1.0f, SliderFillSpeed * Time::DeltaTime());
    playerFill += (PlayerTargetFill - playerFill) * step;
    opponentFill += (OpponentTargetFill - opponentFill) * step;
    ShowFills();
    // Easing approaches the target without reliably reaching it, so coming within Threshold counts
    // as done. Both bars must pass before either is settled.
    if (playerFill >= PlayerTargetFill - Threshold && opponentFill >= OpponentTargetFill - Threshold) Settle();
}

// Reached from OnUpdate when the bars are close enough and from OnClick when the viewer skips
// ahead; both end with the same exact fills.
void ResultVisualizer::Settle() {
    playerFill = PlayerTargetFill;
    opponentFill = OpponentTargetFill;
    ShowFills();
    _isAnimating = false;
    // The completion is taken out of the member before it is called, so it runs once per show, and
    // a new one set by a Show from inside it is not wiped.
    if (auto complete = std::exchange(onAnimationComplete, nullptr)) {
        complete({duelRecord, SubtitleText, continueLabel, RematchButton});
    }
}

void ResultVisualizer::OnClick() {
    if (_isAnimating) {
        Settle();
    } else {
        Hide();
    }
}

// Show takes its arguments by value, so the members are copied and remain valid while Show assigns
// them again.
void ResultVisualizer::Reanimate() {
    if (duelRecord) Show(player, duelRecord, Modes::Overlay, nullptr);
}

// Stops the bars where they are and does not run the completion, unlike a tap during the
// animation, which goes through Settle.
void ResultVisualizer::Hide() {
    _isAnimating = false;
    if (const auto panel = GetComponent<FullscreenPanel>()) panel->Hide();
}

// Without a living pairing the opponent's emblem is initialised with a null player.
void ResultVisualizer::UpdateAvtars() {
    if (PlayerDualEmblem) PlayerDualEmblem->Init(player, false);
    const auto pairing = duelRecord ? duelRecord->Pairing.lock() : nullptr;
    if (OpponentDualEmblem) OpponentDualEmblem->Init(pairing ? pairing->OpponentPlayer() : nullptr, false);
}
}  // namespace Praxim
