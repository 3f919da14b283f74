/*
 * Moves a panel between resting positions and on and off a screen edge, with an optional fade.
 * Shows, hides and moves, delayed ones included, end in ShowImpl, HideImpl or MoveImpl, which set
 * movingToPosition, raise the start events, then apply the pose at once or build a sequence. The
 * matching completion method clears the sequence, updates currentPosition and raises the
 * completion events before the caller's callback. Between transitions a late update keeps the
 * panel on a target that moves.
 */
#include "framework/ui/panels/MultiStatePanel.h"

#include <limits>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/Canvas.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/ui/panels/PanelPose.h"

namespace Praxim {
namespace {

constexpr float EdgeMargin = 10;

}  // namespace

const std::array<Color, 9> PanelPosition::DefaultColors{
    Color::FromBytes(51, 34, 136),   Color::FromBytes(136, 204, 238), Color::FromBytes(68, 170, 153),
    Color::FromBytes(17, 119, 51),   Color::FromBytes(153, 153, 51),  Color::FromBytes(221, 204, 119),
    Color::FromBytes(204, 102, 119), Color::FromBytes(136, 34, 85),   Color::FromBytes(170, 68, 153)};

const ArcedMovePlugin MultiStatePanel::ArcedMove;

// The clamp also holds an ease that dips below 0 at the start. At t = 0.5 the weights are 0.25,
// 0.5 and 0.25, so a start of 0 with control and end at 100 gives 75.
Vector3 ArcedMovePlugin::GetPoint(Vector3 start, Vector3 control, Vector3 end, float t) {
    t = Clamp01(t);
    return (1 - t) * (1 - t) * start + 2 * t * (1 - t) * control + t * t * end;
}

void PanelPosition::Describe(TypeBuilder<PanelPosition>& type) {
    type.Field("useSyncTarget", &PanelPosition::UseSyncTarget)
        .Field("positionData", &PanelPosition::PositionData)
        .Field("positionTarget", &PanelPosition::PositionTarget)
        .Field("handleColor", &PanelPosition::HandleColor);
}

Color PanelPosition::GetColorFromDefaultSet() {
    return DefaultColors[Engine::Current().State<Random>().Range(0, int(DefaultColors.size()))];
}

// Draws until the colour differs from the present one, which works because the set holds nine
// distinct colours. With a set of one, the loop would not end once that colour was taken.
void PanelPosition::SetRandomColor() {
    Color color;
    do color = GetColorFromDefaultSet();
    while (color == HandleColor);
    HandleColor = color;
}

PanelPosition::PanelPosition(RectTransform& rectTransform, bool useAsTarget)
    : UseSyncTarget(useAsTarget), HandleColor(GetColorFromDefaultSet()) {
    if (useAsTarget) {
        PositionTarget = &rectTransform;
    } else {
        PositionData = RectTransformData::Create(rectTransform);
    }
}

RectTransformData PanelPosition::GetRectData() const {
    return UseSyncTarget && PositionTarget ? RectTransformData::Create(*PositionTarget) : PositionData;
}

void MultiStatePanel::Describe(TypeBuilder<MultiStatePanel>& type) {
    using Self = MultiStatePanel;
    type.Base<SupervisedPanelBase>()
        .Field("useMaterialEasing", &Self::UseMaterialEasing)
        .Field("showEasing", &Self::ShowEasing)
        .Field("hideEasing", &Self::HideEasing)
        .Field("moveEasing", &Self::MoveEasing)
        .Field("showMaterialEasing", &Self::ShowMaterialEasing)
        .Field("hideMaterialEasing", &Self::HideMaterialEasing)
        .Field("moveMaterialEasing", &Self::MoveMaterialEasing)
        .Field("positions", &Self::positions)
        .Field("defaultShowEdge", &Self::defaultShowEdge)
        .Field("defaultHideEdge", &Self::defaultHideEdge)
        .Field("disableMoveOnShowAndHide", &Self::DisableMoveOnShowAndHide)
        .Field("startShowIndex", &Self::startShowIndex)
        .Field("arcingMoves", &Self::ArcingMoves)
        .Field("hiddenFromIndex", &Self::hiddenFromIndex)
        .Field("moveStart", &Self::moveStart)
        .Field("moveComplete", &Self::moveComplete)
        .Method("NextPosition", [](Self& self) { self.NextPosition(); })
        .Method("PreviousPosition", [](Self& self) { self.PreviousPosition(); })
        .Method("MoveTo", [](Self& self, int positionIndex) { self.Move(positionIndex); })
        .Method("SyncToPosition", &Self::SyncToPosition);
}

MultiStatePanel::MultiStatePanel() {
    SetDebugFilter(DebugLevel::Info);
}

void MultiStatePanel::CheckIndex(int positionIndex) const {
    // With no positions every index throws, 0 included. ShowImpl, MoveImpl and SyncToPosition call
    // this before they touch the panel.
    if (positionIndex < 0 || positionIndex >= std::ssize(positions)) {
        throw ArgumentOutOfRangeException("positionIndex");
    }
}

const RectTransform& MultiStatePanel::GetPositionParent(int positionIndex) const {
    CheckIndex(positionIndex);
    const Ref<RectTransform>& target = positions[positionIndex].PositionTarget;
    // Anchors are fractions of a parent's rectangle, so a target's pose is expressed in the
    // target's parent. Without a target, or with one that has no parent, the panel's own parent is
    // the frame.
    if (target && target->Object().ParentOrNull()) return target->Object().ParentOrNull()->GetRectTransform();
    return Require(ParentRectTransform());
}

RectTransform* MultiStatePanel::ParentRectTransform() const {
    const auto parent = Object().ParentOrNull();
    return parent ? &parent->GetRectTransform() : nullptr;
}

Ref<Canvas> MultiStatePanel::Canvas() const {
    if (!canvas) canvas = GetComponentInParent<Praxim::Canvas>(Inactive::Include);
    return canvas;
}

Bounds MultiStatePanel::GetBounds() const {
    // The seeds are inverted so that the first corner replaces both. lowest() is the most negative
    // float; min() is the smallest positive one and would be wrong for a panel wholly at negative
    // coordinates.
    Vector2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
    for (const Vector3& corner : GetRectTransform().WorldCorners()) {
        min = glm::min(min, Vector2(corner));
        max = glm::max(max, Vector2(corner));
    }
    return {Vector3((min + max) / 2.0f, 0), Vector3((max - min) / 2.0f, 0)};
}

void MultiStatePanel::ApplyAnchors(int positionIndex, const RectTransformData& data) {
    // Has to come before a pose is applied or an anchored position is tweened, since the same
    // anchored position means another place under other anchors.
    const auto [min, max] = data.TransformAnchors(GetPositionParent(positionIndex), Require(ParentRectTransform()));
    RectTransformExtensions::SetAnchorsWithoutMoving(GetRectTransform(), min, max, true);
}

void MultiStatePanel::SyncToPosition(int positionIndex) {
    CheckIndex(positionIndex);
    const RectTransformData data = positions[positionIndex].GetRectData();
    ApplyAnchors(positionIndex, data);
    RectTransformData::Apply(data, GetRectTransform(), false);
}

Rect MultiStatePanel::Screen() const {
    const Ref<Praxim::Canvas> canvas = Canvas();
    if (!canvas) return {};
    return canvas->RootCanvas()->GetRectTransform().WorldRect();
}

Vector3 MultiStatePanel::GetWorldPositionBeyondScreenEdge(ScreenEdge edge, float margin) const {
    const Rect screen = Screen();
    const Vector3 at = GetTransform().Position();
    if (edge == ScreenEdge::Closest) {
        // Distances run to the middle of each edge. On a 1920 by 1080 screen from the origin, a
        // panel at (300, 1000) is about 549 from the left middle and 665 from the top middle, so
        // Left wins. Ties fall through the strict comparisons: at the exact centre left and right
        // are 960, top and bottom 540, and Top is chosen.
        const Vector2 p(at);
        const float left = glm::distance(p, {screen.x, screen.Center().y});
        const float top = glm::distance(p, {screen.Center().x, screen.Max().y});
        const float right = glm::distance(p, {screen.Max().x, screen.Center().y});
        const float bottom = glm::distance(p, {screen.Center().x, screen.y});
        edge = left < top && left < right && left < bottom ? ScreenEdge::Left
               : right < top && right < bottom             ? ScreenEdge::Right
               : bottom < top                              ? ScreenEdge::Bottom
                                                           : ScreenEdge::Top;
    }
    const Ref<Praxim::Canvas> canvas = Canvas();
    const float scaled = margin * (canvas ? canvas->ScaleFactor() : 1);
    // Measuring from the panel's far side makes the result independent of its pivot. With the
    // screen's left at 0, a panel at x = 100 spanning 50 to 150 and a scaled margin of 20, Left
    // gives 100 - 150 - 20 = -70, which puts the right side at -20.
    const Bounds bounds = GetBounds();
    switch (edge) {
        case ScreenEdge::Left: return {at.x - (bounds.Max().x - screen.x) - scaled, at.y, at.z};
        case ScreenEdge::Top: return {at.x, at.y + (screen.Max().y - bounds.Min().y) + scaled, at.z};
        case ScreenEdge::Right: return {at.x + (screen.Max().x - bounds.Min().x) + scaled, at.y, at.z};
        case ScreenEdge::Bottom: return {at.x, at.y - (bounds.Max().y - screen.y) - scaled, at.z};
        default: throw ArgumentOutOfRangeException(fmt::format("edge {}", static_cast<int>(edge)));
    }
}

Vector3 MultiStatePanel::GetBezierControlPoint(Vector3 end) const {
    const Vector3 start = GetTransform().Position();
    const float z = (start.z + end.z) / 2;
    // From (0, 0) to (100, 50) the control point is (100, 0), and the curve's middle is (75,
    // 12.5). For a level move the control point falls on the start, so the path is straight.
    return end.y > start.y ? Vector3(end.x, start.y, z) : Vector3(start.x, end.y, z);
}

AnyEasing MultiStatePanel::EasingOf(Kind kind) const {
    switch (kind) {
        case Kind::Show: return UseMaterialEasing ? AnyEasing(ShowMaterialEasing) : AnyEasing(ShowEasing);
        case Kind::Hide: return UseMaterialEasing ? AnyEasing(HideMaterialEasing) : AnyEasing(HideEasing);
        default: return UseMaterialEasing ? AnyEasing(MoveMaterialEasing) : AnyEasing(MoveEasing);
    }
}

void MultiStatePanel::Init() {
    LogMethod("Init");
    canvas = nullptr;
    Canvas();
    if (DeactivateOnHide()) {
        Object().SetActive(false);
    } else {
        GetTransform().SetPosition(GetWorldPositionBeyondScreenEdge(defaultShowEdge, EdgeMargin));
    }
    SkipFade(false);
    // An out-of-range start index is pulled in: with three positions, 5 becomes 2. The emptiness
    // test is needed because std::clamp requires an upper bound no lower than the lower one, and
    // an empty list would give -1.
    if (ShowOnStart() && !positions.empty()) hiddenFromIndex = std::clamp(startShowIndex, 0, int(positions.size()) - 1);
    currentPosition = -1;
    UpdateTransitionState(TransitionState::Hidden);
}

void MultiStatePanel::Show(Action onComplete, PanelTiming timing) {
    Show(hiddenFromIndex, defaultShowEdge, std::move(onComplete), timing);
}

void MultiStatePanel::Hide(Action onComplete, PanelTiming timing) {
    Hide(defaultHideEdge, std::move(onComplete), timing);
}

void MultiStatePanel::Show(int positionIndex, ScreenEdge fromEdge, Action onComplete, PanelTiming timing) {
    LogMethod("Show");
    ShowImpl(positionIndex, fromEdge, std::move(onComplete), timing);
}

void MultiStatePanel::Hide(ScreenEdge beyondEdge, Action onComplete, PanelTiming timing) {
    LogMethod("Hide");
    HideImpl(beyondEdge, std::move(onComplete), timing);
}

void MultiStatePanel::Move(int positionIndex, Action onComplete, PanelTiming timing) {
    LogMethod("Move");
    MoveImpl(positionIndex, std::move(onComplete), timing);
}

void MultiStatePanel::ShowDelayed(float delaySeconds, int positionIndex, ScreenEdge fromEdge, Action onComplete,
                                  PanelTiming timing) {
    LogMethod("ShowDelayed");
    // Captured by value, as the callback and timing must outlive this call. The index is checked
    // only when the delay runs out, against the positions held then.
    Execute::Delayed(delaySeconds, {this, [=, this] { Show(positionIndex, fromEdge, onComplete, timing); }});
}

void MultiStatePanel::HideDelayed(float delaySeconds, ScreenEdge beyondEdge, Action onComplete, PanelTiming timing) {
    LogMethod("HideDelayed");
    Execute::Delayed(delaySeconds, {this, [=, this] { Hide(beyondEdge, onComplete, timing); }});
}

void MultiStatePanel::MoveDelayed(float delaySeconds, int positionIndex, Action onComplete, PanelTiming timing) {
    LogMethod("MoveDelayed");
    Execute::Delayed(delaySeconds, {this, [=, this] { Move(positionIndex, onComplete, timing); }});
}

void MultiStatePanel::NextPosition(Action onComplete, bool hideAfterLastPosition, bool skipAnimation) {
    LogMethod("NextPosition");
    // A move from 0 to 1 still under way counts as arrived, so this one goes to 2. During a hide
    // movingToPosition is -1 and is not taken over. From hidden, currentPosition is -1, so the
    // panel is shown at 0.
    if (isAnimating && movingToPosition != -1) currentPosition = movingToPosition;
    const int next = currentPosition + 1;
    if (next < std::ssize(positions)) return Move(next, std::move(onComplete), skipAnimation);
    if (hideAfterLastPosition) return Hide(defaultHideEdge, std::move(onComplete), skipAnimation);
    Move(0, std::move(onComplete), skipAnimation);
}

void MultiStatePanel::PreviousPosition(Action onComplete, bool hideAfterFirstPosition, bool skipAnimation) {
    LogMethod("PreviousPosition");
    if (isAnimating && movingToPosition != -1) currentPosition = movingToPosition;
    // From hidden this is -2, which wraps to the last position just as a step back from the first
    // does.
    const int previous = currentPosition - 1;
    if (previous >= 0) return Move(previous, std::move(onComplete), skipAnimation);
    if (hideAfterFirstPosition) return Hide(defaultHideEdge, std::move(onComplete), skipAnimation);
    Move(int(positions.size()) - 1, std::move(onComplete), skipAnimation);
}

// The completes flag says who ends the transition. A fade on its own passes true and finishes it;
// one that accompanies a movement passes false and leaves that to the sequence, so completion does
// not run twice.
void MultiStatePanel::StartFade(bool showing, float duration, bool completes, Action onComplete) {
    fadeTween.Kill();
    fadeTween = NewFade(showing, duration, EasingOf(showing ? Kind::Show : Kind::Hide));
    if (!fadeTween) {
        // Nothing moves and nothing fades, so there is nothing to wait for.
        if (completes) showing ? OnShowComplete(onComplete) : OnHideComplete(onComplete);
        return;
    }
    fadeTween.OnComplete({this, [=, this] {
                              // Cleared before completion runs, because a callback that starts
                              // another transition stores its new fade here, and a later reset
                              // would lose it.
                              fadeTween = nullptr;
                              if (completes) showing ? OnShowComplete(onComplete) : OnHideComplete(onComplete);
                          }});
}

void MultiStatePanel::ShowImpl(int index, ScreenEdge fromEdge, Action onComplete, PanelTiming timing) {
    CheckIndex(index);
    // A panel already shown or being shown keeps its position even when index names another;
    // changing position is left to Move.
    if (IsShownOrInShowTransision()) {
        if (onComplete) onComplete();
        return;
    }
    float duration = timing.Duration.value_or(TransitionDuration());
    const bool wasHiding = State() == TransitionState::HideTransition;
    if (wasHiding) {
        LogReversal();
        // Reversing a hide takes off the time it has run: with a duration of 0.5 s and a hide 0.2
        // s in, the show gets 0.3 s. The old sequence has to stop, or both would drive the same
        // transform.
        if (const Sequence hiding = std::exchange(sequence, {})) {
            duration -= hiding.Elapsed();
            hiding.Kill();
        }
    }
    movingToPosition = index;
    UpdateTransitionState(TransitionState::ShowTransition);
    moveStart.Invoke(-1, index);
    Events().OnShowStart.Invoke();
    Object().SetActive(true);

    const RectTransformData data = positions[index].GetRectData();
    ApplyAnchors(index, data);
    if (timing.SkipAnimation) {
        RectTransformData::Apply(data, GetRectTransform(), false);
        SkipFade(true);
        return OnShowComplete(onComplete);
    }

    isAnimating = true;
    ShieldCanvasGroup();
    // A fresh show takes the whole pose before it jumps off screen, since the distance to go
    // depends on the size just applied. A reversed hide starts from where the panel is.
    if (!wasHiding) {
        RectTransformData::Apply(data, GetRectTransform(), false);
        if (!DisableMoveOnShowAndHide) {
            GetTransform().SetPosition(GetWorldPositionBeyondScreenEdge(fromEdge, EdgeMargin));
        }
    }
    // A given duration can be shorter than the hide's elapsed time: 0.1 s less 0.2 s becomes 0.
    duration = std::max(duration, 0.0f);
    if (DisableMoveOnShowAndHide) return StartFade(true, duration, true, onComplete);
    StartFade(true, duration, false, nullptr);
    sequence = NewSequence();
    sequence.OnComplete({this, [=, this] { OnShowComplete(onComplete); }});
    RectTransform& rect = GetRectTransform();
    std::vector<Tween> tweens{PanelPose::PositionTween(rect, data, duration)};
    // The hide may have cut a move short with size, rotation, pivot or scale halfway, or index may
    // name another position than the one left, so the shape is tweened too.
    if (wasHiding) std::ranges::copy(PanelPose::ShapeTweens(rect, data, duration), std::back_inserter(tweens));
    SetEasingsAndAddToMoveSequence(sequence, tweens, true);
}

void MultiStatePanel::HideImpl(ScreenEdge beyondEdge, Action onComplete, PanelTiming timing) {
    if (!IsShownOrInShowTransision()) {
        if (onComplete) onComplete();
        return;
    }
    // Read before it is overwritten below. A hide in the middle of a move from 0 to 1 keeps 1, so
    // the next plain show goes where the move was heading.
    hiddenFromIndex = std::max(movingToPosition, 0);
    movingToPosition = -1;
    UpdateTransitionState(TransitionState::HideTransition);
    moveStart.Invoke(currentPosition, -1);
    Events().OnHideStart.Invoke();
    if (!DisableMoveOnShowAndHide) std::exchange(sequence, {}).Kill();

    if (timing.SkipAnimation) {
        if (!DisableMoveOnShowAndHide) {
            GetTransform().SetPosition(GetWorldPositionBeyondScreenEdge(beyondEdge, EdgeMargin));
        }
        SkipFade(false);
        return OnHideComplete(onComplete);
    }

    isAnimating = true;
    ShutCanvasGroup();
    const float duration = timing.Duration.value_or(TransitionDuration());
    const Vector3 destination = GetWorldPositionBeyondScreenEdge(beyondEdge, EdgeMargin);
    if (DisableMoveOnShowAndHide) return StartFade(false, duration, true, onComplete);
    StartFade(false, duration, false, nullptr);
    sequence = NewSequence();
    sequence.OnComplete({this, [=, this] { OnHideComplete(onComplete); }});
    sequence.Join(WithEasing(Tweens::Move(GetTransform(), destination, duration), EasingOf(Kind::Hide)));
}

void MultiStatePanel::MoveImpl(int index, Action onComplete, PanelTiming timing) {
    CheckIndex(index);
    // A hidden panel has no resting place to move from, and one that is hiding is turned back, so
    // both go through a show.
    if (State() == TransitionState::Hidden || State() == TransitionState::HideTransition) {
        return ShowImpl(index, defaultShowEdge, std::move(onComplete), timing.SkipAnimation);
    }
    // A move under way leaves the panel between its origin and its target, and a move back must bring it back.
    const bool underWay = isAnimating && movingToPosition != index;
    // While moving from 0 to 1, Move(0) turns back, and Move(1) starts a new move to 1 from the
    // present place, dropping the earlier callback.
    if (index == currentPosition && !underWay) {
        LogInfo(fmt::format("Ignoring move, panel is already at position {}.", index));
        if (onComplete) onComplete();
        return;
    }
    // The old tweens have to stop before the anchors change, or they would go on writing anchored
    // positions meant for the old ones.
    std::exchange(sequence, {}).Kill();
    movingToPosition = index;
    moveStart.Invoke(currentPosition, index);

    const RectTransformData data = positions[index].GetRectData();
    ApplyAnchors(index, data);
    if (timing.SkipAnimation) {
        RectTransformData::Apply(data, GetRectTransform(), false);
        return OnMoveComplete(onComplete);
    }

    isAnimating = true;
    const float duration = timing.Duration.value_or(TransitionDuration());
    sequence = NewSequence();
    sequence.OnComplete({this, [=, this] { OnMoveComplete(onComplete); }});
    RectTransform& rect = GetRectTransform();
    std::vector<Tween> tweens;
    if (ArcingMoves) {
        // The arc runs in world space, unlike the straight tween in anchored coordinates, so the
        // end is converted through the position's own parent.
        const Vector3 end = data.GetWorldPosition(GetPositionParent(index));
        tweens.push_back(ArcedMove.Arc(
            this, [this] { return GetTransform().Position(); }, [this](Vector3 at) { GetTransform().SetPosition(at); },
            end, duration, {.ControlPoint = GetBezierControlPoint(end)}));
    } else {
        tweens.push_back(PanelPose::PositionTween(rect, data, duration));
    }
    std::ranges::copy(PanelPose::ShapeTweens(rect, data, duration), std::back_inserter(tweens));
    SetEasingsAndAddToMoveSequence(sequence, tweens, false);
}

void MultiStatePanel::SetEasingsAndAddToMoveSequence(const Sequence& sequence, const std::vector<Tween>& tweens,
                                                     bool isShow) const {
    const AnyEasing easing = EasingOf(isShow ? Kind::Show : Kind::Move);
    for (const Tween& tween : tweens) sequence.Join(WithEasing(tween, easing).SetUnscaledTime(IgnoreTimeScale()));
}

void MultiStatePanel::EndTransition() {
    // Runs before the completion events and callback, so that one of them can start a new
    // transition without having its sequence or isAnimating wiped here.
    sequence = nullptr;
    isAnimating = false;
    ResetCanvasGroup();
}

void MultiStatePanel::OnShowComplete(const Action& onComplete) {
    LogMethod("OnShowComplete");
    EndTransition();
    currentPosition = movingToPosition;
    UpdateTransitionState(TransitionState::Shown);
    moveComplete.Invoke(-1, movingToPosition);
    Events().OnShowComplete.Invoke();
    if (onComplete) onComplete();
}

void MultiStatePanel::OnHideComplete(const Action& onComplete) {
    LogMethod("OnHideComplete");
    const int from = currentPosition;
    EndTransition();
    currentPosition = -1;
    if (DeactivateOnHide()) Object().SetActive(false);
    UpdateTransitionState(TransitionState::Hidden);
    moveComplete.Invoke(from, -1);
    Events().OnHideComplete.Invoke();
    if (onComplete) onComplete();
}

void MultiStatePanel::OnMoveComplete(const Action& onComplete) {
    LogMethod("OnMoveComplete");
    const int from = currentPosition;
    EndTransition();
    currentPosition = movingToPosition;
    // The move may have replaced a show before it finished, in which case the state is still
    // ShowTransition and is settled here.
    UpdateTransitionState(TransitionState::Shown);
    moveComplete.Invoke(from, movingToPosition);
    if (onComplete) onComplete();
}

void MultiStatePanel::OnLateUpdate() {
    // Positions can be removed through Positions(): with two left, a resting index of 4 becomes 1,
    // and with none left it becomes -1 and nothing is followed.
    currentPosition = std::min(currentPosition, int(positions.size()) - 1);
    if (currentPosition < 0 || isAnimating) return;
    const PanelPosition& resting = positions[currentPosition];
    if (!resting.UseSyncTarget || !resting.PositionTarget) return;
    // Only a change of the target's pose is followed, so that a panel at rest costs no layout.
    if (RectTransformData pose = resting.GetRectData(); pose != followed) {
        followed = std::move(pose);
        SyncToPosition(currentPosition);
    }
}

}  // namespace Praxim
