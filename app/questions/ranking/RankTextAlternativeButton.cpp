/*
 * Turns presses and drags on a ranking card into events for its panel, and shows the card's own
 * lift, tilt and number. The card does not place itself: a drag step writes DesiredPosition and
 * raises Drag, and the listener moves the card and may change its Index. The flag isDragging stays
 * set from OnBeginDrag until FinishedMoving, so it also covers the glide into the slot after the
 * release.
 */
#include "app/questions/ranking/RankTextAlternativeButton.h"

#include <string>

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/text/Text.h"
#include "framework/foundation/log/Log.h"
#include "framework/scene/audio/AudioManager.h"
#include "framework/styling/cascade/QuorbleElement.h"

namespace Praxim {

namespace {

constexpr float LiftSeconds = 0.2f;
constexpr float HeldScale = 1.05f;
constexpr float HeldTilt = -7;

}  // namespace

void RankTextAlternativeButton::Describe(TypeBuilder<RankTextAlternativeButton>& type) {
    type.Base<QuizButton>()
        .Field("answerTextField", &RankTextAlternativeButton::answerTextField)
        .Field("grip", &RankTextAlternativeButton::grip)
        .Field("correctImage", &RankTextAlternativeButton::correctImage)
        .Field("incorrectImage", &RankTextAlternativeButton::incorrectImage)
        .Field("StartDrag", &RankTextAlternativeButton::StartDrag)
        .Field("EndDrag", &RankTextAlternativeButton::EndDrag)
        .Field("Drag", &RankTextAlternativeButton::Drag)
        .Property("Rank", &RankTextAlternativeButton::Rank)
        .Property("FontSize", &RankTextAlternativeButton::FontSize);
}

bool RankTextAlternativeButton::IsSecondFinger(const PointerData& pointer, const char* what) const {
    // Ids of zero and below pass. The handlers ask this before they look at Locked, so a second
    // finger is logged on a locked card too.
    if (pointer.Id <= 0) return false;
    Log::Write(this, std::string("Ignoring multi touch ") + what, LogKind::Error);
    return true;
}

void RankTextAlternativeButton::OnPointerDown(const PointerData& pointer) {
    if (IsSecondFinger(pointer, "pointer down") || Locked) return;
    isButtonDown = true;
    isDragging = false;
    // Slots count from 0 and the shown rank from 1: slot 2 reads "3".
    SetRank(std::to_string(Index + 1));
    // A scaling or glide still running from the last release would work against the new lift.
    Tweens::Kill(GetTransform());
    Tweens::Scale(GetTransform(), HeldScale, LiftSeconds);
    Object().SetAsLastSibling();
}

bool RankTextAlternativeButton::WantsDrag(const PointerData&) const {
    return !Locked;
}

void RankTextAlternativeButton::OnBeginDrag(const PointerData& pointer) {
    if (IsSecondFinger(pointer, "begin drag") || Locked) return;
    isDragging = true;
    StartDrag.Invoke(Index);
    Tweens::LocalRotate(GetTransform(), Vector3(0, 0, HeldTilt), LiftSeconds);
    AudioManager::Instance().PlayClipByName("RankAlternativeDrag");
}

void RankTextAlternativeButton::OnDrag(const PointerData& pointer) {
    if (IsSecondFinger(pointer, "drag") || Locked || !isDragging) return;
    // Only the vertical step counts: a card at y 300 with a delta of -12 asks for 288. Each step
    // starts from where the card really is, so a limit set by the listener carries over to the
    // next one.
    DesiredPosition = GetTransform().Position() + Vector3(0, pointer.Delta.y, 0);
    Drag.Invoke(Index);
}

void RankTextAlternativeButton::OnEndDrag(const PointerData& pointer) {
    if (IsSecondFinger(pointer, "end drag") || Locked || !isDragging) return;
    Tweens::LocalRotate(GetTransform(), Vector3(0, 0, 0), LiftSeconds);
    // The listener starts the glide and ends it with FinishedMoving. Until then isDragging stays
    // true, which keeps OnPointerUp from sending the card to the back too early.
    EndDrag.Invoke(Index);
    AudioManager::Instance().PlayClipByName("RankAlternativeDrop");
}

void RankTextAlternativeButton::OnPointerUp(const PointerData& pointer) {
    if (IsSecondFinger(pointer, "pointer up") || Locked) return;
    isButtonDown = false;
    Tweens::Scale(GetTransform(), 1, LiftSeconds).OnComplete({this, &RankTextAlternativeButton::ClearRankUnlessHeld});
    // A press without a drag has no glide to wait for.
    if (!isDragging) FinishedMoving();
}

void RankTextAlternativeButton::ClearRankUnlessHeld() {
    // Runs when the card has shrunk back; if it was pressed again in the meantime, the number
    // belongs to the new press and stays.
    if (!isButtonDown) SetRank("");
}

void RankTextAlternativeButton::FinishedMoving() {
    isDragging = false;
    Object().SetAsFirstSibling();
}

void RankTextAlternativeButton::ShowCorrectHint() {
    // The slot decides here, not IsAnswerCorrect, since the ranking panel does not fill in the
    // answer's IsCorrect.
    const bool correct = Index == CorrectIndex;
    // Right and wrong differ by more than their colour.
    if (grip) grip->SetActive(false);
    if (correctImage) correctImage->SetActive(correct);
    if (incorrectImage) incorrectImage->SetActive(!correct);
    if (!answerTextField) return;
    QuorbleElement::AddComponentInitializedWith(answerTextField->Object(),
                                                {correct ? "positive-score" : "negative-score"});
}

}  // namespace Praxim
