#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/questions/connect/ConnectTextButton.h"
#include "app/questions/panels/QuestionPanel.h"
#include "framework/events/binding/Observable.h"

namespace Praxim {

class BezierStroke;
class RectTransform;
class SceneObject;
struct ConnectMinigameElement;

/// A connect question: the halves of its pairs in two shuffled columns. The learner drags a line from a button of one
/// column to one of the other; each such drag is an attempt, and there are as many as pairs. Matched buttons move to
/// the tops of their columns, joined by a line; at the end the pairs left over are joined in a neutral colour.
///
/// Every correct match adds its time bonus to a running total, and each correct attempt is awarded the total so far.
class ConnectMinigameElementControl final : public QuestionPanel {
public:
    static constexpr float HandleOffsetX = 200;

    static void Describe(TypeBuilder<ConnectMinigameElementControl>& type);

    void BeginShowMinigame() override;
    std::string GetWikiWords() const override;

    /// Called by the buttons.
    void Select(ConnectTextButton& button);
    void Attach(ConnectTextButton& button);
    void Detach();
    void Deselect(const PointerData& pointer);
    /// Where the pointer of the drag is, in screen pixels.
    void Point(Vector2 screen) { pointerPosition = screen; }

    ScoringDefinition GetScoringDefinition(const ConnectTextButton& button, bool correct) const;

    const std::string& QuestionText() const { return questionText; }
    const std::string& CounterText() const { return counterText; }
    /// Shown for a while in the counter's place after a button was tapped rather than dragged from.
    bool ShowDragHint() const { return showDragHint; }
    bool HasSelection() const { return static_cast<bool>(selectedButton); }
    int Attempts() const;
    bool IsCompleted() const { return selections >= Attempts(); }
    bool IsAttached() const { return isAttached; }
    int Selections() const { return selections; }
    int NumCorrects() const { return numCorrects; }
    int AccumulatedTimeBonus() const { return accumulatedTimeBonus; }
    float ButtonMovementSpeed() const { return buttonMovementSpeed; }
    const std::vector<Ref<ConnectTextButton>>& ConnectTextButtons() const { return connectTextButtons; }
    const std::shared_ptr<const ConnectMinigameElement>& Element() const { return element; }

private:
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnMinigameSet() override;
    void CreateButtons();
    Ref<ConnectTextButton> CreateButton(ConnectTextButton::Sides side, const std::string& resourceId,
                                        const MediaElement& half);
    void UpdateCounter();
    void Reword() override { UpdateCounter(); }
    void SetHandles(BezierStroke& stroke, ConnectTextButton::Sides side);
    void Resolve();
    void Report(ConnectTextButton& button, bool correct);
    void ShowUnmatchedPairs();
    void CreateSolutionLine(ConnectTextButton& a, ConnectTextButton& b, Color color);
    Vector2 ToOverlay(Vector2 screen) const;

    std::vector<Ref<ConnectTextButton>> connectTextButtons;
    Vector2 fromVector2{};
    Vector2 lerpVector2{};
    Vector2 toVector2{};
    Vector2 pointerPosition{};
    int accumulatedTimeBonus = 0;
    int numCorrects = 0;
    Ref<ConnectTextButton> attachedButton;
    Ref<BezierStroke> bezierStrokeFill;
    Ref<BezierStroke> bezierLineStroke;
    float buttonMovementSpeed = 0.5f;
    Ref<SceneObject> buttonTemplate;
    Ref<RectTransform> interactionPoint;
    float interactionPointFollowSpeed = 0.5f;
    Ref<RectTransform> lineParent;
    Ref<SceneObject> lineTemplate;
    Ref<RectTransform> leftColumn;
    Ref<RectTransform> overlayParent;
    Ref<RectTransform> rightColumn;
    Ref<ConnectTextButton> selectedButton;
    std::shared_ptr<const ConnectMinigameElement> element;
    bool isAttached = false;
    Color notSelectedColor = Color(0.6f, 0.6f, 0.6f, 1);
    int selections = 0;
    std::vector<std::string> correctList;
    StringObservable questionText{this, "QuestionText"};
    StringObservable counterText{this, "CounterText"};
    BoolObservable showDragHint{this, "ShowDragHint"};
    /// The game's seconds until which the drag hint shows.
    double dragHintUntil = 0;
};

}  // namespace Praxim
