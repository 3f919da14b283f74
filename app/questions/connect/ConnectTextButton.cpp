/*
 * Makes a button glide after a placeholder slot laid out by its column, and passes its pointer
 * events to the owning panel. Init supplies both slot and owner, and has to run before the first
 * frame, which places the button on the slot. The verdict methods change state, marks and colour:
 * a match sends the slot to the top of its column, while a miss pauses the glide for a shake that
 * EndShake finishes.
 */
#include "app/questions/connect/ConnectTextButton.h"

#include "app/questions/connect/ConnectMinigameElementControl.h"
#include "app/shell/widgets/Shakes.h"
#include "app/startup/FeatureToggles.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/styling/Dadidede.h"

namespace Praxim {

void ConnectTextButton::Describe(TypeBuilder<ConnectTextButton>& type) {
    type.Base<QuizButton>()
        .Field("leftConnectionPoint", &ConnectTextButton::leftConnectionPoint)
        .Field("rightConnectionPoint", &ConnectTextButton::rightConnectionPoint)
        .Field("fillImages", &ConnectTextButton::fillImages)
        .Property("IsMarkedRight", &ConnectTextButton::IsMarkedRight)
        .Property("IsMarkedWrong", &ConnectTextButton::IsMarkedWrong);
}

void ConnectTextButton::Init(Sides side, Ref<SceneObject> slot, Ref<ConnectMinigameElementControl> panel) {
    Side = side;
    placeholder = std::move(slot);
    owner = std::move(panel);
    if (owner) buttonMovementSpeed = owner->ButtonMovementSpeed();
    // A right-hand button shows its left point and a left-hand button its right one, so the
    // visible points face each other across the gap.
    if (leftConnectionPoint) leftConnectionPoint->Object().SetActive(side == Sides::Right);
    if (rightConnectionPoint) rightConnectionPoint->Object().SetActive(side == Sides::Left);
}

void ConnectTextButton::OnQuestionAnswerSet() {
    // The base shows the answer's text; nothing else depends on it.
}

void ConnectTextButton::OnFirstFrame() {
    isFollowing = true;
    const ThemeColors& theme = ThemeColors::Current();
    SetFillColor(theme.Secondary.value_or(theme.Primary));
    // Jumps straight to the slot, so that the button does not glide in from wherever it was
    // instantiated.
    if (placeholder) GetTransform().SetPosition(placeholder->GetTransform().Position());
}

void ConnectTextButton::OnUpdate() {
    if (!placeholder) return;
    // As wide and high as its slot, which the column's layout sizes.
    const RectTransform& slot = placeholder->GetRectTransform();
    RectTransformExtensions::SetWidth(GetRectTransform(), RectTransformExtensions::GetWidth(slot));
    RectTransformExtensions::SetHeight(GetRectTransform(), RectTransformExtensions::GetHeight(slot));
    // Only the glide pauses during a shake; the size above still follows the slot.
    if (!isFollowing) return;
    const Vector3 position = GetTransform().Position();
    // At a speed of 0.5, a distance of 80 becomes 40 after one frame and 20 after the next.
    GetTransform().SetPosition(position + (placeholder->GetTransform().Position() - position) * buttonMovementSpeed);
}

const Ref<Dadidede>& ConnectTextButton::Dadidede() {
    // Inactive parents are searched as well. A failed search is not remembered, so the next call
    // tries again.
    if (!dadidede) dadidede = GetComponentInParent<Praxim::Dadidede>(Inactive::Include);
    return dadidede;
}

Vector2 ConnectTextButton::ConnectionPoint() const {
    const Ref<RectTransform>& facing = Side == Sides::Right ? leftConnectionPoint : rightConnectionPoint;
    const Vector3 local = GetTransform().LocalPosition();
    // Only the point's horizontal offset is used. A button at x = -300 whose point lies at 140
    // gives -160, at the button's own height.
    return {local.x + (facing ? facing->LocalPosition().x : 0), local.y};
}

void ConnectTextButton::SetPositive() {
    ResolvedState = ResolvedStates::Positive;
    // The button may still be shaking from an earlier miss, so that mark is cleared before the
    // right one is set.
    isMarkedWrong.Set(false);
    isMarkedRight.Set(true);
    // Both halves of a match move their slots to the front, so the newest pair lies first in both
    // columns, and OnUpdate glides the buttons there.
    if (placeholder) placeholder->SetAsFirstSibling();
    SetFillColor(ThemeColors::Current().Positive);
}

// ResolvedState stays None, which is what lets the learner try this button again.
void ConnectTextButton::SetNegative() {
    if (fillImages.empty() || !fillImages.front()) return;
    colorBeforeShake = fillImages.front()->GetColor();
    SetFillColor(ThemeColors::Current().Negative);
    isMarkedWrong.Set(true);
    // The glide would otherwise pull the button back to its slot and work against the shake.
    isFollowing = false;
    Object().GetOrAddComponent<UiShake>()->Shake(1.5f, 30, 5, {this, &ConnectTextButton::EndShake});
}

void ConnectTextButton::EndShake() {
    isFollowing = true;
    isMarkedWrong.Set(false);
    // A button that was matched or marked as left over during its shake keeps its new colour.
    if (ResolvedState == ResolvedStates::None) SetFillColor(colorBeforeShake);
}

void ConnectTextButton::SetNotSelected(Color color) {
    ResolvedState = ResolvedStates::NotSelected;
    SetFillColor(color);
}

void ConnectTextButton::SetFillColor(Color color) {
    for (const Ref<Image>& image : fillImages) {
        if (image) image->SetColor(color);
    }
}

bool ConnectTextButton::IsUsable() const {
    return owner && ResolvedState == ResolvedStates::None && !owner->IsCompleted();
}

void ConnectTextButton::OnPointerDown(const PointerData& pointer) {
    // Ids above 0 are ignored, so further fingers cannot start or end a drag.
    if (!IsUsable() || pointer.Id > 0) return;
    owner->Point(pointer.Position);
    owner->Select(*this);
}

void ConnectTextButton::OnDrag(const PointerData& pointer) {
    // Needs no usable button, because it only reports a position; the panel decides whether that
    // matters.
    if (owner && pointer.Id <= 0) owner->Point(pointer.Position);
}

void ConnectTextButton::OnPointerUp(const PointerData& pointer) {
    if (!IsUsable() || pointer.Id > 0) return;
    owner->Deselect(pointer);
}

void ConnectTextButton::OnPointerEnter(const PointerData&) {
    // Called for any button the pointer enters. The panel itself ignores it when no drag is
    // running or both buttons share a column.
    if (IsUsable()) owner->Attach(*this);
}

void ConnectTextButton::OnPointerExit(const PointerData&) {
    if (owner && owner->IsAttached()) owner->Detach();
}

}  // namespace Praxim
