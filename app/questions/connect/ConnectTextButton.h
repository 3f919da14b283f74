#pragma once

#include <vector>

#include "app/questions/panels/QuizButton.h"
#include "engine/core/Color.h"
#include "engine/ui/events/Handlers.h"

namespace Praxim {

class ConnectMinigameElementControl;
class Dadidede;
class Image;
class RectTransform;
class SceneObject;

/// One half of a pair of a connect question. It glides to its placeholder in its column, and a drag from it draws a
/// line that the panel judges when it is let go over a button of the other column.
class ConnectTextButton final : public QuizButton, public IPressHandler, public IHoverHandler, public IDragHandler {
public:
    enum class Sides { Left, Right };
    enum class ResolvedStates { None, Positive, Negative, NotSelected };

    static void Describe(TypeBuilder<ConnectTextButton>& type);

    void Init(Sides side, Ref<SceneObject> slot, Ref<ConnectMinigameElementControl> panel);
    /// Where a line meets it, in its parent's space: on the edge that faces the other column.
    Vector2 ConnectionPoint() const;

    void SetPositive();
    /// Shakes it red; it stays usable.
    void SetNegative();
    /// The verdict told by an icon as well as by the card's colour: right once matched, wrong while it shakes.
    bool IsMarkedRight() const { return isMarkedRight; }
    bool IsMarkedWrong() const { return isMarkedWrong; }
    void SetNotSelected(Color color);
    void SetFillColor(Color color);

    void OnPointerDown(const PointerData& pointer) override;
    void OnPointerUp(const PointerData& pointer) override;
    void OnPointerEnter(const PointerData& pointer) override;
    void OnPointerExit(const PointerData& pointer) override;
    bool WantsDrag(const PointerData&) const override { return true; }
    void OnDrag(const PointerData& pointer) override;

    Sides Side = Sides::Right;
    ResolvedStates ResolvedState = ResolvedStates::None;
    Ref<ConnectTextButton> Counterpart;
    const Ref<SceneObject>& Placeholder() const { return placeholder; }
    /// The styling root above the button, found on first use.
    const Ref<Praxim::Dadidede>& Dadidede();

private:
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnQuestionAnswerSet() override;
    void EndShake();
    bool IsUsable() const;

    Ref<RectTransform> leftConnectionPoint;
    Ref<RectTransform> rightConnectionPoint;
    std::vector<Ref<Image>> fillImages;
    bool isFollowing = false;
    float buttonMovementSpeed = 0.5f;
    Ref<SceneObject> placeholder;
    Ref<ConnectMinigameElementControl> owner;
    Ref<Praxim::Dadidede> dadidede;
    Color colorBeforeShake;
    BoolObservable isMarkedRight{this, "IsMarkedRight"};
    BoolObservable isMarkedWrong{this, "IsMarkedWrong"};
};

}  // namespace Praxim
