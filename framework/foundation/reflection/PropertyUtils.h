#pragma once

#include <cmath>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Praxim::PropertyUtils {

/// Stores a value that differs from the member's, and then runs the actions in order. Returns whether it differed.
template <class T>
bool SetProperty(T& member, std::type_identity_t<T> value, std::invocable auto&&... onChangedActions) {
    if (member == value) return false;
    if constexpr (std::floating_point<T>) {
        if (std::isnan(member) && std::isnan(value)) return false;
    }
    member = std::move(value);
    (onChangedActions(), ...);
    return true;
}

/// "Elevation" for "elevation" and for "_elevation".
inline std::string PropertyNameForBackingField(std::string_view backingFieldName) {
    std::string name(backingFieldName.substr(backingFieldName.starts_with('_')));
    if (char& first = name.at(0); first >= 'a' && first <= 'z') first += 'A' - 'a';
    return name;
}

}  // namespace Praxim::PropertyUtils
