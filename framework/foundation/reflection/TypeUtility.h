#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/Type.h"

namespace Praxim::TypeUtility {

/// A name for messages, free of the compiler's spelling: "Int32", "String", "List<Single>", "Door".
/// An optional, a pointer or a reference goes by what it holds.
std::string GetName(const Type& type);

/// The same with flags and numbers in lower case: "List<int32>".
std::string GetCodeName(const Type& type);

/// The first bases, nearest first, up to but without `highestAncestor`.
std::vector<const Type*> GetAncestorTypes(const Type& descendant, const Type* highestAncestor = nullptr);

/// The class's annotation of a kind, or else the nearest inherited one; null when there is none.
template <class A>
const A* GetCustomAttribute(const Type& type) {
    if (const A* own = type.Annotation<A>()) return own;
    for (const Type::Base& base : type.Bases()) {
        if (const A* inherited = GetCustomAttribute<A>(*base.type)) return inherited;
    }
    return nullptr;
}

}  // namespace Praxim::TypeUtility

namespace Praxim::ReflectionUtility {

/// The registered class of that short or full name; null when there is none.
const Type* GetType(std::string_view typeName);

/// A name as code would spell it: "Dictionary<String,int>".
std::string GetCodeName(const Type& type);

/// "void Counter.Add(int,float)"; without an owning class, "void Add(int,float)". Methods that can be called by name
/// return nothing.
std::string GetCodeName(const Method& methodInfo, const Type* owningType);

/// Whether reading the member gives a value: a field does, a property when it can be read.
bool IsValueProvider(const Member& memberInfo);

/// The registered classes that derive from a class and that the filter, if any, accepts; abstract ones included.
/// Every call walks the registry anew.
std::vector<const Type*> FindAllDerivedTypes(const Type& base, std::function<bool(const Type&)> typeFilter = {});

}  // namespace Praxim::ReflectionUtility
