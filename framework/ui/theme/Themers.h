#pragma once

#include <string>
#include <string_view>

#include "framework/events/relays/EngineEvents.h"
#include "framework/ui/theme/ThemeProvider.h"

namespace Praxim {

struct ColorBlock;

/// A component other than a graphic that can take a theme's colour.
class IColor {
public:
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color value) = 0;

protected:
    ~IColor() = default;
};

/// Copies something of the theme onto its object, at once and at every change, if the scene has a provider when it is
/// created. A name that the theme lacks changes nothing.
class ComponentThemer : public Component, public IElementThemer {
protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

/// A themer of the one element that its `style` names.
class ElementThemer : public ComponentThemer {
public:
    static void Describe(TypeBuilder<ElementThemer>& type);

    void RefreshTheme() final;

protected:
    virtual void ApplyTheme(const ThemeAsset& theme, std::string_view styleName) = 0;

private:
    std::string style;
};

class GraphicThemer final : public ElementThemer {
    void ApplyTheme(const ThemeAsset& theme, std::string_view styleName) override;
};

class TextSizeThemer final : public ElementThemer {
    void ApplyTheme(const ThemeAsset& theme, std::string_view styleName) override;
};

class EventedColorThemer final : public ElementThemer {
public:
    static void Describe(TypeBuilder<EventedColorThemer>& type);

private:
    void ApplyTheme(const ThemeAsset& theme, std::string_view styleName) override;

    EngineColorEvent onThemeColorSet;
};

/// A themer of a control's state colours.
class ColorBlockThemer : public ComponentThemer {
public:
    static void Describe(TypeBuilder<ColorBlockThemer>& type);

protected:
    /// The block with the colours that are named here in place of its own.
    ColorBlock Themed(ColorBlock block) const;

private:
    std::string normalColor, highlightedColor, pressedColor, disabledColor;
};

class SelectableThemer final : public ColorBlockThemer {
public:
    void RefreshTheme() override;
};

class InteractionGraphicThemer final : public ColorBlockThemer {
public:
    void RefreshTheme() override;
};

}  // namespace Praxim
