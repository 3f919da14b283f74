#pragma once

#include <optional>
#include <string_view>

#include "framework/foundation/rectangles/RectTransformData.h"
#include "framework/ui/panels/ReversiblePanel.h"

namespace Praxim {

/// Goes from a start pose, in which it is hidden, to an end pose, in which it is shown. A pose is stored, or follows
/// another rectangle; where markup gives it no place, it is the panel's own.
///
///     <TwoStatePanel startRectTransformReference="@button" useTransitionFade="true"/>
///     <TwoStatePanel startRectData.scale="0"/>
///
/// Asked for what is done or under way, it calls back at once. The callbacks of a hide find its object inactive.
class TwoStatePanel final : public ReversiblePanel {
public:
    static void Describe(TypeBuilder<TwoStatePanel>& type);

    /// Its anchors are fractions of the panel's own parent, also when it follows a reference elsewhere.
    RectTransformData StartRectData() const;
    void SetStartRectData(const RectTransformData& value) { startRectData = value; }
    RectTransformData EndRectData() const;
    void SetEndRectData(const RectTransformData& value) { endRectData = value; }

    /// Takes a pose now, but for its scale.
    void SyncToStartRect() { SyncToRectData(StartRectData(), "start"); }
    void SyncToEndRect() { SyncToRectData(EndRectData(), "end"); }

    Ref<RectTransform> StartRectTransformTarget, EndRectTransformTarget;
    /// Whether the pose follows its reference. Left open, it does if there is one.
    std::optional<bool> UseSyncStart, UseSyncEnd;

private:
    void OnInit() override;
    void OnNothingToDo(const Action& onComplete) override { onComplete(); }
    void PrepareShow() override;
    void JumpTo(bool shown) override;
    void AnimateTo(bool shown, const Sequence& sequence, float duration, AnyEasing easing) override;
    void OnArrived(bool shown) override;
    void OnLateUpdate() override;

    bool FollowsStart() const { return StartRectTransformTarget && UseSyncStart != false; }
    bool FollowsEnd() const { return EndRectTransformTarget && UseSyncEnd != false; }
    void SyncToRectData(RectTransformData pose, std::string_view side);
    /// A panel in a layout has the place that its parent's layout gives it, and only fades in and out there.
    bool IsPlacedByItsParent() const;

    RectTransformData startRectData, endRectData;
};

}  // namespace Praxim
