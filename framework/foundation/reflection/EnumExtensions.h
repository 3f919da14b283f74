#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/reflection/TypeOf.h"

namespace Praxim::EnumExtensions {

/// The enumerator of exactly that name.
template <class E>
std::optional<E> TryParseToEnum(std::string_view name) {
    for (const Enumerator& enumerator : TypeOf<E>().Enumerators()) {
        if (enumerator.name == name) return static_cast<E>(enumerator.number);
    }
    return std::nullopt;
}

/// True, with the enumerator of exactly that name; else false, with the default. A number is no name.
template <class E>
bool TryParseToEnum(std::string_view strEnumValue, E& enumValue, E defaultValue) {
    const std::optional<E> parsed = TryParseToEnum<E>(strEnumValue);
    enumValue = parsed.value_or(defaultValue);
    return parsed.has_value();
}

/// The enumerator's name, or else its number.
template <class E>
std::string GetName(E value) {
    for (const Enumerator& enumerator : TypeOf<E>().Enumerators()) {
        if (static_cast<E>(enumerator.number) == value) return enumerator.name;
    }
    return std::to_string(static_cast<int64_t>(value));
}

/// In ascending order.
template <class E>
std::vector<E> GetValues() {
    static_assert(std::is_enum_v<E>, "GetValues is for enumerations alone");
    std::vector<E> values;
    for (const Enumerator& enumerator : TypeOf<E>().Enumerators()) values.push_back(static_cast<E>(enumerator.number));
    std::ranges::sort(values);
    return values;
}

}  // namespace Praxim::EnumExtensions
