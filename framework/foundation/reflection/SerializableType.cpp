#include "framework/foundation/reflection/SerializableType.h"

#include <optional>
#include <utility>

#include <fmt/format.h>

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace Praxim {
namespace {

struct GuidMarkedTypes {
    std::optional<std::map<std::string, const Type*>> table;
};

std::optional<std::map<std::string, const Type*>>& Table() {
    return Engine::Current().State<GuidMarkedTypes>().table;
}

}  // namespace

ClassGuidAttribute::ClassGuidAttribute(std::string guid) : Guid(std::move(guid)) {
    if (Guid.empty()) throw ArgumentException("Empty GUID not allowed!");
    if (Guid.size() != 36) throw ArgumentException("GUID must be 36 characters long");
}

void SerializableType::Describe(TypeBuilder<SerializableType>& describe) {
    describe.Field("fullyQualifiedTypeName", &SerializableType::FullyQualifiedTypeName)
        .Field("typeClassGuid", &SerializableType::TypeClassGuid);
}

const Type* SerializableType::Type() const {
    if (cachedType) return cachedType;
    const bool byGuid = !TypeClassGuid.empty();
    if (byGuid) cachedType = SerializableTypeLookup::TryGetByGuid(TypeClassGuid);
    if (cachedType) return cachedType;
    if (FullyQualifiedTypeName.empty()) {
        Logger::Error(byGuid ? "Failed to find type by GUID: " + TypeClassGuid
                             : "No serialized data to resolve to a type");
        return nullptr;
    }
    cachedType = Praxim::Type::Find(FullyQualifiedTypeName);
    if (cachedType) return cachedType;
    Logger::Error(byGuid ? fmt::format("Type not found, tried looking for GUID '{}' first, then searched for "
                                       "type-name: {}",
                                       TypeClassGuid, FullyQualifiedTypeName)
                         : "Type not found: " + FullyQualifiedTypeName);
    return nullptr;
}

const Type* SerializableTypeLookup::TryGetByGuid(const std::string& guid) {
    auto& table = Table();
    if (!table) table = BuildGuidLookUp();
    const auto found = table->find(guid);
    return found == table->end() ? nullptr : found->second;
}

std::string SerializableTypeLookup::GetGuid(const Type& type) {
    if (const auto* marked = type.Annotation<ClassGuidAttribute>()) return marked->Guid;
    for (const Type::Base& base : type.Bases()) {
        if (std::string guid = GetGuid(*base.type); !guid.empty()) return guid;
    }
    return {};
}

void SerializableTypeLookup::Release() {
    Table().reset();
}

std::map<std::string, const Type*> SerializableTypeLookup::BuildGuidLookUp() {
    std::map<std::string, const Type*> table;
    for (auto& [guid, type] : GetGuidMarkedTypesFromAssembly(TypeOf<Component>().RegisteredKinds())) {
        table.emplace(std::move(guid), type);
    }
    return table;
}

std::vector<std::pair<std::string, const Type*>> SerializableTypeLookup::GetGuidMarkedTypesFromAssembly(
    const std::vector<const Type*>& types) {
    std::vector<std::pair<std::string, const Type*>> marked;
    for (const Type* type : types) {
        if (std::string guid = GetGuid(*type); !guid.empty()) marked.emplace_back(std::move(guid), type);
    }
    return marked;
}

}  // namespace Praxim
