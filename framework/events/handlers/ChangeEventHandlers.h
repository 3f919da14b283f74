#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "framework/events/handlers/TypedChangeEventHandler.h"
#include "framework/events/handlers/ValueConversion.h"

namespace Praxim {

using ObjectChangeEventHandler = TypedChangeEventHandlerOf<Value>;

class BoolChangeEventHandler final : public TypedChangeEventHandlerOf<bool> {
public:
    enum class NumberToBoolConversionMode {
        Default,
        GreaterThan,
        GreaterThanOrEqual,
        Equals,
        LessThanOrEqual,
        LessThan
    };
    enum class StringToBoolConversionMode { Default, NonEmptyTrue };

    static void Describe(TypeBuilder<BoolChangeEventHandler>& type);
    /// Whether it takes the values of that type.
    static bool CanConvert(const Type& type);

    bool InvertValue = false;
    int NumberToBoolPivot = 0;
    /// By default any number but zero is true.
    NumberToBoolConversionMode NumberConversion = NumberToBoolConversionMode::Default;
    /// By default a text must be empty, "True" or "False".
    StringToBoolConversionMode StringConversion = StringToBoolConversionMode::Default;

private:
    ValueTransformationMode TransformationMode() const override;
    bool ConvertValueToTargetType(const Value& value) const override;
    bool TransformValue(bool value) const override { return value != InvertValue; }
    bool ConvertNumberToBool(double number) const;
    static bool ConvertStringToBool(const std::string& text, StringToBoolConversionMode conversionMode);
};

/// A handler whose transformation is switched on by a setting of its own.
template <class T>
class ModifyingChangeEventHandler : public TypedChangeEventHandlerOf<T> {
public:
    static void Describe(TypeBuilder<ModifyingChangeEventHandler>& type) {
        type.template Base<TypedChangeEventHandlerOf<T>>().Field("valueModification",
                                                                 &ModifyingChangeEventHandler::ValueModification);
    }

    ValueTransformationMode ValueModification = ValueTransformationMode::Off;

private:
    ValueTransformationMode TransformationMode() const final { return ValueModification; }
};

/// Its transformation is offset + value × multiplier.
template <class T>
class NumericChangeEventHandler final : public ModifyingChangeEventHandler<T> {
public:
    static constexpr T DefaultMultiplier = 1;

    static void Describe(TypeBuilder<NumericChangeEventHandler>& type) {
        type.template Base<ModifyingChangeEventHandler<T>>()
            .Field("offset", &NumericChangeEventHandler::offset)
            .Field("multiplier", &NumericChangeEventHandler::multiplier);
    }

private:
    T TransformValue(T value) const override {
        // Whole numbers wrap around.
        using Wide = std::conditional_t<std::is_integral_v<T>, int64_t, T>;
        return static_cast<T>(offset + Wide{value} * multiplier);
    }

    T offset = 0;
    T multiplier = DefaultMultiplier;
};

using IntChangeEventHandler = NumericChangeEventHandler<int>;
using FloatChangeEventHandler = NumericChangeEventHandler<float>;

class StringChangeEventHandler final : public ModifyingChangeEventHandler<std::string> {
public:
    static void Describe(TypeBuilder<StringChangeEventHandler>& type);

    /// Gets the text as argument 0; one without braces is a suffix. `\n` and `\t` stand for a line break and a tab.
    std::string FormatString;

private:
    std::string TransformValue(std::string value) const override;
};

/// Passes a sprite or a texture on, and picks one of two for a flag.
template <class Picture>
class PictureChangeEventHandler final : public TypedChangeEventHandlerOf<std::shared_ptr<Picture>> {
public:
    static void Describe(TypeBuilder<PictureChangeEventHandler>& type) {
        type.template Base<TypedChangeEventHandlerOf<std::shared_ptr<Picture>>>()
            .Field("true" + TypeOf<Picture>().Name(), &PictureChangeEventHandler::whenTrue)
            .Field("false" + TypeOf<Picture>().Name(), &PictureChangeEventHandler::whenFalse);
    }

private:
    std::span<const Type* const> AdditionalSupportedConversionTypes() const override {
        static const Type* const types[] = {&TypeOf<bool>()};
        return types;
    }
    std::shared_ptr<Picture> ConvertValueToTargetType(const Value& value) const override {
        if (const auto flag = value.TryAs<bool>()) return ValueConversion::PickPicture(*flag, whenTrue, whenFalse);
        if (const auto picture = value.TryAs<std::shared_ptr<Picture>>()) return *picture;
        this->ThrowNotSupported(value);
    }
    void OnReset() override {
        if constexpr (std::same_as<Picture, Sprite>) whenTrue = whenFalse = nullptr;
    }

    std::shared_ptr<Picture> whenTrue, whenFalse;
};

using SpriteChangeEventHandler = PictureChangeEventHandler<Sprite>;
using TextureChangeEventHandler = PictureChangeEventHandler<Texture>;

/// Passes a colour on, and picks one of two for a flag.
class ColorChangeEventHandler final : public TypedChangeEventHandlerOf<Color> {
public:
    /// Gives the theme's positive or negative colour, or nothing while there is no theme.
    using ThemeColors = Delegate<std::optional<Color>(bool positive)>;

    static void Describe(TypeBuilder<ColorChangeEventHandler>& type);
    /// For this run.
    static void SetThemeColors(ThemeColors source);

private:
    std::span<const Type* const> AdditionalSupportedConversionTypes() const override {
        static const Type* const types[] = {&TypeOf<bool>()};
        return types;
    }
    ValueTransformationMode TransformationMode() const override;
    Color ConvertValueToTargetType(const Value& value) const override;
    Color TransformValue(Color value) const override { return value.WithAlpha(alphaOverride); }

    Color trueColor{0, 1, 0};
    Color falseColor{1, 0, 0};
    bool useThemeColors = false;
    bool overrideAlpha = false;
    float alphaOverride = 1;
};

/// Takes the other kind of vector too, whose z is dropped or zero.
template <class Vector, class Other>
class VectorChangeEventHandler final : public TypedChangeEventHandlerOf<Vector> {
private:
    std::span<const Type* const> AdditionalSupportedConversionTypes() const override {
        static const Type* const types[] = {&TypeOf<Other>()};
        return types;
    }
    Vector ConvertValueToTargetType(const Value& value) const override {
        const auto* other = std::get_if<Other>(&value.Held());
        return other ? Vector(Vector3(other->x, other->y, 0)) : value.As<Vector>();
    }
};

using Vector3ChangeEventHandler = VectorChangeEventHandler<Vector3, Vector2>;
using Vector2ChangeEventHandler = VectorChangeEventHandler<Vector2, Vector3>;

}  // namespace Praxim
