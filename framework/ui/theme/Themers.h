#pragma once

#include <string>
#include <string_view>

#include "framework/events/relays/EngineEvents.h"
#include "framework/ui/theme/InteractionColorizers.h"
#include "framework/ui/theme/ThemeSelectors.h"

namespace Praxim {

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
public:
    int64_t InstanceId() const final { return SceneElement::InstanceId(); }
    void RefreshTheme() override = 0;

protected:
    /// With the scene's provider, if there is one; without, it is never retried.
    void RegisterElement();

    void OnCreated() override { RegisterElement(); }
    void OnDestroyed() override;
};

/// A themer of the one element that its `style` names.
class ElementThemer : public ComponentThemer {
protected:
    virtual const std::string& StyleName() const = 0;
    virtual void SetStyleName(std::string name) = 0;
};

template <class TElement, class TSelector>
class ElementThemerOf : public ElementThemer {
public:
    static void Describe(TypeBuilder<ElementThemerOf>& type);

    void RefreshTheme() final;

protected:
    const std::string& StyleName() const final { return style.ElementName(); }
    void SetStyleName(std::string name) final { style.SetElementName(std::move(name)); }
    virtual void ApplyThemeInternal(const TElement& element) = 0;

private:
    TSelector style;
};

/// Colours its object's `IColor` component, and its text or else its graphic.
class GraphicThemer final : public ElementThemerOf<ThemeColor, ThemeColorSelector> {
    void ApplyThemeInternal(const ThemeColor& element) override;
};

/// Hands the colour to whoever listens, for receivers of their own.
class EventedColorThemer final : public ElementThemerOf<ThemeColor, ThemeColorSelector> {
public:
    static void Describe(TypeBuilder<EventedColorThemer>& type);

private:
    void ApplyThemeInternal(const ThemeColor& element) override;

    EngineColorEvent onThemeColorSet;
};

class TextSizeThemer final : public ElementThemerOf<ThemeInteger, ThemeIntegerSelector> {
public:
    /// A size that differs by less than a thousandth is left as it is.
    void ApplyThemeIntegerToTextComponents(const ThemeInteger& themeInteger);

private:
    void ApplyThemeInternal(const ThemeInteger& element) override { ApplyThemeIntegerToTextComponents(element); }
};

/// A themer of a control's state colours. A colour whose name is empty or unknown stays as it was, and the selected
/// colour, multiplier and fade are never touched: `<SelectableThemer colors.pressedColor="Primary Color"/>`.
template <class T>
class ColorBlockThemer : public ComponentThemer {
public:
    static void Describe(TypeBuilder<ColorBlockThemer>& type);

    /// Applies the block only when a colour changed.
    void RefreshTheme() final;

protected:
    Ref<T> Target() const { return target; }
    virtual ColorBlock GetColorBlockFromTarget() const = 0;
    virtual void ApplyColorBlockToTarget(const ColorBlock& block) = 0;

private:
    bool GetTargetValidated();

    Ref<T> target;
    ColorBlockThemeSelector colors;
};

class SelectableThemer final : public ColorBlockThemer<Selectable> {
public:
    static void Describe(TypeBuilder<SelectableThemer>& type);

    void Refresh() { RefreshTheme(); }

private:
    ColorBlock GetColorBlockFromTarget() const override;
    void ApplyColorBlockToTarget(const ColorBlock& block) override;
};

class InteractionGraphicThemer final : public ColorBlockThemer<InteractionGraphicColorizerBase> {
    ColorBlock GetColorBlockFromTarget() const override;
    void ApplyColorBlockToTarget(const ColorBlock& block) override;
};

}  // namespace Praxim
