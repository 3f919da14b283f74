/*
 * Places a panel, or only its content, by a displacement counted in panel sizes, together with a
 * turn and a fade. JumpTo sets a state at once, while AnimateTo joins tweens to the given
 * sequence. Both move through Displace, which keeps the current value so that OnRectResized can
 * apply it again to the new size.
 */
#include "framework/ui/panels/FullscreenPanel.h"

#include "engine/tween/GraphicTweens.h"
#include "engine/tween/TransformTweens.h"

namespace Praxim {
namespace {

Vector2 Towards(OffscreenPosition side) {
    switch (side) {
        case OffscreenPosition::None: return {0, 0};
        case OffscreenPosition::Right: return {1, 0};
        case OffscreenPosition::Left: return {-1, 0};
        case OffscreenPosition::Bottom: return {0, -1};
        case OffscreenPosition::Top: return {0, 1};
    }
    throw ArgumentOutOfRangeException("No such side of the screen");
}

}  // namespace

void FullscreenPanel::Describe(TypeBuilder<FullscreenPanel>& type) {
    type.Base<ReversiblePanel>()
        .Field("offScreenOrigin", &FullscreenPanel::OffScreenOrigin)
        .Field("offScreenTarget", &FullscreenPanel::OffScreenTarget)
        .Field("flipDirection", &FullscreenPanel::FlipDirection)
        .Field("content", &FullscreenPanel::content)
        .Method("ShowInstant", [](FullscreenPanel& panel) { panel.Show(); })
        .Method("HideInstant", [](FullscreenPanel& panel) { panel.Hide(); });
}

void FullscreenPanel::OnInit() {
    // Back to rest first, so that the placement recorded below is the undisplaced one.
    Displace({});
    RectTransform& rect = GetRectTransform();
    rect.SetOffsets({}, {});
    restingPlacement = rect.Placement();
    isFirstShow = true;
    SkipFade(false);
    if (DeactivateOnHide()) ShutCanvasGroup();
}

void FullscreenPanel::PrepareShow() {
    // AnimateTo sets the starting displacement of a show but not its starting angles, so the first
    // show from hidden takes the whole hidden pose here.
    if (std::exchange(isFirstShow, false) && State() == TransitionState::Hidden) JumpTo(false);
}

void FullscreenPanel::JumpTo(bool shown) {
    Displace(shown ? Vector2() : Towards(OffScreenOrigin));
    if (shown || FlipDirection != FlipDirection::None) Mover().SetLocalEulerAngles(Angles(shown));
    SkipFade(shown);
}

void FullscreenPanel::AnimateTo(bool shown, const Sequence& sequence, float duration, AnyEasing easing) {
    const auto join = [&](const Tween& tween) { sequence.Join(WithEasing(tween, easing)); };
    const bool hasTarget = OffScreenTarget != OffscreenPosition::None;
    // A hide towards a separate target starts from rest, while a hide back to the origin carries
    // on from the current displacement.
    if (shown) {
        Displace(Towards(OffScreenOrigin));
    } else if (hasTarget) {
        Displace({});
    }

    // With origin Right and target Left a hide ends at {-1, 0}; without the target it ends at {1,
    // 0}, and with neither nothing slides.
    const OffscreenPosition side = !shown && hasTarget ? OffScreenTarget : OffScreenOrigin;
    if (side != OffscreenPosition::None) {
        const Vector2 end = shown ? Vector2() : Towards(side);
        join(Tweens::To(this, &FullscreenPanel::Displacement, &FullscreenPanel::Displace, end, duration));
    }
    if (FlipDirection != FlipDirection::None) join(Tweens::LocalRotate(Mover(), Angles(shown), duration));
    if (FadeSettings().UseTransitionFade) join(Tweens::Fade(GetCanvasGroup(), shown ? 1 : 0, duration));
}

void FullscreenPanel::OnArrived(bool shown) {
    if (!shown) return;
    Object().SetActive(true);
    if (restingPlacement && OffScreenOrigin != OffscreenPosition::None) {
        GetRectTransform().SetPlacement(*restingPlacement);
    }
}

void FullscreenPanel::OnRectResized() {
    Displace(displacement);
}

void FullscreenPanel::Displace(Vector2 value) {
    // The content's position is recorded only on leaving zero; recorded while displaced, it would
    // take the shifted place for the resting one.
    if (std::exchange(displacement, value) == Vector2()) {
        if (value == Vector2()) return;
        if (content) contentRestingPosition = content->AnchoredPosition();
    }
    // On a panel 1080 wide, {1, 0} puts the mover 1080 to the right of rest.
    Mover().SetAnchoredPosition(contentRestingPosition + value * GetRectTransform().Size());
}

Vector3 FullscreenPanel::Angles(bool shown) const {
    if (shown) return {};
    switch (FlipDirection) {
        case FlipDirection::None: return {};
        case FlipDirection::Horizontal: return {90, 0, 0};
        case FlipDirection::Vertical: return {0, 90, 0};
    }
    throw ArgumentOutOfRangeException("No such flip direction");
}

}  // namespace Praxim
