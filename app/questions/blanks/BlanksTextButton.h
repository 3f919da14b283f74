#pragma once

#include <optional>
#include <string>

#include "app/questions/blanks/BlanksTextButtonOverlay.h"
#include "app/questions/panels/QuizButton.h"
#include "engine/core/Math.h"
#include "engine/ui/events/Handlers.h"

namespace Praxim {

class AudioSource;
class BlanksMinigameElementControl;
class BlanksPlaceholder;
class RectTransform;
class RichText;
class SceneObject;

/// A word of the pool of a fill-in-the-blanks question, dragged into a slot of the statement. Where it rests it shows
/// itself; its overlay is the word on the move.
class BlanksTextButton final : public QuizButton, public IDragHandler {
public:
    static void Describe(TypeBuilder<BlanksTextButton>& type);

    void Init(BlanksMinigameElementControl& owner, const std::string& word);
    /// The word sits in that slot, or in the pool for none; the pool shows where it has gone.
    void SetPlaceholder(Ref<BlanksPlaceholder> placeholder);
    /// Back to the pool, with the travel sound when asked.
    void ResetState(bool playSound);
    /// The verdict once the answer is resolved: a tick or a cross at that opacity, and the word in the verdict's
    /// colour, at that opacity when one is given.
    void EnableIndicator(bool correctTick, float opacity, std::optional<float> overrideTextOpacity = std::nullopt);
    /// Shows it where its word rests, quiet while the word is away, and not at all before the word has flown in.
    void UpdateLook();
    /// Shakes its card, as a reminder that it is waiting to be dragged.
    void Shake();

    bool WantsDrag(const PointerData& pointer) const override;
    void OnBeginDrag(const PointerData& pointer) override;
    void OnDrag(const PointerData& pointer) override;
    void OnEndDrag(const PointerData& pointer) override;

    /// The middle of its text, in world units: where the word on the move comes to rest over it.
    Vector3 WordPosition() const;
    const std::string& Word() const { return word; }
    const Ref<BlanksTextButtonOverlay>& Overlay() const { return overlay; }
    const Ref<BlanksPlaceholder>& CurrentPlaceholder() const { return currentPlaceholder; }
    const Ref<RectTransform>& FoundationComponent() const { return foundationComponent; }
    Ref<RectTransform> ParentRectTransform() const;
    const Ref<Praxim::AudioSource>& AudioSource() const { return audioSource; }
    std::string ToString() const override { return word; }

private:
    void OnCreated() override;

    void ShowAway(bool away);

    Ref<RectTransform> foundationComponent;
    Ref<RichText> foundationText;
    Ref<SceneObject> correctIndicator;
    Ref<SceneObject> incorrectIndicator;
    Ref<Praxim::AudioSource> audioSource;
    Ref<BlanksMinigameElementControl> owner;
    Ref<BlanksTextButtonOverlay> overlay;
    Ref<BlanksPlaceholder> currentPlaceholder;
    std::string word;
    Tween shakeTween;
    /// The word has reached the pool once.
    bool hasLanded = false;
    bool isResolved = false;
};

}  // namespace Praxim
