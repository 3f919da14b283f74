#include "framework/ui/panels/TwoStatePanel.h"

#include <fmt/format.h>

#include "engine/scene/SceneObject.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "framework/ui/panels/PanelPose.h"

namespace Praxim {

void TwoStatePanel::Describe(TypeBuilder<TwoStatePanel>& type) {
    using Self = TwoStatePanel;
    type.Base<ReversiblePanel>()
        .Field("useSyncStart", &Self::UseSyncStart)
        .Field("startRectData", &Self::startRectData)
        .Field("startRectTransformReference", &Self::StartRectTransformTarget)
        .Field("useSyncEnd", &Self::UseSyncEnd)
        .Field("endRectData", &Self::endRectData)
        .Field("endRectTransformReference", &Self::EndRectTransformTarget)
        .Method("SyncToStartRect", &Self::SyncToStartRect)
        .Method("SyncToEndRect", &Self::SyncToEndRect);
}

RectTransformData TwoStatePanel::StartRectData() const {
    return FollowsStart() ? PanelPose::Covering(*StartRectTransformTarget, GetRectTransform()) : startRectData;
}

RectTransformData TwoStatePanel::EndRectData() const {
    return FollowsEnd() ? PanelPose::Covering(*EndRectTransformTarget, GetRectTransform()) : endRectData;
}

void TwoStatePanel::OnInit() {
    if (UseSyncStart == true && !StartRectTransformTarget) {
        LogError("Start Rect reference is null!");
    } else if (UseSyncEnd == true && !EndRectTransformTarget) {
        LogError("End Rect reference is null!");
    }
    PanelPose::PlaceIfUnplaced(startRectData, GetRectTransform());
    PanelPose::PlaceIfUnplaced(endRectData, GetRectTransform());
    JumpTo(false);
}

void TwoStatePanel::PrepareShow() {
    if (State() == TransitionState::Hidden) SyncToStartRect();
}

bool TwoStatePanel::IsPlacedByItsParent() const {
    const SceneObject* parent = Object().ParentOrNull();
    if (!parent || !parent->GetComponent<LayoutGroup>()) return false;
    const Ref<LayoutElement> element = GetComponent<LayoutElement>();
    return !element || !element->IgnoresLayout();
}

void TwoStatePanel::JumpTo(bool shown) {
    if (!IsPlacedByItsParent()) RectTransformData::Apply(shown ? EndRectData() : StartRectData(), GetRectTransform());
    SkipFade(shown);
}

void TwoStatePanel::AnimateTo(bool shown, const Sequence& sequence, float duration, AnyEasing easing) {
    if (IsPlacedByItsParent()) {
        sequence.Join(NewFade(shown, duration, easing));
        return;
    }
    const RectTransformData pose = shown ? EndRectData() : StartRectData();
    RectTransform& rect = GetRectTransform();
    PanelPose::ApplyAnchors(pose, rect);
    PanelPose::JoinPosition(sequence, rect, pose, duration, easing);
    PanelPose::JoinShape(sequence, rect, pose, duration, easing);
    sequence.Join(NewFade(shown, duration, easing));
}

void TwoStatePanel::OnArrived(bool shown) {
    if (!shown && DeactivateOnHide()) Object().SetActive(false);
}

void TwoStatePanel::OnLateUpdate() {
    if (State() == TransitionState::Hidden && FollowsStart()) SyncToStartRect();
    if (State() == TransitionState::Shown && FollowsEnd()) SyncToEndRect();
}

void TwoStatePanel::SyncToRectData(RectTransformData pose, std::string_view side) {
    if (IsPlacedByItsParent()) return;
    if (!Object().ParentOrNull()) {
        return LogError(fmt::format("{}RectTransformReference parent is not a RectTransform!", side));
    }
    pose.Scale = GetTransform().LocalScale();
    RectTransformData::Apply(pose, GetRectTransform());
}

}  // namespace Praxim
