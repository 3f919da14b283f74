#pragma once

#include <string>

#include "app/questions/panels/QuizButton.h"
#include "engine/ui/events/Handlers.h"

namespace Praxim {

class RichText;
class SceneObject;

using EngineIntEvent = EngineEvent<int>;

/// A card of a ranking question, which the learner drags up and down; the panel keeps it in its slot.
class RankTextAlternativeButton final : public QuizButton,
                                        public IPressHandler,
                                        public IClickHandler,
                                        public IDragHandler {
public:
    static void Describe(TypeBuilder<RankTextAlternativeButton>& type);

    void ShowCorrectHint() override;
    void SetFontSize(int size) override { fontSize.Set(static_cast<float>(size)); }

    void OnPointerDown(const PointerData& pointer) override;
    void OnPointerUp(const PointerData& pointer) override;
    void OnPointerClick(const PointerData&) override {}
    bool WantsDrag(const PointerData& pointer) const override;
    void OnBeginDrag(const PointerData& pointer) override;
    void OnDrag(const PointerData& pointer) override;
    void OnEndDrag(const PointerData& pointer) override;

    /// The card has come to rest in its slot: it goes back under the numbers.
    void FinishedMoving();

    const std::string& Rank() const { return rank; }
    void SetRank(std::string value) { rank.Set(std::move(value)); }
    float FontSize() const { return fontSize; }
    bool IsDragging() const { return isDragging; }

    /// Ignores all input, once the order is confirmed.
    bool Locked = false;
    EngineIntEvent StartDrag;
    EngineIntEvent EndDrag;
    EngineIntEvent Drag;
    /// The number label of its current slot.
    Ref<SceneObject> NumberObject;
    /// Its current slot, 0 at the top.
    int Index = 0;
    /// Its place in the right order.
    int CorrectIndex = 0;
    /// Where the last drag step asks it to be, in world space.
    Vector3 DesiredPosition{};

private:
    /// Second fingers are ignored, and said so.
    bool IsSecondFinger(const PointerData& pointer, const char* what) const;
    void ClearRankUnlessHeld();

    Ref<RichText> answerTextField;
    /// What the verdict's badge takes the place of.
    Ref<SceneObject> grip;
    Ref<SceneObject> correctImage;
    Ref<SceneObject> incorrectImage;
    bool isButtonDown = false;
    bool isDragging = false;
    StringObservable rank{this, "Rank"};
    FloatObservable fontSize{this, "FontSize", 45};
};

}  // namespace Praxim
