#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Delegate.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"

namespace Praxim {

class CircleCollider2D;
class DynamicTextLine;

/// Lays the answer of a text bubble out as lines of letters inside it. It starts with one word a line and then, a
/// frame at a time, merges the narrowest two neighbouring lines for as long as that brings the block closer to a
/// square; the bubble's picture and collider are then sized around the block. It sits on the bubble, and owns its
/// lines.
class BubblesDynamicTextController final : public Component {
public:
    /// Two neighbouring lines, the upper one first, and what merging them would be worth.
    struct UtilityCalculator {
        Ref<DynamicTextLine> lineA;
        Ref<DynamicTextLine> lineB;

        float CombinedWidth() const;
        float Height() const;
        /// The lower one, whose words move up.
        const Ref<DynamicTextLine>& LineDestroyedOnMigrate() const { return lineB; }
    };

    static void Describe(TypeBuilder<BubblesDynamicTextController>& type);

    /// Starts over with that text; `onOptimizationComplete` runs once its layout is final.
    void Init(std::string text, Action onOptimizationComplete);
    /// Lays out the text that the bubble was given in markup, if any.
    void DebugInit();
    void LogTextAmount() const;

    void ScaleMainButtonToFitLines();
    void EncapsulateContentWithVisuals();
    void ResizeColliderRadius();
    /// Moves the lower line's words up to the end of the upper one, and lets go of the lower line.
    void OptimizeBoxPass(const UtilityCalculator& pair);
    std::vector<UtilityCalculator> UtilityCalculators() const;
    /// The pair of the smallest combined width, the upper one among equals; none with fewer than two lines.
    std::optional<UtilityCalculator> MinUtilityCalculator() const;

    const std::string& ContentString() const { return contentString; }
    /// Top to bottom.
    const std::vector<Ref<DynamicTextLine>>& Lines() const { return lines; }
    const Ref<RectTransform>& LineParent() const { return lineParent; }
    /// Whether the last text given is laid out for good.
    bool IsComplete() const { return complete; }

private:
    void OnEnabled() override;
    Routine ContinuousBoxOptimizationRoutine();
    /// Whether one line less, at the same width, would be closer to a square.
    bool IsWorthMerging(const UtilityCalculator& pair) const;
    void Finish();

    std::string contentString;
    float prefferedLineHeight = 40;
    /// The style sheet's where not set.
    std::optional<Color> fillcolor;
    Ref<SceneObject> lineTemplate;
    Ref<RectTransform> lineParent;
    std::vector<Ref<DynamicTextLine>> lines;
    Ref<RectTransform> visualsRect;
    Ref<RectTransform> mainButtonRectTransform;
    float padding = 100;
    Ref<CircleCollider2D> collider;
    Action _onOptimizationComplete;
    RoutineHandle optimizing;
    /// Given a text whose layout is not final yet.
    bool laying = false;
    bool complete = false;
};

}  // namespace Praxim
