#pragma once

#include "engine/scene/Component.h"

namespace Praxim {

class TextGraphic;

/// Counts the number in the text on its object up to a target, at a speed in units a second.
class IntAnimator final : public Component {
public:
    static void Describe(TypeBuilder<IntAnimator>& type);

    void SetTarget(int value) { TargetValue = value; }
    /// Shows 0 and aims there; the count itself stays.
    void Resett();

    float Speed = 100;
    int TargetValue = 0;
    int ActualValue = 0;

private:
    void OnUpdate() override;
    TextGraphic* Target();

    Ref<TextGraphic> targetText;
};

}  // namespace Praxim
