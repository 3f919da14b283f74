#pragma once

#include <string>

#include "app/questions/panels/QuizButton.h"
#include "engine/core/Math.h"
#include "engine/ui/events/Handlers.h"

namespace Praxim {

class BlanksMinigameElementControl;
class BlanksPlaceholder;
class BlanksTextButton;
class RichText;
class SceneObject;

/// The word that moves over a fill-in-the-blanks question while the learner drags it, drawn above statement and
/// pool. It follows the finger, growing a little, and is hidden while the word rests in the pool or in a slot.
class BlanksTextButtonOverlay final : public Component {
public:
    static void Describe(TypeBuilder<BlanksTextButtonOverlay>& type);

    void Init(BlanksMinigameElementControl& owner, BlanksTextButton& button, const std::string& word);
    /// Shows it over its word at that screen point and lets it follow the pointer.
    void Follow(Vector2 position);
    void SetTarget(Vector2 position) { target = position; }
    /// Glides to that screen point, where the word now rests, and hides there.
    void Settle(Vector2 position);
    void Hide();
    bool IsFollowing() const { return following; }
    const Ref<RichText>& Text() const { return text; }

private:
    void OnUpdate() override;

    Ref<BlanksMinigameElementControl> owner;
    Ref<BlanksTextButton> targetButton;
    Ref<RichText> text;
    Vector2 target{};
    bool following = false;
    bool settling = false;
};

/// A word of the pool of a fill-in-the-blanks question, dragged into a slot of the statement.
class BlanksTextButton final : public QuizButton, public IDragHandler {
public:
    static void Describe(TypeBuilder<BlanksTextButton>& type);

    void Init(BlanksMinigameElementControl& owner, const std::string& word);
    /// The word sits in that slot, or in the pool for none; the pool shows where it has gone.
    void SetPlaceholder(Ref<BlanksPlaceholder> placeholder);
    /// Back to the pool, with the travel sound when asked.
    void ResetState(bool playSound);
    /// The verdict once the answer is resolved: a tick or a cross, and the word in the verdict's colour.
    void EnableIndicator(bool correctTick, float opacity);

    bool WantsDrag(const PointerData& pointer) const override;
    void OnBeginDrag(const PointerData& pointer) override;
    void OnDrag(const PointerData& pointer) override;
    void OnEndDrag(const PointerData& pointer) override;

    const std::string& Word() const { return word; }
    const Ref<BlanksTextButtonOverlay>& Overlay() const { return overlay; }
    const Ref<BlanksPlaceholder>& CurrentPlaceholder() const { return currentPlaceholder; }
    std::string ToString() const override { return word; }

private:
    Ref<RichText> foundationText;
    Ref<SceneObject> correctIndicator;
    Ref<SceneObject> incorrectIndicator;
    Ref<BlanksMinigameElementControl> owner;
    Ref<BlanksTextButtonOverlay> overlay;
    Ref<BlanksPlaceholder> currentPlaceholder;
    std::string word;
};

}  // namespace Praxim
