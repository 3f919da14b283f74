#pragma once

#include <optional>

#include "framework/foundation/serialization/JsonConverter.h"

namespace Praxim::CloneExtensions {

/// A deep copy by way of JSON: a new object of the class, filled from what the source writes, whatever its
/// constructor put in first. Nothing for no source.
template <class T>
std::optional<T> CloneJson(const T* source) {
    if (!source) return std::nullopt;
    return JsonConverter::FromJson<T>(JsonConverter::ToJson(*source));
}

}  // namespace Praxim::CloneExtensions
