#pragma once

#include <memory>
#include <string>

#include "engine/scene/SceneObject.h"
#include "framework/events/relays/EngineEvents.h"

namespace Praxim {

/// A component that listens to a binder's output.
class ConverterBase : public Component {
public:
    static void Describe(TypeBuilder<ConverterBase>& type);

    virtual void ConvertPropertyChanged(const Value& value) = 0;
};

/// Sends a value on as another type, so that a flag can pick a sprite or a colour, and a number fill a text.
/// A value that does not suit is logged and dropped.
class Converter final : public ConverterBase {
public:
    enum class BindingTypeName { Boolean, Int, Float, String, Sprite, Color, Texture };

    static void Describe(TypeBuilder<Converter>& type);

    void ConvertPropertyChanged(const Value& value) override;
    /// Paints the material of the renderer on its object, made its own on first use. Listens to the colour output.
    void SetMaterialColor(Color color);
    /// Whether the last sprite or colour came from a flag.
    bool ConvertFromBool() const { return convertFromBool; }

    BindingTypeName ConvertToType = BindingTypeName::String;
    bool UseFormatting = false;
    /// Gets the value itself as argument 0, so that number formats apply.
    std::string FormatString;
    bool InvertValue = false;
    std::shared_ptr<Sprite> TrueSprite, FalseSprite;
    Color TrueColor{0, 1, 0};
    Color FalseColor{1, 0, 0};

    EngineBoolEvent OnBooleanPropertyChanged;
    EngineIntEvent OnIntPropertyChanged;
    EngineFloatEvent OnFloatPropertyChanged;
    EngineStringEvent OnStringPropertyChanged;
    EngineSpriteEvent OnSpritePropertyChanged;
    EngineTextureEvent OnTexturePropertyChanged;
    EngineColorEvent OnColorPropertyChanged;

private:
    void OnCreated() override { ClearEventListenersOfUnusedConverters(); }
    void ClearEventListenersOfUnusedConverters();
    bool Accepts(const Value& value) const;
    void Send(const Value& value);

    bool convertFromBool = false;
};

}  // namespace Praxim
