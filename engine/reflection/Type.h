#pragma once

#include <any>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/reflection/EngineObject.h"

namespace Praxim {

class Instance;
class Value;

/// The description of `T`. Made on first use; any thread may ask. Defined in TypeOf.h.
template <class T>
const Type& TypeOf();

using TypeGetter = const Type& (*)();

enum class TypeKind {
    Bool,
    Integer,
    Real,
    Text,
    Enum,
    Record,     ///< A class with a `Describe`.
    List,       ///< `std::vector` or `std::array`.
    Map,        ///< `std::map` or `std::unordered_map`.
    Optional,   ///< `std::optional`.
    Shared,     ///< `std::shared_ptr`: an asset, which clones share.
    Unique,     ///< `std::unique_ptr`: an owned part, which clones copy.
    Reference,  ///< A `Ref` to an engine object or to one of its interfaces.
    Dynamic,    ///< `Value`.
    Opaque,     ///< Anything else.
};

/// Plain values attached to a class or a member, which mappings and tools look up by their type.
class Annotated {
public:
    template <class A>
    const A* Annotation() const {
        for (const std::any& annotation : annotations) {
            if (const A* found = std::any_cast<A>(&annotation)) return found;
        }
        return nullptr;
    }
    std::span<const std::any> Annotations() const { return annotations; }

private:
    friend class TypeBuilderBase;
    std::vector<std::any> annotations;
};

/// A named value of a class.
class Member : public Annotated {
public:
    enum class Role {
        Field,     ///< Stored: read from markup and documents, and cloned.
        Property,  ///< Reached through functions while the program runs; neither read from markup nor cloned.
        Alias,     ///< A shorter way for markup to set fields.
    };

    /// How the value is reached in an object of the declaring class.
    struct Access {
        virtual ~Access() = default;
        virtual void* Address(void* self) const;
        virtual Value Get(void* self) const;
        virtual void Set(void* self, const Value& value) const;
        /// Copies a field whose type is copied by assignment from one object to another, and returns whether it did.
        virtual bool Assign(void* self, const void* source) const;
    };

    const std::string& Name() const { return name; }
    Role GetRole() const { return role; }
    bool IsField() const { return role == Role::Field; }
    const Type& ValueType() const { return valueType(); }
    const Type& DeclaringType() const { return *declaringType; }
    bool CanRead() const { return reader != nullptr; }
    bool CanWrite() const { return IsField() || writer; }

    /// A field's storage in an object.
    Instance In(Instance self) const;
    Value Get(Instance self) const;
    /// Goes through the setter, where there is one. Throws `InvalidCastException` for a value of another type.
    void Set(Instance self, const Value& value) const;

private:
    friend class Instance;
    friend class TypeBuilderBase;
    std::string name;
    Role role = Role::Field;
    TypeGetter valueType = nullptr;
    const Type* declaringType = nullptr;
    std::unique_ptr<const Access> reader;
    std::unique_ptr<const Access> writer;
};

/// A function of a class that can be called by name.
class Method : public Annotated {
public:
    struct Call {
        virtual ~Call() = default;
        virtual void Invoke(void* self, const Value* arguments) const = 0;
    };

    const std::string& Name() const { return name; }
    std::span<const TypeGetter> Parameters() const { return parameters; }

    /// Arguments beyond the parameters are ignored; too few, or one of another type, throw.
    void Invoke(Instance self, std::span<const Value> arguments) const;

private:
    friend class TypeBuilderBase;
    std::string name;
    const Type* declaringType = nullptr;
    std::vector<TypeGetter> parameters;
    std::unique_ptr<const Call> call;
};

struct Enumerator {
    std::string name;
    int64_t number = 0;
};

namespace Detail {

/// What can be done with a value whose type only its description knows. Each is null where it does not apply.
struct TypeOperations {
    TypeKind kind = TypeKind::Opaque;
    TypeGetter element = nullptr;
    TypeGetter key = nullptr;
    void (*describe)(Type&) = nullptr;

