#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/reflection/TypeBuilder.h"
#include "framework/foundation/serialization/JsonAnnotations.h"
#include "framework/foundation/serialization/JsonValue.h"
#include "framework/foundation/serialization/SerializationException.h"

/// The one mapping between JSON and described classes. Any thread may call it.
///
/// A class's fields, and its properties that have a setter, are an object's members, in the order of the description.
/// Lists are arrays, maps are objects, a `DateTime` is ISO 8601 text, a `JsonValue` is whatever stands there, and an
/// empty optional or pointer is null. Reading matches names in any case, skips those that the class lacks, and leaves
/// what is missing as it was constructed. Null empties what can be empty and changes nothing else. Numbers and flags
/// can be read as text, and from it. JsonAnnotations.h has the ways to depart from all this.
namespace Praxim::JsonConverter {

/// Fills an existing object. Throws `JsonException`, whose message never quotes a value.
void Populate(const JsonValue& json, Instance target);
JsonValue ToJson(Instance source);

/// A blank text counts as null.
JsonValue ParseDocument(std::string_view text);

/// Nothing for null.
template <class T>
std::optional<T> FromJson(const JsonValue& json) {
    std::optional<T> result;
    if (!json.IsNull()) Populate(json, Instance::Of(result.emplace()));
    return result;
}

/// Nothing for a blank text or null.
template <class T>
std::optional<T> Deserialize(std::string_view text) {
    return FromJson<T>(ParseDocument(text));
}

template <class T>
JsonValue ToJson(const T& source) {
    return ToJson(Instance::Of(source));
}

template <class T>
std::string Serialize(const T& source, JsonLayout layout = JsonLayout::Compact) {
    return ToJson(source).ToString(layout);
}

}  // namespace Praxim::JsonConverter
