#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/scene/EngineEvent.h"
#include "engine/tween/Tweens.h"
#include "engine/world/Mesh3D.h"
#include "framework/foundation/rectangles/RectTransformData.h"
#include "framework/ui/panels/SupervisedPanelBase.h"

namespace Praxim {

class Canvas;

/// The side of the screen that a multi-state panel enters from or leaves beyond. `Closest` is the nearest to it.
enum class ScreenEdge { Closest, Left, Top, Right, Bottom };

/// A place that a multi-state panel can rest at: a stored pose, or a rectangle whose pose is read whenever it is
/// needed.
///
///     <positions><PanelPosition positionTarget="@corner" useSyncTarget="true"/></positions>
struct PanelPosition {
    /// The colours that positions take by turns, so that neighbouring ones can be told apart where they are drawn.
    static const std::array<Color, 9> DefaultColors;

    static void Describe(TypeBuilder<PanelPosition>& type);

    PanelPosition() = default;
    /// Takes a colour of the set.
    PanelPosition(RectTransform& rectTransform, bool useAsTarget);
    /// Leaves the colour clear.
    explicit PanelPosition(const RectTransformData& data) : PositionData(data) {}

    /// The target's pose as it is now, when there is a target to follow.
    RectTransformData GetRectData() const;

    static Color GetColorFromDefaultSet();
    /// Another colour of the set than the one it has.
    void SetRandomColor();

    bool UseSyncTarget = false;
    RectTransformData PositionData;
    Ref<RectTransform> PositionTarget;
    Color HandleColor = Color::Clear();
};

/// What an arc tween bends towards.
struct ArcOptions {
    void Reset() { ControlPoint = {}; }

    Vector3 ControlPoint{};
};

/// Tweens a vector along the quadratic Bezier curve from its start through `ControlPoint` to its end. The curve ends
/// where it ends, so an ease that overshoots stops at the end.
class ArcedMovePlugin {
public:
    static Vector3 GetPoint(Vector3 start, Vector3 control, Vector3 end, float t);

    template <DelegateOwner O, class G, class S>
    Tween Arc(const O& owner, G getter, S setter, Vector3 end, float duration, ArcOptions options) const {
        return Tweens::To(
            owner, std::move(getter), std::move(setter), end, duration,
            [options](Vector3 from, Vector3 to, float t) { return GetPoint(from, options.ControlPoint, to, t); });
    }
};

/// A panel that rests at one of several positions. It enters from a screen edge to a position, leaves beyond an edge,
/// and moves from position to position in a straight line or along an arc, taking each position's size, rotation,
/// pivot and scale on the way. The registry shows it at `hiddenFromIndex`; code that holds it can choose.
///
/// Asked for what is done, it calls back at once. A transition that another one cuts short never calls back.
class MultiStatePanel final : public SupervisedPanelBase {
public:
    static void Describe(TypeBuilder<MultiStatePanel>& type);

    MultiStatePanel();

    void Init() override;
    void Show(Action onComplete = nullptr, PanelTiming timing = {}) override;
    void Hide(Action onComplete = nullptr, PanelTiming timing = {}) override;
    using SupervisedPanelBase::HideDelayed;
    using SupervisedPanelBase::ShowDelayed;

    // These throw `ArgumentOutOfRangeException` for an index outside the positions, before anything changes.
    void Show(int positionIndex) { Show(positionIndex, defaultShowEdge); }
    void Show(int positionIndex, ScreenEdge fromEdge, Action onComplete = nullptr, PanelTiming timing = {});
    void Hide(ScreenEdge beyondEdge, Action onComplete = nullptr, PanelTiming timing = {});
    /// From hidden, it shows the panel there.
    void Move(int positionIndex, Action onComplete = nullptr, PanelTiming timing = {});
    /// The delays are in scaled time, and cannot be called off.
    void ShowDelayed(float delaySeconds, int positionIndex, ScreenEdge fromEdge, Action onComplete = nullptr,
                     PanelTiming timing = {});
    void HideDelayed(float delaySeconds, ScreenEdge beyondEdge, Action onComplete = nullptr, PanelTiming timing = {});
    void MoveDelayed(float delaySeconds, int positionIndex, Action onComplete = nullptr, PanelTiming timing = {});

