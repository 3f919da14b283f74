#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/scene/EngineEvent.h"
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
    static void Describe(TypeBuilder<PanelPosition>& type);

    PanelPosition() = default;
    PanelPosition(RectTransform& rectTransform, bool useAsTarget);
    explicit PanelPosition(const RectTransformData& data) : PositionData(data) {}

    RectTransformData GetRectData() const;

    bool UseSyncTarget = false;
    RectTransformData PositionData;
    Ref<RectTransform> PositionTarget;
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

    /// A world position from which the panel is just out of sight beyond that edge of the screen.
    Vector3 GetWorldPositionBeyondScreenEdge(ScreenEdge edge, float margin) const;
    /// Where an arc to `end` bends: it leaves sideways and arrives rising, or leaves falling and arrives sideways.
    Vector3 GetBezierControlPoint(Vector3 end) const;

    bool UseMaterialEasing = true;
    Easing ShowEasing = Easing::OutQuad, HideEasing = Easing::InQuad, MoveEasing = Easing::InOutQuad;
    MaterialEasing ShowMaterialEasing = MaterialEasing::Deceleration, HideMaterialEasing = MaterialEasing::Sharp,
                   MoveMaterialEasing = MaterialEasing::Standard;
    ScreenEdge DefaultShowEdge() const { return defaultShowEdge; }
    ScreenEdge DefaultHideEdge() const { return defaultHideEdge; }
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

    void ShowImpl(int index, ScreenEdge fromEdge, Action onComplete, PanelTiming timing);
    void HideImpl(ScreenEdge beyondEdge, Action onComplete, PanelTiming timing);
    void MoveImpl(int index, Action onComplete, PanelTiming timing);
    /// What every transition's end has in common: the sequence goes and the panel takes input again.
    void EndTransition();
    void OnShowComplete(const Action& onComplete);
    void OnHideComplete(const Action& onComplete);
    void OnMoveComplete(const Action& onComplete);

    std::vector<PanelPosition> positions;
    ScreenEdge defaultShowEdge = ScreenEdge::Closest, defaultHideEdge = ScreenEdge::Closest;
    int startShowIndex = 0;
    int hiddenFromIndex = 0;
    int currentPosition = -1;
    int movingToPosition = 0;
    bool isAnimating = false;
    Sequence sequence;
    Tween fadeTween;
    RectTransformData followed;
    EngineEvent<int, int> moveStart, moveComplete;
};

}  // namespace Praxim
