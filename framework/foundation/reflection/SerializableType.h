#pragma once

#include <string>

#include "engine/reflection/Type.h"

namespace Praxim {

/// An annotation that gives a component class an identity that outlasts its name.
struct ClassGuidAttribute {
    /// Throws `ArgumentException` unless it has 36 characters.
    explicit ClassGuidAttribute(std::string guid);

    std::string Guid;
};

/// A stored reference to a registered class: by its GUID, or else by its name.
struct SerializableType {
    static void Describe(TypeBuilder<SerializableType>& type);

    /// Logs an error and gives null when there is no such class.
    const Type* Resolve() const;

    std::string FullyQualifiedTypeName;
    std::string TypeClassGuid;
};

}  // namespace Praxim
