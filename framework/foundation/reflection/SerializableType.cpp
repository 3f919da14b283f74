#include "framework/foundation/reflection/SerializableType.h"

#include <utility>

#include <fmt/format.h>

#include "engine/scene/SceneObject.h"

namespace Praxim {
namespace {

const Type* FindByGuid(const std::string& guid) {
    for (const Type* type : TypeOf<Component>().RegisteredKinds()) {
        const auto* marked = type->Annotation<ClassGuidAttribute>();
        if (marked && marked->Guid == guid) return type;
    }
    return nullptr;
}

std::string NotFound(const std::string& guid, const std::string& name) {
    if (name.empty()) {
        return guid.empty() ? "No serialized data to resolve to a type" : "Failed to find type by GUID: " + guid;
    }
    if (guid.empty()) return "Type not found: " + name;
    return fmt::format("Type not found, tried looking for GUID '{}' first, then searched for type-name: {}", guid,
                       name);
}

}  // namespace

ClassGuidAttribute::ClassGuidAttribute(std::string guid) : Guid(std::move(guid)) {
    if (Guid.empty()) throw ArgumentException("Empty GUID not allowed!");
    if (Guid.size() != 36) throw ArgumentException("GUID must be 36 characters long");
}

void SerializableType::Describe(TypeBuilder<SerializableType>& type) {
    type.Field("fullyQualifiedTypeName", &SerializableType::FullyQualifiedTypeName)
        .Field("typeClassGuid", &SerializableType::TypeClassGuid);
}

const Type* SerializableType::Resolve() const {
    const Type* type = FindByGuid(TypeClassGuid);
    if (!type) type = Type::Find(FullyQualifiedTypeName);
    if (!type) Logger::Error(NotFound(TypeClassGuid, FullyQualifiedTypeName));
    return type;
}

}  // namespace Praxim
