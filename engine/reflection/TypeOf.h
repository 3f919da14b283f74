/*
 * Works out at compile time what kind of type `T` is and which operations it allows, and gives
 * each `T` one static `Type` holding that table. `TypeOf` asks `OperationsOf`, which classifies
 * with `KindOf` and then lets the helpers for lifetimes, collections, holders and references fill
 * in the function pointers that fit. Those functions take untyped pointers and cast them straight
 * back to `T`, so a caller must pair each table with objects of exactly its type. Classes and
 * enumerations also carry `DescribeType`, which fills in their bases, members or enumerators
 * through a builder when it is run.
 */
#pragma once

#include <array>
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/reflection/KnownCast.h"
#include "engine/reflection/Type.h"

namespace Praxim {

// A type that cannot have a static `Describe` gets a free one, declared beside it.
void Describe(TypeBuilder<Color>& type);
void Describe(TypeBuilder<Insets>& type);
void Describe(TypeBuilder<Quaternion>& type);
void Describe(TypeBuilder<Rect>& type);
void Describe(TypeBuilder<Vector2>& type);
void Describe(TypeBuilder<Vector3>& type);
void Describe(TypeBuilder<Vector4>& type);

/// The part of `TypeBuilder` that does not depend on the class.
class TypeBuilderBase {
public:
    explicit TypeBuilderBase(Type& type) : type(type) {}

    // Public, unlike the protected functions below, because `DescribeType` calls it on a bare
    // builder. `upcast` takes the address of an object of the described class and returns that of
    // its `base` part.
    void AddBase(const Type& base, void* (*upcast)(void*));
    /// Names an enumerator after the signature of a function that has it as its template argument, if it has a name.
    void AddEnumeratorFromSignature(std::string_view signature, int64_t number);

protected:
    // These take over the objects that they are given.
    void AddMember(std::string_view name, Member::Role role, TypeGetter valueType, const Member::Access* reader,
                   const Member::Access* writer);
    void AddMethod(std::string_view name, std::initializer_list<TypeGetter> parameters, const Method::Call* call);
    void SetTextForm(const Detail::TextForm* form);

