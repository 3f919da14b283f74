#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/foundation/serialization/SerializationException.h"
#include "framework/foundation/serialization/XmlAnnotations.h"

/// The one mapping between XML and described classes. Any thread may call it.
///
/// A class's fields, and its properties that have a setter, are child elements of the same name, in the order of the
/// description. A list is a wrapper whose items are named after their class ("string", "int", "Scenario"); as a
/// document it is "ArrayOfScenario". An empty optional or pointer is left out, and a pointer to a subclass carries
/// `xsi:type`. Reading skips what the class does not name, and leaves what the document does not name as it was
/// constructed. XmlAnnotations.h has the ways to depart from all this.
namespace Praxim::XmlConverter {

/// Fills an existing object. Anything before the first '<' is ignored. Throws `XmlException`.
void Populate(std::string_view text, Instance target);
std::string Serialize(Instance source);

/// Nothing for an empty text. `T` may be a record, a list or a pointer to either.
template <class T>
std::optional<T> Deserialize(std::string_view text) {
    std::optional<T> result;
    if (!text.empty()) Populate(text, Instance::Of(result.emplace()));
    return result;
}

/// With a declaration, and indented by two spaces.
template <class T>
std::string Serialize(const T& source) {
    return Serialize(Instance::Of(source));
}

}  // namespace Praxim::XmlConverter
