#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Exceptions.h"

namespace Praxim {

/// Says whether an object still lives. It outlasts the object, and two are equal when they watch the same one.
class Lifetime {
public:
    Lifetime() = default;

    bool IsAlive() const { return alive && *alive; }
    const void* Identity() const { return alive.get(); }
    bool operator==(const Lifetime&) const = default;

private:
    friend class Trackable;
    std::shared_ptr<bool> alive;
};

/// The base of anything that a `Ref` can point at or that can own a `Delegate`. A copy has a life of its own.
class Trackable {
public:
    const Lifetime& GetLifetime() const { return lifetime; }

protected:
    Trackable() { lifetime.alive = std::make_shared<bool>(true); }
    Trackable(const Trackable&) : Trackable() {}
    Trackable& operator=(const Trackable&) { return *this; }
    ~Trackable() { EndLifetime(); }

    /// Empties every reference and silences every delegate, ahead of the destructor.
    void EndLifetime() { *lifetime.alive = false; }

private:
    Lifetime lifetime;
};

/// A weak reference: false once its object is destroyed, and throwing when a dead one is used.
/// `T` is a `Trackable`, or an interface of one; it need not be complete where the reference is declared.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(U* object) : pointer(object) {
        if (!object) return;
        if constexpr (std::derived_from<U, Trackable>) {
            lifetime = object->GetLifetime();
        } else {
            lifetime = dynamic_cast<const Trackable&>(*object).GetLifetime();
        }
    }

    template <class U>
        requires(!requires { typename U::Referent; } && std::convertible_to<U*, T*>)
    Ref(U& object) : Ref(&object) {}

    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : pointer(other.Get()), lifetime(other.GetLifetime()) {}

    /// For an object that lives exactly as long as another, such as one of its members.
    Ref(T* object, Lifetime lifetime) : pointer(object), lifetime(std::move(lifetime)) {}

    using Referent = T;

    explicit operator bool() const { return Get() != nullptr; }
    T& operator*() const { return Require(Get()); }
    T* operator->() const { return &**this; }

    /// The object, or null. For the call in progress only: never store it.
    T* Get() const { return lifetime.IsAlive() ? pointer : nullptr; }

    /// The same object as another class or interface; empty when it is not one.
    template <class U>
    Ref<U> As() const {
        U* other = dynamic_cast<U*>(Get());
        return other ? Ref<U>(other, lifetime) : nullptr;
    }

    const Lifetime& GetLifetime() const { return lifetime; }

    /// References to one object stay equal after its death, so that they can still be found and removed.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return lifetime == other.GetLifetime();
    }
    bool operator==(const T* object) const { return Get() == object; }

private:
    T* pointer = nullptr;
    Lifetime lifetime;
};

template <class T>
Ref(T*) -> Ref<T>;
template <std::derived_from<Trackable> T>
Ref(T&) -> Ref<T>;

}  // namespace Praxim

template <class T>
struct std::hash<Praxim::Ref<T>> {
    size_t operator()(const Praxim::Ref<T>& ref) const {
        return std::hash<const void*>{}(ref.GetLifetime().Identity());
    }
};
