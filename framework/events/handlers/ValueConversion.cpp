/*
 * Converts values of any supported kind to numbers and text, and answers which types can be
 * converted or assigned. The type questions look through wrappers with Held first, so an optional
 * int counts as an int. The number conversions treat text apart, since ToNumber refuses it, and
 * failures are reported by exceptions that name the type or the text.
 */
#include "framework/events/handlers/ValueConversion.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Strings.h"
#include "framework/foundation/reflection/TypeUtility.h"

namespace Praxim::ValueConversion {
namespace {

/// A flag, a number or an enumerator as a number, and an absent value as zero.
double ToNumber(const Value& value, std::string_view wanted) {
    const Instance view = value.View();
    if (!view) return 0;
    if (view.Kind() == TypeKind::Real) return view.Real();
    if (view.Kind() == TypeKind::Bool || view.Kind() == TypeKind::Integer) return static_cast<double>(view.Integer());
    throw InvalidCastException(fmt::format("Cannot convert {} to {}.", TypeNameOf(value), wanted));
}

template <class Number>
Number RequireParsed(std::optional<Number> number, std::string_view text) {
    if (!number) throw FormatException(fmt::format("\"{}\" is not a number of the wanted kind.", text));
    return *number;
}

}  // namespace

const Type& Held(const Type& type) {
    using enum TypeKind;
    const TypeKind kind = type.Kind();
    // Recurses until no wrapper is left, so an optional shared pointer to a Sprite gives Sprite.
    return kind == Optional || kind == Shared || kind == Unique || kind == Reference ? Held(type.Element()) : type;
}

bool IsAssignable(const Type& to, const Type& from) {
    // The test runs from the incoming type to the target: a derived type fits its base, but not
    // the other way round.
    return to.Kind() == TypeKind::Dynamic || Held(from).IsA(Held(to));
}

bool IsConvertible(const Type& type) {
    const TypeKind kind = Held(type).Kind();
    return IsNumber(type) || kind == TypeKind::Bool || kind == TypeKind::Text || kind == TypeKind::Enum;
}

bool IsNumber(const Type& type) {
    return Held(type).Kind() == TypeKind::Integer || Held(type).Kind() == TypeKind::Real;
}

bool ParseFlag(std::string_view text) {
    if (Strings::EqualsIgnoringAsciiCase(Strings::Trim(text), "True")) return true;
    if (text.empty() || Strings::EqualsIgnoringAsciiCase(Strings::Trim(text), "False")) return false;
    throw FormatException(fmt::format("\"{}\" is neither True nor False.", text));
}

int ToInt(const Value& value) {
    const auto* text = std::get_if<std::string>(&value.Held());
    // Text is read as a 64-bit number, so "3000000000" parses and is then refused by the range
    // check, not as a format error. Other numbers are rounded first: 2.5 gives 2 and 3.5 gives 4.
    const double number = text ? static_cast<double>(RequireParsed(Strings::ParseNumber<int64_t>(*text), *text))
                               : std::nearbyint(ToNumber(value, "Int32"));
    // The check comes before the cast because casting a double outside the range of int is
    // undefined. NaN fails both comparisons and so throws as well.
    if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
        return static_cast<int>(number);
    }
    throw ArgumentOutOfRangeException(fmt::format("{} is too large or too small for an Int32.", number));
}

float ToFloat(const Value& value) {
    const auto* text = std::get_if<std::string>(&value.Held());
    return static_cast<float>(text ? RequireParsed(Culture::Current().ParseNumber(*text), *text)
                                   : ToNumber(value, "Single"));
}

FormatArgument ToFormatArgument(const Value& value) {
    // Asked for first, since the visit below would turn a time into plain text and lose it as a
    // time.
    if (const auto* time = value.View().As<DateTime>()) return *time;
    return std::visit(
        [&]<class T>(const T& held) -> FormatArgument {
            // Numbers keep their own type, so that the formatting can still treat them as numbers.
            if constexpr (std::is_arithmetic_v<T>) {
                return held;
            } else {
                return value.ToString();
            }
        },
        value.Held());
}

std::string ToText(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value.Held())) return *text;
    return Praxim::ToText(ToFormatArgument(value));
}

std::string TypeNameOf(const Value& value) {
    // An absent value has no type, so error messages can be built for it too.
    return value.GetType() ? TypeUtility::GetName(*value.GetType()) : "null";
}

}  // namespace Praxim::ValueConversion