    void* (*create)() = nullptr;
    void (*destroy)(void*) = nullptr;
    std::shared_ptr<void> (*createShared)() = nullptr;
    void (*copy)(void* to, const void* from) = nullptr;
    std::pair<const std::type_info*, void*> (*mostDerived)(void*) = nullptr;

    int64_t (*getInteger)(const void*) = nullptr;
    bool (*setInteger)(void*, int64_t) = nullptr;

    size_t (*size)(const void*) = nullptr;
    bool (*resize)(void*, size_t) = nullptr;
    void* (*at)(void*, size_t) = nullptr;
    void (*forEach)(void*, FunctionRef<void(const void*, void*)>) = nullptr;
    void* (*insert)(void*, const void* key) = nullptr;

    std::shared_ptr<void> (*getShared)(const void*) = nullptr;
    void (*setShared)(void*, std::shared_ptr<void>) = nullptr;
    void (*adopt)(void*, void* pointee) = nullptr;
    EngineObject* (*getObject)(const void*) = nullptr;
    bool (*setObject)(void*, EngineObject*) = nullptr;
};

/// A type's own text form.
struct TextForm {
    virtual ~TextForm() = default;
    virtual void Parse(void* value, std::string_view text) const = 0;
    virtual bool Print(const void* value, std::string& text) const = 0;
    virtual void Copy(void* to, const void* from) const = 0;
};

}  // namespace Detail

/// What is known of a C++ type while the program runs. One description serves scene loading, cloning, binding by
/// name, style selectors, and the XML and JSON mappings. Descriptions live as long as the process and never change.
class Type {
public:
    struct Base {
        const Type* type;
        void* (*upcast)(void*);
    };

    Type(const std::type_info& id, const Detail::TypeOperations& operations);

    /// The registered class of that short or full name; null when there is none, or more than one.
    static const Type* Find(std::string_view name);
    /// Null when nobody has yet asked for that type's description.
    static const Type* Find(const std::type_info& id);
    /// The registered classes that are this one or derive from it, in the order of their registration.
    std::vector<const Type*> RegisteredKinds() const;
    /// Makes the class known by name. See `RegisterTypes`.
    void Register() const;

    const std::string& Name() const { return name; }
    /// With enclosing classes and namespaces: "LoginEvent.Begin".
    const std::string& FullName() const { return fullName; }
    const std::type_info& Id() const { return id; }
    TypeKind Kind() const { return operations.kind; }
    bool CanCreate() const { return operations.create != nullptr; }

    /// What a list, map, optional, pointer or reference holds.
    const Type& Element() const;
    const Type& Key() const;

    std::span<const Base> Bases() const { return Described().bases; }
    /// Whether it is that class or names it, directly or not, as a base.
    bool IsA(const Type& other) const;

    /// The inherited members first, each class's in the order in which it describes them.
    std::span<const Member* const> Members() const { return Described().allMembers; }
    const Member* FindMember(std::string_view name) const;
    /// The methods of that name, the class's own before the inherited ones.
    std::vector<const Method*> FindMethods(std::string_view name) const;

    std::span<const Enumerator> Enumerators() const { return Described().enumerators; }

    /// Whether `Instance::Parse` can read one.
    bool HasTextForm() const;

    /// The class's own annotation of that type; those of its bases do not count.
    template <class A>
    const A* Annotation() const {
        return Described().annotated.Annotation<A>();
    }
    std::span<const std::any> Annotations() const { return Described().annotated.Annotations(); }

    bool operator==(const Type& other) const { return this == &other; }

private:
    friend class Instance;
    friend class OwnedInstance;
    friend class TypeBuilderBase;

    const Type& Described() const;

    const std::type_info& id;
    const Detail::TypeOperations operations;
    const std::string name;
    const std::string fullName;

    mutable std::once_flag describing;
    mutable std::atomic<bool> described = false;
    Annotated annotated;
    std::vector<Base> bases;
    std::vector<Member> members;
    std::vector<const Member*> allMembers;
    std::vector<Method> methods;
    std::vector<Enumerator> enumerators;
    std::unique_ptr<const Detail::TextForm> textForm;
};

}  // namespace Praxim
