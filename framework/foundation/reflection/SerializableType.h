#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/reflection/Type.h"

namespace Praxim {

/// An annotation that gives a component class an identity that outlasts its name. A subclass reports its base's.
struct ClassGuidAttribute {
    /// Throws `ArgumentException` unless it has 36 characters.
    explicit ClassGuidAttribute(std::string guid);

    std::string Guid;
};

/// An annotation for a `SerializableType` field: the class whose subclasses the field is meant to hold.
struct SerializableTypeFilterAttribute {
    const Type* BaseType = nullptr;
};

/// A stored reference to a registered class: by its GUID, or else by its name.
struct SerializableType {
    static void Describe(TypeBuilder<SerializableType>& describe);

    /// The class, found on first use and kept. Logs an error and gives null, each time, when there is no such class.
    const Praxim::Type* Type() const;
    operator const Praxim::Type*() const { return Type(); }  // NOLINT(google-explicit-constructor): stands for it

    /// Makes the next use find the class again.
    static void ClearTypeCache(const SerializableType& target) { target.cachedType = nullptr; }

    std::string FullyQualifiedTypeName;
    std::string TypeClassGuid;
    mutable const Praxim::Type* cachedType = nullptr;
};

/// The registered component classes by the GUIDs that they carry or inherit. Main thread only.
namespace SerializableTypeLookup {

/// Builds the table when there is none yet. Null when no class has that GUID, compared exactly.
const Type* TryGetByGuid(const std::string& guid);
/// The GUID that the class carries or inherits; empty when it has none.
std::string GetGuid(const Type& type);
/// Drops the table, to be built again at the next lookup.
void Release();

/// Every class of the registry that has a GUID, with it. Where several share one, the first registered wins.
std::map<std::string, const Type*> BuildGuidLookUp();
/// The pairs of GUID and class among those classes, in the order of their registration.
std::vector<std::pair<std::string, const Type*>> GetGuidMarkedTypesFromAssembly(const std::vector<const Type*>& types);

}  // namespace SerializableTypeLookup
}  // namespace Praxim
