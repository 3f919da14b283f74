#include "framework/events/handlers/Converter.h"

#include <fmt/format.h>

#include "engine/world/Renderers.h"
#include "framework/events/handlers/ValueConversion.h"

namespace Praxim {

using namespace ValueConversion;
using Target = Converter::BindingTypeName;

void ConverterBase::Describe(TypeBuilder<ConverterBase>& type) {
    type.Base<Component>().Method("ConvertPropertyChanged", &ConverterBase::ConvertPropertyChanged);
}

void Converter::Describe(TypeBuilder<Converter>& type) {
    type.Base<ConverterBase>()
        .Field("useFormatting", &Converter::UseFormatting)
        .Field("formatString", &Converter::FormatString)
        .Field("invertValue", &Converter::InvertValue)
        .Field("trueSprite", &Converter::TrueSprite)
        .Field("falseSprite", &Converter::FalseSprite)
        .Field("trueColor", &Converter::TrueColor)
        .Field("falseColor", &Converter::FalseColor)
        .Field("convertToType", &Converter::ConvertToType)
        .Field("OnBooleanPropertyChanged", &Converter::OnBooleanPropertyChanged)
        .Field("OnIntPropertyChanged", &Converter::OnIntPropertyChanged)
        .Field("OnFloatPropertyChanged", &Converter::OnFloatPropertyChanged)
        .Field("OnStringPropertyChanged", &Converter::OnStringPropertyChanged)
        .Field("OnSpritePropertyChanged", &Converter::OnSpritePropertyChanged)
        .Field("OnTexturePropertyChanged", &Converter::OnTexturePropertyChanged)
        .Field("OnColorPropertyChanged", &Converter::OnColorPropertyChanged)
        .Alias("_useFormatting", [](Converter& converter, bool value) { converter.UseFormatting = value; })
        .Alias("_formatString", [](Converter& converter, std::string_view value) { converter.FormatString = value; })
        .Alias("_invertValue", [](Converter& converter, bool value) { converter.InvertValue = value; })
        .Alias("_convertToType", [](Converter& converter, BindingTypeName value) { converter.ConvertToType = value; })
        .Method("SetMaterialColor", &Converter::SetMaterialColor);
}

void Converter::SetMaterialColor(Color color) {
    const Ref<WorldRenderer> renderer = GetComponent<WorldRenderer>();
    if (!renderer) return Logger::Error("No renderer found", this);
    const std::shared_ptr<Material> material = renderer->GetMaterial();
    if (!material) return Logger::Error("Renderer found, but no material to set color for", this);
    material->SetMainColor(color);
}

void Converter::ConvertPropertyChanged(const Value& value) {
    if (!Enabled()) return;
    if (Accepts(value)) return Send(value);

    if (ConvertToType < Target::Boolean || ConvertToType > Target::Texture) {
        Logger::Error(fmt::format("Could not convert value to bool, int or float : ({}) from type {}", ToText(value),
                                  TypeNameOf(value)),
                      this);
    } else if (value.IsAbsent()) {
        return Logger::Error("Value null?", this);
    }
    Logger::Error(fmt::format("Could not convert value to {} ({}) from type {}", Value(ConvertToType).ToString(),
                              ToText(value), TypeNameOf(value)),
                  this);
}

bool Converter::Accepts(const Value& value) const {
    switch (ConvertToType) {
        case Target::Boolean: return HoldsAnyOf<bool, int, float, std::string>(value);
        case Target::Int:
        case Target::Float: return HoldsAnyOf<bool, int, float>(value);
        case Target::String: return true;
        case Target::Sprite: return HoldsAnyOf<bool>(value) || value.TryAs<std::shared_ptr<Sprite>>();
        case Target::Color: return HoldsAnyOf<bool, Color>(value);
        case Target::Texture: return value.TryAs<std::shared_ptr<Texture>>().has_value();
    }
    return false;
}

void Converter::Send(const Value& value) {
    const auto* flag = std::get_if<bool>(&value.Held());
    switch (ConvertToType) {
        case Target::Boolean: {
            const auto* text = std::get_if<std::string>(&value.Held());
            return OnBooleanPropertyChanged.Invoke((text ? ParseFlag(*text) : ToFloat(value) != 0) != InvertValue);
        }
        case Target::Int: return OnIntPropertyChanged.Invoke(ToInt(value));
        case Target::Float: return OnFloatPropertyChanged.Invoke(ToFloat(value));
        case Target::String:
            return OnStringPropertyChanged.Invoke(
                UseFormatting && !FormatString.empty() ? Format(FormatString, ToFormatArgument(value)) : ToText(value));
        case Target::Sprite:
            convertFromBool = flag != nullptr;
            return OnSpritePropertyChanged.Invoke(flag ? PickPicture(*flag, TrueSprite, FalseSprite)
                                                       : value.As<std::shared_ptr<Sprite>>());
        case Target::Color:
            if (!flag) return OnColorPropertyChanged.Invoke(value.As<Color>());
            convertFromBool = true;
            return OnColorPropertyChanged.Invoke(*flag ? TrueColor : FalseColor);
        case Target::Texture:
            convertFromBool = false;
            return OnTexturePropertyChanged.Invoke(value.As<std::shared_ptr<Texture>>());
    }
}

void Converter::ClearEventListenersOfUnusedConverters() {
    const auto clearUnless = [this](Target target, auto& output) {
        if (ConvertToType != target) output.RemoveAllListeners();
    };
    clearUnless(Target::Boolean, OnBooleanPropertyChanged);
    clearUnless(Target::Int, OnIntPropertyChanged);
    clearUnless(Target::Float, OnFloatPropertyChanged);
    clearUnless(Target::String, OnStringPropertyChanged);
    clearUnless(Target::Sprite, OnSpritePropertyChanged);
    clearUnless(Target::Color, OnColorPropertyChanged);
    clearUnless(Target::Texture, OnTexturePropertyChanged);
}

}  // namespace Praxim
