#include "framework/foundation/reflection/TypeUtility.h"

#include <cstdint>
#include <string_view>
#include <typeinfo>
#include <utility>

#include <fmt/format.h>

namespace Praxim {
namespace {

struct Primitive {
    const std::type_info& id;
    std::string_view name, lowerCase, keyword;
};

constexpr Primitive Primitives[]{
    {typeid(bool), "Boolean", "boolean", "bool"},   {typeid(uint8_t), "Byte", "byte", "byte"},
    {typeid(int16_t), "Int16", "int16", "int16"},   {typeid(int), "Int32", "int32", "int"},
    {typeid(int64_t), "Int64", "int64", "long"},    {typeid(float), "Single", "single", "float"},
    {typeid(double), "Double", "double", "double"}, {typeid(std::string), "String", "String", "String"},
};

std::string Spell(const Type& type, std::string_view Primitive::* spelling) {
    for (const Primitive& primitive : Primitives) {
        if (primitive.id == type.Id()) return std::string(primitive.*spelling);
    }
    switch (type.Kind()) {
        case TypeKind::List: return fmt::format("List<{}>", Spell(type.Element(), spelling));
        case TypeKind::Map:
            return fmt::format("Dictionary<{},{}>", Spell(type.Key(), spelling), Spell(type.Element(), spelling));
        case TypeKind::Optional:
        case TypeKind::Shared:
        case TypeKind::Unique:
        case TypeKind::Reference: return Spell(type.Element(), spelling);
        default: return type.Name();
    }
}

}  // namespace

std::string TypeUtility::GetName(const Type& type) {
    return Spell(type, &Primitive::name);
}

std::string TypeUtility::GetCodeName(const Type& type) {
    return Spell(type, &Primitive::lowerCase);
}

std::vector<const Type*> TypeUtility::GetAncestorTypes(const Type& descendant, const Type* highestAncestor) {
    std::vector<const Type*> ancestors;
    for (const Type* type = &descendant; type != highestAncestor && !type->Bases().empty();) {
        type = type->Bases().front().type;
        if (type != highestAncestor) ancestors.push_back(type);
    }
    return ancestors;
}

std::string ReflectionUtility::GetCodeName(const Type& type) {
    return Spell(type, &Primitive::keyword);
}

const Type* ReflectionUtility::GetType(std::string_view typeName) {
    return Type::Find(typeName);
}

std::string ReflectionUtility::GetCodeName(const Method& methodInfo, const Type* owningType) {
    std::string name = "void ";
    if (owningType) name += GetCodeName(*owningType) + ".";
    name += methodInfo.Name() + "(";
    for (bool first = true; const TypeGetter parameter : methodInfo.Parameters()) {
        if (!std::exchange(first, false)) name += ",";
        name += GetCodeName(parameter());
    }
    return name + ")";
}

bool ReflectionUtility::IsValueProvider(const Member& memberInfo) {
    return memberInfo.IsField() || (memberInfo.GetRole() == Member::Role::Property && memberInfo.CanRead());
}

std::vector<const Type*> ReflectionUtility::FindAllDerivedTypes(const Type& base,
                                                                std::function<bool(const Type&)> typeFilter) {
    std::vector<const Type*> kinds = base.RegisteredKinds();
    std::erase_if(kinds, [&](const Type* kind) { return kind == &base || (typeFilter && !typeFilter(*kind)); });
    return kinds;
}

}  // namespace Praxim
