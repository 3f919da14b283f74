/*
 * Moves one item of a swipe question along its way, lets a finger pull its card aside and removes
 * the item once it is judged. Two motions run side by side: a tween sequence carries the body,
 * while OnUpdate eases the card towards the pointer or back onto the body. The item judges nothing
 * itself; it reports arrival and release to its owner, which calls Resolve. Durations and scales
 * come from the owner, with fixed fallbacks when there is none.
 */
#include "app/questions/swipe/QuickSwipeButton.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/questions/swipe/QuickSwipeElementControl.h"
#include "engine/core/Random.h"
#include "engine/platform/Input.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "framework/foundation/log/Log.h"
#include "framework/services/content/VersionedResource.h"

namespace Praxim {

namespace {

/// Between entering and setting off.
constexpr float PauseBeforeTravelSeconds = 0.2f;

}  // namespace

void QuickSwipeButton::Describe(TypeBuilder<QuickSwipeButton>& type) {
    type.Base<QuizButton>()
        .Field("ghostCanvasGroup", &QuickSwipeButton::ghostCanvasGroup)
        .Field("overlay", &QuickSwipeButton::overlay);
}

void QuickSwipeButton::OnCreated() {
    QuizButton::OnCreated();
    // An item that is never sent anywhere counts as arrived, so letting it go between the buckets
    // judges it instead of waiting for an arrival that will not come.
    DestinationReached = true;
}

void QuickSwipeButton::SetPosition(Vector2 worldPosition) {
    GetTransform().SetPosition({worldPosition, GetTransform().Position().z});
    // OnUpdate pins a resolved card to this position, so it has to follow the jump.
    if (overlay) lastOverlayPosition = overlay->GetTransform().Position();
}

void QuickSwipeButton::SetDestination(Vector2 start, Vector2 destination) {
    DestinationReached = false;
    const float enter = EnterSeconds();
    const float travel = TravelSeconds();
    const float z = GetTransform().Position().z;
    // An earlier trip must not go on moving the item or report an arrival of its own.
    if (travelling) travelling.Kill();
    Sequence moves = Tweens::NewSequence(this);
    travelling = moves;
    moves.Append(Tweens::Move(GetTransform(), {start, z}, enter).SetEase(IsEased() ? Ease::OutBack : Ease::Linear));
    // ShareOfWayAhead subtracts the same pause, so the two have to change together.
    if (IsEased()) moves.AppendInterval(PauseBeforeTravelSeconds);
    moves.Append(
        Tweens::Move(GetTransform(), {destination, z}, travel).SetEase(IsEased() ? Ease::InQuad : Ease::Linear));
    moves.OnComplete({this, &QuickSwipeButton::OnDestinationReached});
}

// Follows the timing of SetDestination. With 0.3 seconds to enter, 15 to travel and an interval of
// 8, an eased item has moved for 8 - 0.2 - 0.3 = 7.5 seconds, half its time, which InQuad squares
// to 0.25; an even one gives 8 / 15, about 0.53. The clamp gives 0 while an eased item is still
// entering or pausing.
float QuickSwipeButton::ShareOfWayAhead(float interval) const {
    const float travel = TravelSeconds();
    const float seconds = IsEased() ? interval - PauseBeforeTravelSeconds - EnterSeconds() : interval;
    const float share = travel > 0 ? std::clamp(seconds / travel, 0.0f, 1.0f) : 1.0f;
    return IsEased() ? share * share : share;
}

float QuickSwipeButton::EnterSeconds() const {
    return owner ? owner->EnterDuration() : 0.3f;
}

float QuickSwipeButton::TravelSeconds() const {
    return owner ? owner->TravelDuration() : 15;
}

void QuickSwipeButton::OnDestinationReached() {
    if (IsEased()) {
        const Vector3 local = GetTransform().LocalPosition();
        Log::Write(this, fmt::format("OnDestinationReached -> ({}, {}, {})", local.x, local.y, local.z));
    }
    // Set even while the item is held: the owner passes over a held item on arrival and reads this
    // flag at its release.
    DestinationReached = true;
    if (owner) owner->OnButtonReachedDestination(*this);
}

void QuickSwipeButton::OnPointerDown(const PointerData&) {
    if (isResolved) return;
    Object().SetAsLastSibling();
    isFollowingInput = true;
    if (owner) owner->ItemSelected = true;
    if (overlay) Tweens::Scale(overlay->GetTransform(), owner ? owner->ScaleUpAmount() : 1, SelectSeconds());
}

void QuickSwipeButton::OnPointerUp(const PointerData&) {
    if (isResolved || !isFollowingInput) return;
    isFollowingInput = false;
    if (owner) owner->ItemSelected = false;
    if (overlay) Tweens::Scale(overlay->GetTransform(), 1, SelectSeconds());
    // Called last, because the owner may resolve the item and the press must be over by then.
    if (owner) owner->OnButtonReleased(*this);
}

float QuickSwipeButton::SelectSeconds() const {
    return owner ? owner->SelectAnimationDuration() : 0.5f;
}

void QuickSwipeButton::OnUpdate() {
    if (!overlay) return;
    Transform& card = overlay->GetTransform();
    const float snap = owner ? owner->SnapSpeed() : 0.5f;
    if (isResolved) {
        card.SetPosition(lastOverlayPosition);
    } else if (isFollowingInput) {
        const Vector3 pointer(Input::Current().PointerPosition(), card.Position().z);
        // Covers a fixed share of the remaining way at each update: with 0.5, a card 100 units off
        // is 50 off after one update and 25 after two. The card keeps its own z.
        card.SetPosition(glm::mix(card.Position(), pointer, snap));
    } else {
        card.SetLocalPosition(glm::mix(card.LocalPosition(), Vector3(0), snap));
    }
    lastOverlayPosition = card.Position();
}

Vector3 QuickSwipeButton::OverlayPosition() const {
    return overlay ? overlay->GetTransform().Position() : GetTransform().Position();
}

void QuickSwipeButton::Resolve() {
    if (isResolved) return;
    isResolved = true;
    isFollowingInput = false;
    // A sorted item goes no further, so it cannot arrive as well.
    if (travelling) travelling.Kill();
    const float seconds = SelectSeconds();
    if (ghostCanvasGroup) Tweens::Fade(*ghostCanvasGroup, 0, seconds);
    // Without a card there is no animation whose end could destroy the item.
    if (!overlay) return DestroyItem();
    Random& random = Engine::Current().State<Random>();
    const float range = owner ? owner->FallRotationRange() : 20;
    const Vector3 tumble(random.Range(-range, range), random.Range(-range, range), random.Range(-range, range));
    Tweens::LocalRotate(overlay->GetTransform(), tumble, seconds);
    // Destruction hangs on this tween alone; the fade and the turn take the same time.
    Tweens::Scale(overlay->GetTransform(), 0, seconds).OnComplete({this, &QuickSwipeButton::DestroyItem});
}

void QuickSwipeButton::DestroyItem() {
    Object().Destroy();
}

void QuickSwipeImageButton::Describe(TypeBuilder<QuickSwipeImageButton>& type) {
    type.Base<QuickSwipeButton>().Property("Image", &QuickSwipeImageButton::Image);
}

void QuickSwipeImageButton::SetQuestionAnswer(QuestionAnswer questionAnswer) {
    // Copied first, as the answer is moved away on the next line.
    const std::string picture = questionAnswer.Alternative.Image;
    QuizButton::SetQuestionAnswer(std::move(questionAnswer));
    if (!picture.empty()) VersionedSprite::Get(picture, {this, &QuickSwipeImageButton::SetImage});
}

}  // namespace Praxim
