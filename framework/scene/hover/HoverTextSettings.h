/*
 * Declares a text hover effect whose start and end both lead into one method, told apart by a
 * flag, with a bit mask choosing what changes.
 */
#pragma once

#include "engine/text/TextStyle.h"
#include "engine/ui/text/Text.h"
#include "framework/scene/hover/PointerHoverBehaviour.h"

namespace Praxim {

/// Changes a text's weight or colour while the pointer is over it, whatever its interactable says.
class HoverTextSettings final : public PointerHoverBehaviour<Text> {
public:
    // Each value is its own bit, so they combine: an effects value of 3 changes both weight and
    // colour, 2 the colour alone.
    enum class TextProperties { FontStyle = 1, Color = 2 };

    static void Describe(TypeBuilder<HoverTextSettings>& type);

private:
    void OnCreatedHook() override;
    void OnHoverStart(const PointerData*) override { Apply(true); }
    void OnHoverEnd(const PointerData*) override { Apply(false); }
    void Apply(bool hovered) const;
    bool Has(TextProperties property) const { return (effects & static_cast<int>(property)) != 0; }

    /// Of `TextProperties`.
    int effects = static_cast<int>(TextProperties::Color);
    FontWeight hoverStyle = FontWeight::Bold;
    Color hoverColor{1, 0, 0};
    float colorMultiplier = 1;
    bool useCrossFadingForColor = false;
    float duration = 0.85f;
    // These defaults stand only until the creation hook finds a text and reads its real values.
    FontWeight initialHoverStyle = FontWeight::Regular;
    Color initialColor = Color::White();
};

}  // namespace Praxim
