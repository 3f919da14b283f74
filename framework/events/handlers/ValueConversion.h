#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Format.h"
#include "engine/reflection/Value.h"

/// The general conversions of bound values, in the user's culture. A value of a kind that does not convert throws
/// `InvalidCastException`, a text that does not parse `FormatException`, and too large a number
/// `ArgumentOutOfRangeException`.
namespace Praxim::ValueConversion {

/// What an optional, a pointer or a reference holds; any other type itself.
const Type& Held(const Type& type);
/// Whether every value of one type is also one of another, as all are of `Value`.
bool IsAssignable(const Type& to, const Type& from);
/// Whether it is a flag, a number, a text or an enumeration.
bool IsConvertible(const Type& type);
bool IsNumber(const Type& type);

template <class... Types>
bool HoldsAnyOf(const Value& value) {
    return (std::holds_alternative<Types>(value.Held()) || ...);
}

/// "True" or "False" in any case; the empty text is false.
bool ParseFlag(std::string_view text);
/// Halves go to the even neighbour.
int ToInt(const Value& value);
float ToFloat(const Value& value);
FormatArgument ToFormatArgument(const Value& value);
std::string ToText(const Value& value);

/// The picture for a flag. A missing one is a warning, and the false one stands in for the true one.
template <class Picture>
std::shared_ptr<Picture> PickPicture(bool flag, const std::shared_ptr<Picture>& whenTrue,
                                     const std::shared_ptr<Picture>& whenFalse) {
    if (!whenTrue || !whenFalse) {
        Logger::Warning(Format(R"(Trying to convert from boolean to {0}, but "True {0}" or "False {0}" is null.)",
                               TypeOf<Picture>().Name()));
    }
    return flag && whenTrue ? whenTrue : whenFalse;
}

/// For messages.
std::string TypeNameOf(const Value& value);

}  // namespace Praxim::ValueConversion
