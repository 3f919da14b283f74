#include "framework/ui/theme/Themers.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/events/Selectable.h"
#include "engine/ui/text/TextGraphic.h"
#include "framework/ui/theme/InteractionColorizers.h"

namespace Praxim {

void ComponentThemer::OnCreated() {
    if (ThemeProvider::Exists()) ThemeProvider::Instance().RegisterElement(this);
}

void ComponentThemer::OnDestroyed() {
    if (ThemeProvider::Exists()) ThemeProvider::Instance().UnregisterElement(this);
}

void ElementThemer::Describe(TypeBuilder<ElementThemer>& type) {
    type.Base<ComponentThemer>().Field("style", &ElementThemer::style);
}

void ElementThemer::RefreshTheme() {
    if (!ThemeProvider::Exists() || style.empty()) return;
    ThemeProvider& provider = ThemeProvider::Instance();
    if (Allow(provider.DebugFilter(), DebugLevel::Verbose)) Logger::Info("Applying theme.", this);
    ApplyTheme(provider.GetThemeAsset(), style);
}

void GraphicThemer::ApplyTheme(const ThemeAsset& theme, std::string_view styleName) {
    const ThemeColor* color = theme.FindColor(styleName);
    if (!color) return;
    if (const auto colored = GetComponent<IColor>(); colored && colored->GetColor() != color->Value) {
        colored->SetColor(color->Value);
    }
    if (const auto graphic = GetComponent<Graphic>()) graphic->SetColor(color->Value);
}

void TextSizeThemer::ApplyTheme(const ThemeAsset& theme, std::string_view styleName) {
    const ThemeInteger* size = theme.FindInteger(styleName);
    if (const auto text = GetComponent<TextGraphic>(); text && size) text->SetFontSize(static_cast<float>(size->Value));
}

void EventedColorThemer::Describe(TypeBuilder<EventedColorThemer>& type) {
    type.Base<ElementThemer>().Field("onThemeColorSet", &EventedColorThemer::onThemeColorSet);
}

void EventedColorThemer::ApplyTheme(const ThemeAsset& theme, std::string_view styleName) {
    if (const ThemeColor* color = theme.FindColor(styleName)) onThemeColorSet.Invoke(color->Value);
}

void ColorBlockThemer::Describe(TypeBuilder<ColorBlockThemer>& type) {
    type.Base<ComponentThemer>()
        .Field("normalColor", &ColorBlockThemer::normalColor)
        .Field("highlightedColor", &ColorBlockThemer::highlightedColor)
        .Field("pressedColor", &ColorBlockThemer::pressedColor)
        .Field("disabledColor", &ColorBlockThemer::disabledColor)
        .Method("Refresh", &ColorBlockThemer::RefreshTheme);
}

ColorBlock ColorBlockThemer::Themed(ColorBlock block) const {
    const ThemeAsset& theme = ThemeProvider::Instance().GetThemeAsset();
    const auto take = [&](Color& color, const std::string& name) {
        if (const ThemeColor* element = theme.FindColor(name)) color = element->Value;
    };
    take(block.Normal, normalColor);
    take(block.Highlighted, highlightedColor);
    take(block.Pressed, pressedColor);
    take(block.Disabled, disabledColor);
    return block;
}

void SelectableThemer::RefreshTheme() {
    if (const auto control = GetComponent<Selectable>()) control->SetColors(Themed(control->Colors()));
}

void InteractionGraphicThemer::RefreshTheme() {
    if (const auto colorizer = GetComponent<InteractionGraphicColorizerBase>()) {
        colorizer->Colors = Themed(colorizer->Colors);
    }
}

}  // namespace Praxim
