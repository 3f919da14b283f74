/*
 * Colours graphics and gradients by looking up each element's type in the shared Theme. A
 * ThemedElement registers itself on its first frame and takes its colour right away; after that,
 * Theme::UpdateTheme repaints all that are registered and still exist. Edits made through
 * GetElements or GetElement are not seen until such an update.
 */
#include "framework/ui/theme/Theme.h"

#include <algorithm>

#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/graphics/Graphic.h"
#include "framework/styling/graphics/UIGradient.h"

namespace Praxim {

void ElementTypeTheme::Describe(TypeBuilder<ElementTypeTheme>& type) {
    type.Field("type", &ElementTypeTheme::Type).Field("color", &ElementTypeTheme::Color);
}

Color ElementTypeTheme::GetColorFromBrightness(Brightness brightness) const {
    if (brightness < Brightness::Lightest || brightness > Brightness::Darkest) {
        throw ArgumentOutOfRangeException("brightness");
    }
    // Normal gives 0, Light 0.2 * (2 - 1) = 0.2 and Darkest 0.2 * (2 - 4) = -0.4. Alpha gets no
    // offset.
    const float offset = 0.2f * static_cast<float>(static_cast<int>(Brightness::Normal) - static_cast<int>(brightness));
    return Color + Praxim::Color(offset, offset, offset, 0);
}

void ThemedElement::Describe(TypeBuilder<ThemedElement>& type) {
    type.Base<Component>()
        .Field("themeType", &ThemedElement::themeType)
        .Field("brightness", &ThemedElement::brightness)
        .Field("alpha", &ThemedElement::alpha)
        .Method("UpdateTheme", &ThemedElement::UpdateTheme);
}

void ThemedElement::OnFirstFrame() {
    Theme::Instance().RegisterElement(this);
    UpdateTheme();
}

void ThemedElement::UpdateTheme() {
    const ElementTypeTheme* element = Theme::Instance().GetElement(themeType);
    if (!element) return;
    if (const auto gradient = GetComponent<UIGradient>()) {
        // The lighter end is a step lighter; there is none above the lightest, and then the gradient stays as it was.
        const Color color = element->GetColorFromBrightness(brightness);
        const Color lighter =
            element->GetColorFromBrightness(static_cast<Brightness>(static_cast<int>(brightness) - 1));
        // Both colours are worked out before either is set, so a throw can't leave the gradient
        // half changed.
        gradient->SetColor1(color);
        gradient->SetColor2(lighter);
        return;
    }
    if (const auto graphic = GetComponent<Graphic>()) graphic->SetColor(element->GetColorFromBrightness(brightness));
    SetAlpha();
}

void ThemedElement::SetAlpha() {
    if (const auto graphic = GetComponent<Graphic>(); graphic && alpha < 1) {
        graphic->SetColor(graphic->GetColor().WithAlpha(alpha));
    }
}

void Theme::Describe(TypeBuilder<Theme>& type) {
    type.Base<ObservableBehaviour>().Field("elements", &Theme::elements).Method("UpdateTheme", &Theme::UpdateTheme);
}

ElementTypeTheme* Theme::GetElement(ThemeElementType type) {
    // The first entry of a type wins. The pointer leads into the vector, so it must not be kept
    // across changes to the list.
    const auto found = std::ranges::find(elements, type, &ElementTypeTheme::Type);
    return found == elements.end() ? nullptr : &*found;
}

void Theme::UpdateTheme() {
    std::erase_if(allElements, std::logical_not<>());
    // Walks a copy, because UpdateTheme is virtual and an override that registers an element would
    // invalidate the iteration. The check inside covers elements destroyed by an earlier update.
    for (const auto& element : std::vector(allElements)) {
        if (element) element->UpdateTheme();
    }
}

}  // namespace Praxim
