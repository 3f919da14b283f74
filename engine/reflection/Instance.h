#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/reflection/Type.h"

namespace Praxim {

class OwnedInstance;

/// A value seen through its description: a type and an address. Like a reference, it owns nothing and is not stored.
/// An operation that does not suit the type's kind throws `InvalidOperationException`.
class Instance {
public:
    /// Says what a copy refers to in place of the object that the original refers to.
    using Remap = FunctionRef<EngineObject*(EngineObject*)>;

    Instance() = default;
    Instance(const Type& type, void* address) : type(&type), address(address) {}

    /// A polymorphic object is seen as its own class, when that is described as deriving from `T`.
    template <class T>
    static Instance Of(const T& value) {
        if constexpr (std::derived_from<T, EngineObject>) {
            const EngineObject& object = value;
            return {object.GetType(), const_cast<void*>(dynamic_cast<const void*>(&object))};
        } else {
            return Instance(TypeOf<T>(), const_cast<T*>(std::addressof(value))).MostDerived();
        }
    }

    explicit operator bool() const { return address != nullptr; }
    const Type& GetType() const { return Require(type); }
    TypeKind Kind() const { return GetType().Kind(); }
    void* Address() const { return address; }

    /// The same object as one of its bases; empty when it has no such base.
    Instance As(const Type& base) const;
    template <class T>
    T* As() const {
        return static_cast<T*>(As(TypeOf<T>()).address);
    }

    /// Reads the invariant text form: that of a number, flag, text or enumeration (names joined by '|' or ',', or a
    /// number), or the type's own. Throws `FormatException`.
    void Parse(std::string_view text) const;
    /// The text that `Parse` reads back. Flags are "true" and "false".
    std::string Print() const;

    /// Copies a value of the same type: a record field by field, owned parts deeply.
    void CopyFrom(Instance source) const;
    void CopyFrom(Instance source, Remap remap) const;

    // Flags, integers and enumerations.
    int64_t Integer() const;
    /// Returns whether the number fits.
    bool SetInteger(int64_t number) const;

    double Real() const;
    void SetReal(double number) const;

    // Lists. `Size` and `Clear` serve maps too, and `Clear` all that can be empty.
    size_t Size() const;
    void Clear() const;
    /// Throws `ArgumentOutOfRangeException` when an array has another size.
    void Resize(size_t size) const;
    Instance At(size_t index) const;
    Instance Append() const;

    // Maps.
    void ForEachEntry(FunctionRef<void(Instance key, Instance value)> visit) const;
    /// The value under a key, made if it is missing.
    Instance Entry(Instance key) const;

    // Optionals and owning pointers.
    /// What it holds; empty when it holds nothing.
    Instance Pointee() const;
    /// Gives it a new default value: of the class that it is declared to hold, or of one derived from that.
    Instance Emplace(const Type* derived = nullptr) const;
    /// Makes a shared pointer share `pointee`, which `owner` keeps alive. Returns whether the class suits.
    bool Share(Instance pointee, const std::shared_ptr<void>& owner) const;
    std::shared_ptr<void> Owner() const;

    // References.
    EngineObject* Referent() const;
    /// Returns whether the object's class suits; null always does.
    bool Refer(EngineObject* object) const;

private:
    Instance MostDerived() const;
    const Detail::TypeOperations& Operations() const { return GetType().operations; }
    template <class Function>
    Function Operation(Function Detail::TypeOperations::* operation) const;
    void CopyFields(Instance source, Remap remap) const;

    const Type* type = nullptr;
    void* address = nullptr;
};

/// A new default value of a described type, with shared ownership.
class OwnedInstance {
public:
    /// Throws `InvalidOperationException` when the type is abstract or cannot be made without arguments.
    explicit OwnedInstance(const Type& type);
    OwnedInstance(Instance instance, std::shared_ptr<void> owner) : instance(instance), owner(std::move(owner)) {}

    /// Makes one for a sole owner, who deletes it through a base with a virtual destructor.
    static Instance CreateUnowned(const Type& type);

    Instance operator*() const { return instance; }
    const Instance* operator->() const { return &instance; }
    const std::shared_ptr<void>& Owner() const { return owner; }

    /// Null when it is no `T`.
    template <class T>
    std::shared_ptr<T> As() const {
        T* object = instance.As<std::remove_const_t<T>>();
        return object ? std::shared_ptr<T>(owner, object) : nullptr;
    }

    bool operator==(const OwnedInstance& other) const { return instance.Address() == other->Address(); }

private:
    Instance instance;
    std::shared_ptr<void> owner;
};

}  // namespace Praxim