    /// After the last it goes to the first, or hides; before the first, to the last. A move under way counts as done.
    void NextPosition(Action onComplete = nullptr, bool hideAfterLastPosition = false, bool skipAnimation = false);
    void PreviousPosition(Action onComplete = nullptr, bool hideAfterFirstPosition = false, bool skipAnimation = false);
    /// Takes a position's pose at once.
    void SyncToPosition(int positionIndex);

    std::vector<PanelPosition>& Positions() { return positions; }
    /// −1 while hidden. During a move it is still where the move began.
    int CurrentPosition() const { return currentPosition; }
    /// Where the last show or move went; −1 from the start of a hide.
    int MovingToPosition() const { return movingToPosition; }
    bool IsAnimating() const { return isAnimating; }

    /// Raised with where it came from and where it goes, −1 being hidden.
    EngineEvent<int, int>& MoveStart() { return moveStart; }
    EngineEvent<int, int>& MoveComplete() { return moveComplete; }

    /// Its parent's rectangle, or null at the top.
    RectTransform* ParentRectTransform() const;
    /// The nearest enclosing one, inactive ones too, kept once found.
    Ref<Praxim::Canvas> Canvas() const;
    /// The panel's rectangle in the world, flat.
    Bounds GetBounds() const;
    /// A world position from which the panel is just out of sight beyond that edge of the screen.
    Vector3 GetWorldPositionBeyondScreenEdge(ScreenEdge edge, float margin) const;
    /// Where an arc to `end` bends: it leaves sideways and arrives rising, or leaves falling and arrives sideways.
    Vector3 GetBezierControlPoint(Vector3 end) const;

    bool UseMaterialEasing = true;
    Easing ShowEasing = Easing::OutQuad, HideEasing = Easing::InQuad, MoveEasing = Easing::InOutQuad;
    MaterialEasing ShowMaterialEasing = MaterialEasing::Deceleration, HideMaterialEasing = MaterialEasing::Sharp,
                   MoveMaterialEasing = MaterialEasing::Standard;
    ScreenEdge DefaultShowEdge() const { return defaultShowEdge; }
    void SetDefaultShowEdge(ScreenEdge edge) { defaultShowEdge = edge; }
    ScreenEdge DefaultHideEdge() const { return defaultHideEdge; }
    void SetDefaultHideEdge(ScreenEdge edge) { defaultHideEdge = edge; }
    /// Shows and hides then only fade, and without a fade they take no time.
    bool DisableMoveOnShowAndHide = false;
    bool ArcingMoves = false;

private:
    enum class Kind { Show, Hide, Move };

    void OnLateUpdate() override;

    void CheckIndex(int positionIndex) const;
    const RectTransform& GetPositionParent(int positionIndex) const;
    void ApplyAnchors(int positionIndex, const RectTransformData& data);
    Rect Screen() const;
    AnyEasing EasingOf(Kind kind) const;
    void StartFade(bool showing, float duration, bool completes, Action onComplete);
    /// Gives each the show or move ease and starts them all together.
    void SetEasingsAndAddToMoveSequence(const Sequence& sequence, const std::vector<Tween>& tweens, bool isShow) const;

    void ShowImpl(int index, ScreenEdge fromEdge, Action onComplete, PanelTiming timing);
    void HideImpl(ScreenEdge beyondEdge, Action onComplete, PanelTiming timing);
    void MoveImpl(int index, Action onComplete, PanelTiming timing);
    /// What every transition's end has in common: the sequence goes and the panel takes input again.
    void EndTransition();
    void OnShowComplete(const Action& onComplete);
    void OnHideComplete(const Action& onComplete);
    void OnMoveComplete(const Action& onComplete);

    /// Shared by every arc tween.
    static const ArcedMovePlugin ArcedMove;

    std::vector<PanelPosition> positions;
    ScreenEdge defaultShowEdge = ScreenEdge::Closest, defaultHideEdge = ScreenEdge::Closest;
    int startShowIndex = 0;
    int hiddenFromIndex = 0;
    int currentPosition = -1;
    int movingToPosition = 0;
    bool isAnimating = false;
    mutable Ref<Praxim::Canvas> canvas;
    Sequence sequence;
    Tween fadeTween;
    RectTransformData followed;
    EngineEvent<int, int> moveStart, moveComplete;
};

}  // namespace Praxim
