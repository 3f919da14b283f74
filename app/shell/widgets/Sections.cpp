/*
 * Covers a folding section, a set of pages and sideways swipes, as three components that share no
 * state. Foldable animates the minimum height of its LayoutElement: SetCollapsed prepares the
 * content and starts the tween, and Settled finishes the change once the tween completes.
 * GestureEvents gathers a press and a release across frames before it judges them.
 */
#include "app/shell/widgets/Sections.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/platform/Input.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"

namespace Praxim {
namespace {

constexpr float FoldSeconds = 0.5f;
/// How long a section waits after it starts before it takes its first state.
constexpr float SettleDelay = 0.1f;
/// A swipe goes this far sideways, in world units, and at most `SwipeDrift` up or down.
constexpr float SwipeReach = 3;
constexpr float SwipeDrift = 1;

}  // namespace

void Foldable::Describe(TypeBuilder<Foldable>& type) {
    type.Base<Component>()
        .Field("collapseButton", &Foldable::collapseButton)
        .Field("isCollapsed", &Foldable::isCollapsed)
        .Method("ToggleCollapsed", &Foldable::ToggleCollapsed)
        .Method("SetCollapsed", &Foldable::SetCollapsed);
}

void Foldable::OnFirstFrame() {
    // The container is this component's own rectangle, so a finished fold deactivates the very
    // object that carries it, and unfolding has to be asked for from elsewhere.
    contentContainer = &GetRectTransform();
    animateContainerElement = GetComponent<LayoutElement>();
    Execute::Delayed(SettleDelay, {this, [this] {
                                       // Flipped so that the scene's state is not taken for no change.
                                       const bool initial = isCollapsed;
                                       isCollapsed = !initial;
                                       SetCollapsed(initial, true);
                                   }});
}

void Foldable::SetCollapsed(bool collapsed, bool snap) {
    if (collapsed == isCollapsed) return;
    isCollapsed = collapsed;
    const float seconds = snap ? 0 : FoldSeconds;
    if (collapseButton) Tweens::LocalRotate(*collapseButton, Vector3(0, 0, collapsed ? 90 : 0), seconds);
    // Without a LayoutElement the state and the button still change, but no height is animated.
    if (!contentContainer || !animateContainerElement) return;

    SceneObject& content = contentContainer->Object();
    const Ref<LayoutGroup> group = content.GetComponent<LayoutGroup>();
    if (collapsed) {
        if (group) group->SetEnabled(false);
        // Kept as the goal of the next unfolding. A section 240 high takes 240 as its minimum,
        // shrinks to 0 in half a second, and later grows from 0 back to 240.
        lastMinHeight = contentContainer->Size().y;
        animateContainerElement->SetMinHeight(lastMinHeight);
    } else {
        content.SetActive(true);
    }
    // A toggle in mid-animation must not leave two tweens writing the height; the new one starts
    // from the minimum height as it now stands.
    heightTween.Kill();
    heightTween = Tweens::FromTo<float>(
                      this, [this](float height) { animateContainerElement->SetMinHeight(height); },
                      animateContainerElement->MinHeight().value_or(0), collapsed ? 0 : lastMinHeight, seconds)
                      .OnComplete({this, [this, collapsed] { Settled(collapsed); }});
}

void Foldable::Settled(bool collapsed) {
    if (!contentContainer) return;
    SceneObject& content = contentContainer->Object();
    if (collapsed) {
        content.SetActive(false);
    } else if (const Ref<LayoutGroup> group = content.GetComponent<LayoutGroup>()) {
        group->SetEnabled(true);
    }
}

void PageNavigator::Describe(TypeBuilder<PageNavigator>& type) {
    type.Base<Component>().Field("pages", &PageNavigator::pages).Field("activePage", &PageNavigator::activePage);
}

void PageNavigator::OnCreated() {
    // With no activePage set, every page in the list is deactivated. The active page itself is
    // left as it is.
    for (const Ref<RectTransform>& page : pages) {
        if (page && page != activePage) page->Object().SetActive(false);
    }
}

void GestureEvents::Describe(TypeBuilder<GestureEvents>& type) {
    type.Base<Component>()
        .Field("SwipeRight", &GestureEvents::SwipeRight)
        .Field("SwipeLeft", &GestureEvents::SwipeLeft)
        .Field("SwipeUp", &GestureEvents::SwipeUp)
        .Field("SwipeDown", &GestureEvents::SwipeDown);
}

void GestureEvents::OnUpdate() {
    const Input& input = Input::Current();
    const Ref<Camera> camera = Camera::Main();
    const auto worldPoint = [&] {
        return camera ? camera->ScreenToWorldPoint(Vector3(input.PointerPosition(), 0)) : Vector3();
    };
    // The primary pointer: the mouse's left button, or the first finger.
    const auto firstFinger = [&](Touch::Phase phase) {
        return std::ranges::any_of(input.Touches(),
                                   [phase](const Touch& touch) { return touch.Finger == 0 && touch.State == phase; });
    };
    if (input.WentDown(MouseButton::Left) || firstFinger(Touch::Phase::Began)) startPosition = worldPoint();
    if (input.WentUp(MouseButton::Left) || firstFinger(Touch::Phase::Ended)) endPosition = worldPoint();
    // A zero vector stands for a point not yet taken, so this waits until both ends are known;
    // with no main camera the points taken are zero and no swipe is found.
    if (startPosition == endPosition || startPosition == Vector3() || endPosition == Vector3()) return;

    const float dx = endPosition.x - startPosition.x, dy = endPosition.y - startPosition.y;
    Log::Write(this, fmt::format("DELTAS:    {}   {}", dx, dy), LogKind::Info);
    // From (1, 1) to (5, 1.5) the move is 4 across and 0.5 up, and counts as a swipe to the right;
    // 4 across and 2 up is dropped.
    if (std::abs(dx) > SwipeReach && std::abs(dy) <= SwipeDrift) {
        const bool right = startPosition.x < endPosition.x;
        Log::Write(this, right ? "SWIPERIGHT" : "SWIPELEFT", LogKind::Info);
        (right ? SwipeRight : SwipeLeft).Invoke();
    }
    // Both points are cleared so that the next frame does not judge the same swipe again.
    startPosition = endPosition = Vector3();
}

}  // namespace Praxim
