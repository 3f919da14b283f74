#pragma once

#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Promise.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Praxim {

class BlanksMinigameElementControl;
class BlanksTextButton;
class CanvasGroup;
class SceneObject;
class RichText;

/// The word of a pool button as it moves over a fill-in-the-blanks question, drawn above statement and pool. It flies
/// in from the side, follows the finger while dragged, glides to where it is let go, and hides where its word rests;
/// once the answer is committed, the resolution moves, colours and sizes it. The pool button owns it.
class BlanksTextButtonOverlay final : public Component {
public:
    enum class OverlayState {
        PreInit = 0,
        Sleep = 1,
        Follow = 2,
        PlacedInPlaceholder = 3,
        InPreviewOnPlaceholder = 4,
        DeepSleep = 5,
        ResolutionAnimation = 6,
    };
    using PositionProvider = Delegate<Vector3()>;

    static void Describe(TypeBuilder<BlanksTextButtonOverlay>& type);

    void Init(BlanksMinigameElementControl& owner, BlanksTextButton& button, const std::string& word);
    OverlayState CurrentOverlayState() const { return state; }
    void SetState(OverlayState value);
    /// Where the pointer is, for `Follow`.
    void SetPointer(Vector2 position) { pointer = position; }

    /// One step towards that point; true, and exactly there, once within a tenth of a unit.
    bool MoveTo(Vector2 target);
    void UpdateColor();
    void SetTextEnabled(bool enabled);
    /// To that colour in half the duration. From then on the colour is its own, whatever the style sheet says.
    Promise AnimateTextColor(Color color, float duration);
    Promise AnimateFontSize(float size, float duration);
    /// Where it stays during the resolution, read every frame; none lets it be moved by others.
    void SetResolutionAnimationTrackTarget(PositionProvider provider) { positionProvider = std::move(provider); }

    /// Of a word that belongs in a slot and is resolved there, in the statement's weight, and of one that goes back.
    float PlacedFontSize() const { return placedFontSize; }
    float ReturnedFontSize() const { return returnedFontSize; }
    void SetTextBold(bool bold);

    const Ref<RichText>& Text() const { return text; }
    std::string ToString() const override;

private:
    void OnUpdate() override;
    void ShowChip(bool lifted);
    float FontSize() const;
    void SetFontSize(float size);
    Color TextColor() const;
    void SetTextColor(Color color);

    Ref<BlanksMinigameElementControl> owner;
    Ref<BlanksTextButton> targetButton;
    Ref<RichText> text;
    /// The word's card, which lifts while dragged and goes once the answer is committed.
    Ref<SceneObject> chip;
    Ref<CanvasGroup> group;
    Tween fontTween;
    Tween colorTween;
    std::optional<Color> textScoreColor;
    float placedFontSize = 50;
    float returnedFontSize = 60;
    PositionProvider positionProvider;
    OverlayState state = OverlayState::PreInit;
    Vector2 pointer{};
    /// The side it flies in from.
    float entrySide = 1;
};

}  // namespace Praxim
