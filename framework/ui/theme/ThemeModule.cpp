/*
 * Registers the theme types with reflection and links change-event colours to the theme of the
 * current scene.
 */
#include "framework/ui/theme/ThemeModule.h"

#include <optional>

#include "engine/reflection/TypeBuilder.h"
#include "framework/events/handlers/ChangeEventHandlers.h"
#include "framework/ui/theme/InteractionColorizers.h"
#include "framework/ui/theme/Theme.h"
#include "framework/ui/theme/Themers.h"

namespace Praxim {

void RegisterThemes(Engine&) {
    RegisterTypes<EventedColorThemer, GraphicThemer, InteractionGraphicThemer, SelectableThemer, TextSizeThemer, Theme,
                  ThemeAsset, ThemedElement, ThemeProvider>();
    RegisterTypes<InteractionGraphicColorizer, InteractionGraphicColorizerMulti, InteractionToggleColorizer>();

    // The provider is looked up at each call, so a theme set later is picked up. Exists() is
    // tested first because DefaultColors() would create a provider; without one the handler gets
    // no colour.
    ColorChangeEventHandler::SetThemeColors([](bool positive) -> std::optional<Color> {
        if (!ThemeProvider::Exists()) return std::nullopt;
        const ThemeDefaultColors& colors = ThemeProvider::DefaultColors();
        return (positive ? colors.PositiveColor : colors.NegativeColor).Value;
    });
}

}  // namespace Praxim