    void AddEnumerator(std::string_view name, int64_t number);
    void AnnotateType(std::any annotation);
    // Takes no member name: `TypeBuilder` calls it straight after the `AddMember` that it belongs
    // to, and that order ties the two together.
    void AnnotateMember(std::any annotation);
    void AnnotateMethod(std::any annotation);

private:
    Type& type;
};

namespace Detail {

template <class T, template <class...> class Template>
inline constexpr bool IsInstanceOf = false;
template <template <class...> class Template, class... Args>
inline constexpr bool IsInstanceOf<Template<Args...>, Template> = true;

template <class T>
inline constexpr bool IsArray = false;
template <class T, size_t N>
inline constexpr bool IsArray<std::array<T, N>> = true;

/// Whether assigning copies all there is to it, as with numbers and glm's vectors, whose copying is spelled out.
template <class T>
concept PlainData = std::is_trivially_copy_assignable_v<T> || requires { typename T::length_type; };

// Never called, only used in `decltype` and `requires`: deduces the class for which a `Describe`
// was written. For a class that merely inherits one, that is the base and not the class itself.
template <class T>
T* DescribedClass(void (*)(TypeBuilder<T>&));

template <class T>
concept HasStaticDescribe = requires { DescribedClass(&T::Describe); };
template <class T>
concept HasFreeDescribe = requires(TypeBuilder<T>& builder) { Describe(builder); };

// The order of the tests matters. `bool` is also integral, so it comes first, and a described
// class is a Record even if it has a `mapped_type`. `std::vector<bool>` is taken out before the
// lists because its packed elements have no addresses for `at` to return.
template <class T>
constexpr TypeKind KindOf() {
    using enum TypeKind;
    if constexpr (std::same_as<T, bool>)
        return Bool;
    else if constexpr (std::integral<T>)
        return Integer;
    else if constexpr (std::same_as<T, float> || std::same_as<T, double>)
        return Real;
    else if constexpr (std::same_as<T, std::string>)
        return Text;
    else if constexpr (std::is_enum_v<T>)
        return Enum;
    else if constexpr (std::same_as<T, Value>)
        return Dynamic;
    else if constexpr (HasStaticDescribe<T> || HasFreeDescribe<T>)
        return Record;
    else if constexpr (std::same_as<T, std::vector<bool>>)
        return Opaque;
    else if constexpr (IsInstanceOf<T, std::vector> || IsArray<T>)
        return List;
    else if constexpr (requires { typename T::mapped_type; })
        return Map;
    else if constexpr (IsInstanceOf<T, std::optional>)
        return Optional;
    else if constexpr (IsInstanceOf<T, std::shared_ptr>)
        return Shared;
    else if constexpr (IsInstanceOf<T, std::unique_ptr>)
        return Unique;
    else if constexpr (IsInstanceOf<T, Ref>)
        return std::is_polymorphic_v<typename T::Referent> ? Reference : Opaque;
    else
        return Opaque;
}

// Casts in two steps because a base part may lie at another address than the whole object, as with
// a second base class. The pointer must be that of a `Derived`; `void*` carries nothing to check
// it by.
template <class Derived, class Base>
void* Upcast(void* object) {
    return static_cast<Base*>(static_cast<Derived*>(object));
}

// The compiler's text for this function spells out the template argument: by name where an
// enumerator has that value, otherwise as a cast number.
template <auto Enumerator>
constexpr const char* Signature() {
    return __PRETTY_FUNCTION__;
}

/// The numbers that are tried for an enumeration's names: -1 to 64, then the powers of two.
constexpr int64_t EnumeratorCandidate(int index) {
    // Index 0 gives -1 and 65 gives 64; 66 goes on with 1 << 7, which is 128, so 64 is not tried
    // twice. The last of the 90 indices, 89, gives 1 << 30.
    return index <= 65 ? index - 1 : int64_t{1} << (index - 59);
}

template <class E, int... Indices>
void FindEnumerators(TypeBuilderBase builder, std::integer_sequence<int, Indices...>) {
    static constexpr const char* signatures[]{Signature<static_cast<E>(EnumeratorCandidate(Indices))>()...};
    for (int index = 0; const char* signature : signatures) {
        const int64_t number = EnumeratorCandidate(index++);
        // Skips numbers that the underlying type cannot hold, which would otherwise repeat another
        // enumerator under a wrong number. With `uint8_t`, -1 turns into 255 and 256 into 0, and
        // neither equals its candidate.
        if (static_cast<int64_t>(static_cast<E>(number)) == number) {
            builder.AddEnumeratorFromSignature(signature, number);
        }
    }
}

/// A class without a `Describe` of its own is described by the one that it inherits.
template <class T>
void DescribeType(Type& type) {
    if constexpr (HasFreeDescribe<T>) {
        TypeBuilder<T> builder(type);
        Describe(builder);
    } else if constexpr (std::is_enum_v<T>) {
        // Braces accept a plain number only where the underlying type is fixed. `FindEnumerators`
        // relies on that, since it casts candidates to the enumeration in constant expressions,
        // whether or not an enumerator has that value.
        static_assert(requires { T{0}; }, "Only an enum class can be described.");
        FindEnumerators<T>(TypeBuilderBase(type), std::make_integer_sequence<int, 90>());
    } else if constexpr (std::same_as<decltype(DescribedClass(&T::Describe)), T*>) {
        TypeBuilder<T> builder(type);
        T::Describe(builder);
    } else {
        using Base = std::remove_pointer_t<decltype(DescribedClass(&T::Describe))>;
        // The inherited `Describe` takes a builder for `Base`, so it cannot run on this type.
        // Naming `Base` as the only base is enough to inherit its members.
        TypeBuilderBase(type).AddBase(TypeOf<Base>(), &Upcast<T, Base>);
    }
}

template <class T>
T& Typed(const void* value) {
    return *static_cast<T*>(const_cast<void*>(value));
}

template <class T>
void* Untyped(const T* value) {
    return const_cast<T*>(value);
}

template <class T>
constexpr void AddLifetimeOperations(TypeOperations& operations) {
    constexpr TypeKind kind = KindOf<T>();
    using enum TypeKind;
    // Abstract classes are not default constructible and so get no `create`. `new T()`
    // value-initializes, so a number starts at zero.
    if constexpr (std::is_default_constructible_v<T> && (kind != Opaque || PlainData<T>)) {
        operations.create = []() -> void* { return new T(); };
        if constexpr (requires(T& value) { value.weak_from_this(); }) {
            // `weak_from_this` works only if a typed shared pointer took the object over first.
            // Wrapping the untyped result of `create` in a `shared_ptr<void>` would not set that
            // up.
            operations.createShared = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
        }
        operations.destroy = [](void* value) { std::default_delete<T>{}(&Typed<T>(value)); };
    }
    // Copying a Shared value shares its pointee. A vector or a record with a string field gets no
    // `copy`, and `FieldAccess::Assign` then returns false.
    if constexpr (PlainData<T> || kind == Text || kind == Shared) {
        operations.copy = [](void* to, const void* from) { Typed<T>(to) = Typed<T>(from); };
    }
    if constexpr (std::is_polymorphic_v<T>) {
        operations.mostDerived = [](void* value) {
            T* object = &Typed<T>(value);
            // Both halves belong together: the address is that of the whole object, which may
            // differ from `value`, and so fits only the type returned with it.
            return std::pair(&typeid(*object), dynamic_cast<void*>(object));
        };
    }
}

template <class T>
constexpr void AddCollectionOperations(TypeOperations& operations) {
    operations.size = [](const void* collection) { return Typed<T>(collection).size(); };
    operations.resize = [](void* collection, size_t size) {
        T& typed = Typed<T>(collection);
        if constexpr (IsInstanceOf<T, std::vector> && std::default_initializable<typename T::value_type>) {
            typed.resize(size);
        } else if constexpr (!IsArray<T>) {
            // Maps, and vectors whose elements cannot be default constructed, can only be emptied.
            // Asking a map of two entries for five leaves it alone and returns false, as does
            // asking an array of three for two.
            if (size == 0) typed.clear();
        }
        return typed.size() == size;
    };
    if constexpr (KindOf<T>() == TypeKind::List) {
        operations.element = &TypeOf<typename T::value_type>;
        // An index past the end throws `std::out_of_range`. For a vector, the address holds only
        // until it reallocates.
        operations.at = [](void* list, size_t index) { return Untyped(&Typed<T>(list).at(index)); };
    } else {
        operations.key = &TypeOf<typename T::key_type>;
        operations.element = &TypeOf<typename T::mapped_type>;
        operations.forEach = [](void* map, FunctionRef<void(const void*, void*)> visit) {
            for (auto& [key, value] : Typed<T>(map)) visit(&key, &value);
        };
        if constexpr (std::default_initializable<typename T::mapped_type>) {
            operations.insert = [](void* map, const void* key) {
                // A key that is already there yields its present value, unchanged; a new one gets
                // a value-initialized entry.
                return Untyped(&Typed<T>(map)[Typed<typename T::key_type>(key)]);
            };
        }
    }
}

/// An optional or a pointer is a list of at most one.
template <class T>
constexpr void AddHolderOperations(TypeOperations& operations) {
    using Held = std::remove_cvref_t<decltype(*std::declval<T>())>;
    operations.element = &TypeOf<Held>;
    operations.at = [](void* holder, size_t) { return Typed<T>(holder) ? Untyped(&*Typed<T>(holder)) : nullptr; };
    operations.resize = [](void* holder, size_t size) {
        // Drops the old content even when one element is asked for, so an optional holding 7
        // becomes a fresh 0. Pointers stay null and report false for size 1; they are filled
        // through `setShared` or `adopt`.
        Typed<T>(holder).reset();
        if constexpr (KindOf<T>() == TypeKind::Optional && std::default_initializable<Held>) {
            if (size == 1) Typed<T>(holder).emplace();
        }
        return size == (Typed<T>(holder) ? 1 : 0);
    };
    if constexpr (KindOf<T>() == TypeKind::Shared) {
        operations.getShared = [](const void* pointer) {
            // Shares ownership with the original pointer while storing the address without
            // `const`, which a plain conversion from a pointer to const would not allow.
            return std::shared_ptr<void>(Typed<T>(pointer), Untyped(Typed<T>(pointer).get()));
        };
        operations.setShared = [](void* pointer, std::shared_ptr<void> shared) {
            // The cast is unchecked: `shared` must hold the address of a `Held`, already upcast if
            // the object is of a derived class.
            Typed<T>(pointer) = std::static_pointer_cast<Held>(std::move(shared));
        };
    } else if constexpr (KindOf<T>() == TypeKind::Unique) {
        // Takes ownership of `pointee` and deletes what was held before.
        operations.adopt = [](void* pointer, void* pointee) { Typed<T>(pointer).reset(static_cast<Held*>(pointee)); };
    }
}

template <class T>
constexpr void AddReferenceOperations(TypeOperations& operations) {
    using Referent = std::remove_const_t<typename T::Referent>;
    operations.element = &TypeOf<Referent>;
    operations.getObject = [](const void* reference) {
        return const_cast<EngineObject*>(KnownCast<const EngineObject*>(Typed<T>(reference).Get()));
    };
    operations.setObject = [](void* reference, EngineObject* object) {
        auto* referent = KnownCast<Referent*>(object);
        // Returns before assigning, so an object of the wrong type leaves the reference as it was.
        // A null object is accepted and clears it.
        if (object && !referent) return false;
        Typed<T>(reference) = object ? T(referent, object->GetLifetime()) : T();
        return true;
    };
}

template <class T>
constexpr TypeOperations OperationsOf() {
    constexpr TypeKind kind = KindOf<T>();
    using enum TypeKind;
    TypeOperations operations{.kind = kind};
    AddLifetimeOperations<T>(operations);
    if constexpr (kind == Record || kind == Enum) operations.describe = &DescribeType<T>;
    if constexpr (kind == List || kind == Map) AddCollectionOperations<T>(operations);
    if constexpr (kind == Optional || kind == Shared || kind == Unique) AddHolderOperations<T>(operations);
    if constexpr (kind == Reference) AddReferenceOperations<T>(operations);
    if constexpr (kind == Bool || kind == Integer || kind == Enum) {
        operations.getInteger = [](const void* value) { return static_cast<int64_t>(Typed<T>(value)); };
        operations.setInteger = [](void* value, int64_t number) {
            // Refuses a number that does not survive the round trip: 300 in a `uint8_t` would
            // become 44, and 2 in a `bool` would become 1. The value is then left untouched.
            if (static_cast<int64_t>(static_cast<T>(number)) != number) return false;
            Typed<T>(value) = static_cast<T>(number);
            return true;
        };
    }
    return operations;
}

}  // namespace Detail

template <class T>
const Type& TypeOf() {
    // `const T` or `T&` would otherwise get a second description, and types are compared by the
    // address of theirs.
    static_assert(std::same_as<T, std::remove_cvref_t<T>>);
    static constexpr Detail::TypeOperations operations = Detail::OperationsOf<T>();
    // A local static is initialized once even when several threads arrive together. The table
    // refers to other types by their getters and does not call them, so a class may contain a list
    // of itself.
    static Type type(typeid(T), operations);
    return type;
}

/// Makes classes known by name, so that markup and documents can name them.
template <class... Classes>
void RegisterTypes() {
    (TypeOf<Classes>().Register(), ...);
}

}  // namespace Praxim
