/*
 * Remembers a text's weight and colour at creation, then switches the properties chosen in effects
 * to their hover values and back. The creation hook does not call the base one, so the raw pointer
 * drives it.
 */
#include "framework/scene/hover/HoverTextSettings.h"

#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

void HoverTextSettings::Describe(TypeBuilder<HoverTextSettings>& type) {
    type.Base<HoverBehaviourBase>()
        .Field("target", &HoverTextSettings::target)
        .Field("effects", &HoverTextSettings::effects)
        .Field("hoverStyle", &HoverTextSettings::hoverStyle)
        .Field("hoverColor", &HoverTextSettings::hoverColor)
        .Field("colorMultiplier", &HoverTextSettings::colorMultiplier)
        .Field("useCrossFadingForColor", &HoverTextSettings::useCrossFadingForColor)
        .Field("duration", &HoverTextSettings::duration);
}

void HoverTextSettings::OnCreatedHook() {
    const auto text = Target();
    if (!text) return;
    initialHoverStyle = text->Weight();
    initialColor = text->GetColor();
}

void HoverTextSettings::Apply(bool hovered) const {
    // Not checked for null: the base class calls the hover methods only when a target exists.
    const auto text = Target();
    if (Has(TextProperties::FontStyle)) text->SetWeight(hovered ? hoverStyle : initialHoverStyle);
    if (!Has(TextProperties::Color)) return;
    // A cross-fade tints the text's own colour, and fades the tint away again at the end.
    if (useCrossFadingForColor)
        return text->FadeTint(hovered ? hoverColor * colorMultiplier : Color::White(), duration);
    // Without cross-fading the colour is set at once, and neither colorMultiplier nor duration
    // plays a part.
    text->SetColor(hovered ? hoverColor : initialColor);
}

}  // namespace Praxim
