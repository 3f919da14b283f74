/*
 * Applies theme values to the components beside each themer. A themer registers with the provider
 * when created, which refreshes it at once, and leaves when destroyed. Each refresh looks the
 * named element up again, so no theme value is kept between refreshes. Most setters run only when
 * the value differs from what the component already has.
 */
#include "framework/ui/theme/Themers.h"

#include <cmath>

#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/text/Text.h"
#include "framework/foundation/components/EngineEventExtensions.h"

namespace Praxim {

void ComponentThemer::RegisterElement() {
    if (ThemeProvider::Exists()) ThemeProvider::Instance().RegisterElement(this);
}

void ComponentThemer::OnDestroyed() {
    // Testing Exists() keeps a themer's destruction from creating a new provider.
    if (ThemeProvider::Exists()) ThemeProvider::Instance().UnregisterElement(this);
}

template <class TElement, class TSelector>
void ElementThemerOf<TElement, TSelector>::Describe(TypeBuilder<ElementThemerOf>& type) {
    type.template Base<ComponentThemer>().Field("style", &ElementThemerOf::style);
}

template <class TElement, class TSelector>
void ElementThemerOf<TElement, TSelector>::RefreshTheme() {
    // A themer with no provider or no style leaves its object alone, and so does one whose name
    // matches no element of its kind.
    if (!ThemeProvider::Exists() || StyleName().empty()) return;
    const TElement* element = ThemeProvider::Instance().GetThemeElement<TElement>(StyleName());
    if (!element) return;
    if (Allow(ThemeProvider::DebugLevel(), DebugLevel::Verbose)) Logger::Info("Applying theme.", this);
    ApplyThemeInternal(*element);
}

// The member templates are defined in this source file, so each combination used elsewhere must be
// instantiated here.
template class ElementThemerOf<ThemeColor, ThemeColorSelector>;
template class ElementThemerOf<ThemeInteger, ThemeIntegerSelector>;

void GraphicThemer::ApplyThemeInternal(const ThemeColor& element) {
    const Color color = element.Value;
    // Separate from the text and graphic below: an IColor component is coloured in addition to
    // them.
    if (const auto colored = GetComponent<IColor>(); colored && colored->GetColor() != color) colored->SetColor(color);
    if (const auto text = GetComponent<RichText>()) {
        // Changing the text ends the work; otherwise the graphic is compared next.
        if (text->GetColor() != color) return text->SetColor(color);
    }
    if (const auto graphic = GetComponent<Graphic>(); graphic && graphic->GetColor() != color) graphic->SetColor(color);
}

void EventedColorThemer::Describe(TypeBuilder<EventedColorThemer>& type) {
    type.Base<ElementThemerOf<ThemeColor, ThemeColorSelector>>().Field("onThemeColorSet",
                                                                       &EventedColorThemer::onThemeColorSet);
}

void EventedColorThemer::ApplyThemeInternal(const ThemeColor& element) {
    // No comparison is made here, so listeners are called at every refresh, even with an unchanged
    // colour.
    EngineEventExtensions::SafeInvoke(&onThemeColorSet, element.Value);
}

void TextSizeThemer::ApplyThemeIntegerToTextComponents(const ThemeInteger& themeInteger) {
    const int size = themeInteger.Value;
    if (const auto rich = GetComponent<RichText>()) {
        // Sizes are floats, so equality needs a tolerance: for a theme size of 16, 16.0005 is left
        // and 16.5 is replaced.
        if (std::abs(rich->FontSize() - static_cast<float>(size)) > 0.001f) return rich->SetFontSize(size);
    }
    if (const auto text = GetComponent<Text>(); text && static_cast<int>(text->FontSize()) != size) {
        text->SetFontSize(static_cast<float>(size));
    }
}

template <class T>
void ColorBlockThemer<T>::Describe(TypeBuilder<ColorBlockThemer>& type) {
    using Self = ColorBlockThemer;
    type.template Base<ComponentThemer>().Field("target", &Self::target).Field("colors", &Self::colors);
}

template <class T>
bool ColorBlockThemer<T>::GetTargetValidated() {
    // Fetched anew at each refresh, so a target set through the field is overwritten by the
    // object's own component.
    target = GetComponent<T>();
    return static_cast<bool>(target);
}

template <class T>
void ColorBlockThemer<T>::RefreshTheme() {
    if (!GetTargetValidated()) return;
    // The whole block is read, edited as a copy and written back, which is how the parts without a
    // selector keep their values.
    ColorBlock block = GetColorBlockFromTarget();
    bool changed = false;
    const auto take = [&](Color& color, const ThemeColorSelector& selector) {
        const ThemeColor* element = selector.GetThemeElement();
        // A missing element and an equal colour both leave the block, and the changed flag, as
        // they were.
        if (!element || element->Value == color) return;
        color = element->Value;
        changed = true;
    };
    take(block.Normal, colors.NormalColor);
    take(block.Highlighted, colors.HighlightedColor);
    take(block.Pressed, colors.PressedColor);
    take(block.Disabled, colors.DisabledColor);
    if (changed) ApplyColorBlockToTarget(block);
}

template class ColorBlockThemer<Selectable>;
template class ColorBlockThemer<InteractionGraphicColorizerBase>;

void SelectableThemer::Describe(TypeBuilder<SelectableThemer>& type) {
    type.Base<ColorBlockThemer<Selectable>>().Method("Refresh", &SelectableThemer::Refresh);
}

ColorBlock SelectableThemer::GetColorBlockFromTarget() const {
    // Target() can be dereferenced because RefreshTheme calls this only after finding the
    // component.
    return Target()->Colors();
}

void SelectableThemer::ApplyColorBlockToTarget(const ColorBlock& block) {
    Target()->SetColors(block);
}

ColorBlock InteractionGraphicThemer::GetColorBlockFromTarget() const {
    return Target()->Colors();
}

void InteractionGraphicThemer::ApplyColorBlockToTarget(const ColorBlock& block) {
    Target()->SetColors(block);
}

}  // namespace Praxim
