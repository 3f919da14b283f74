#include "framework/events/handlers/ChangeEventHandlers.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Strings.h"
#include "engine/scene/Engine.h"

namespace Praxim {
namespace {

struct Theme {
    ColorChangeEventHandler::ThemeColors colors;
};

ValueTransformationMode OnIf(bool condition) {
    return condition ? ValueTransformationMode::On : ValueTransformationMode::Off;
}

std::string ReplaceLinebreakTokens(std::string_view text) {
    return Strings::Replace(Strings::Replace(Strings::Replace(text, R"(\n\r)", "\n"), R"(\n)", "\n"), R"(\t)", "\t");
}

}  // namespace

void BoolChangeEventHandler::Describe(TypeBuilder<BoolChangeEventHandler>& type) {
    type.Base<TypedChangeEventHandlerOf>()
        .Field("invertValue", &BoolChangeEventHandler::InvertValue)
        .Field("numberToBoolPivot", &BoolChangeEventHandler::NumberToBoolPivot)
        .Field("numberToBoolConversionMode", &BoolChangeEventHandler::NumberConversion)
        .Field("stringToBoolConversionMode", &BoolChangeEventHandler::StringConversion);
}

bool BoolChangeEventHandler::CanConvert(const Type& type) {
    using enum ConversionTarget;
    const ConversionTarget own = ConversionTargetFor(type);
    return own == Boolean || own == String || own == Single || own == Integer;
}

ValueTransformationMode BoolChangeEventHandler::TransformationMode() const {
    return OnIf(InvertValue);
}

bool BoolChangeEventHandler::ConvertValueToTargetType(const Value& value) const {
    if (!value.GetType()) return false;
    if (!CanConvert(*value.GetType())) ThrowNotSupported(value);
    if (const auto* flag = std::get_if<bool>(&value.Held())) return *flag;
    const auto* text = std::get_if<std::string>(&value.Held());
    return text ? ConvertStringToBool(*text, StringConversion) : ConvertNumberToBool(value.As<double>());
}

bool BoolChangeEventHandler::ConvertStringToBool(const std::string& text, StringToBoolConversionMode conversionMode) {
    switch (conversionMode) {
        case StringToBoolConversionMode::Default: return ValueConversion::ParseFlag(text);
        case StringToBoolConversionMode::NonEmptyTrue: return !text.empty();
    }
    throw ArgumentOutOfRangeException(
        fmt::format("conversionMode ({}): Unhandled enum value.", static_cast<int>(conversionMode)));
}

bool BoolChangeEventHandler::ConvertNumberToBool(double number) const {
    switch (NumberConversion) {
        using enum NumberToBoolConversionMode;
        case Default: return number != 0;
        case GreaterThan: return number > NumberToBoolPivot;
        case GreaterThanOrEqual: return number >= NumberToBoolPivot;
        case LessThanOrEqual: return number <= NumberToBoolPivot;
        case LessThan: return number < NumberToBoolPivot;
        default: return std::abs(number - NumberToBoolPivot) < 1e-5;
    }
}

void StringChangeEventHandler::Describe(TypeBuilder<StringChangeEventHandler>& type) {
    type.Base<ModifyingChangeEventHandler>().Field("formatString", &StringChangeEventHandler::FormatString);
}

std::string StringChangeEventHandler::TransformValue(std::string value) const {
    if (FormatString.empty()) return value;
    const bool isSuffix = FormatString.find('{') == std::string::npos;
    return ReplaceLinebreakTokens(Format(isSuffix ? "{0}" + FormatString : FormatString, value));
}

void ColorChangeEventHandler::Describe(TypeBuilder<ColorChangeEventHandler>& type) {
    type.Base<TypedChangeEventHandlerOf>()
        .Field("trueColor", &ColorChangeEventHandler::trueColor)
        .Field("falseColor", &ColorChangeEventHandler::falseColor)
        .Field("useThemeColors", &ColorChangeEventHandler::useThemeColors)
        .Field("overrideAlpha", &ColorChangeEventHandler::overrideAlpha)
        .Field("alphaOverride", &ColorChangeEventHandler::alphaOverride);
}

void ColorChangeEventHandler::SetThemeColors(ThemeColors source) {
    Engine::Current().State<Theme>().colors = std::move(source);
}

ValueTransformationMode ColorChangeEventHandler::TransformationMode() const {
    return OnIf(overrideAlpha);
}

Color ColorChangeEventHandler::ConvertValueToTargetType(const Value& value) const {
    if (const auto* color = std::get_if<Color>(&value.Held())) return *color;
    const auto* flag = std::get_if<bool>(&value.Held());
    if (!flag) ThrowNotSupported(value);
    const Color stored = *flag ? trueColor : falseColor;
    return useThemeColors ? Engine::Current().State<Theme>().colors(*flag).value_or(stored) : stored;
}

}  // namespace Praxim
