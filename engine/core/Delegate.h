#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Ref.h"

namespace Praxim {

/// Marks a lambda that needs no owner. It is a promise that the lambda captures values only: no `this`, no reference.
template <class F>
struct Detached {
    explicit Detached(F function) : function(std::move(function)) {}
    F function;
};

namespace Detail {

/// Calls with the arguments or, if the function takes none, without them.
template <class F, class... Args>
    requires std::invocable<F&, Args...> || std::invocable<F&>
decltype(auto) CallLeniently(F& function, Args&&... args) {
    if constexpr (std::invocable<F&, Args...>) {
        return function(std::forward<Args>(args)...);
    } else {
        return function();
    }
}

template <class T, class Method>
struct BoundMethod {
    template <class... Args>
        requires std::invocable<Method, T*, Args...>
    decltype(auto) operator()(Args&&... args) const {
        return (object->*method)(std::forward<Args>(args)...);
    }
    T* object;
    Method method;
};

/// Whoever a delegate belongs to: a trackable object, a shared one (held only during a call), or nobody.
class Owner {
public:
    Owner() = default;
    explicit Owner(const Trackable* object) : lifetime(Require(object).GetLifetime()), kind(Kind::Tracked) {}
    template <class T>
    explicit Owner(const Ref<T>& object) : lifetime(object.GetLifetime()), kind(Kind::Tracked) {}
    template <class T>
    explicit Owner(const std::shared_ptr<T>& object) : shared(object), kind(Kind::Shared) {}

    bool IsAlive() const {
        return kind == Kind::Tracked ? lifetime.IsAlive() : kind == Kind::None || !shared.expired();
    }
    std::shared_ptr<const void> Hold() const { return kind == Kind::Shared ? shared.lock() : nullptr; }
    bool operator==(const Owner& other) const {
        return lifetime == other.lifetime && !shared.owner_before(other.shared) && !other.shared.owner_before(shared);
    }

private:
    enum class Kind { None, Tracked, Shared };
    Lifetime lifetime;
    std::weak_ptr<const void> shared;
    Kind kind = Kind::None;
};

template <class T>
T* AddressOf(T* object) {
    return object;
}
template <class T>
T* AddressOf(const Ref<T>& object) {
    return object.Get();
}
template <class T>
T* AddressOf(const std::shared_ptr<T>& object) {
    return object.get();
}

/// The function that an owner and a method or lambda make.
template <class O, class F>
auto Bind(const O& owner, F function) {
    if constexpr (std::is_member_function_pointer_v<F>) {
        return BoundMethod<std::remove_pointer_t<decltype(AddressOf(owner))>, F>{AddressOf(owner), function};
    } else {
        return function;
    }
}

template <class F, class... Args>
using LenientResult = decltype(CallLeniently(std::declval<F&>(), std::declval<Args>()...));

template <class F, class R, class... Args>
concept CallableAs = requires { typename LenientResult<F, Args...>; } &&
                     (std::is_void_v<R> || std::convertible_to<LenientResult<F, Args...>, R>);

template <class F>
concept Stateless = std::is_empty_v<F> || std::is_function_v<std::remove_pointer_t<F>>;

}  // namespace Detail

/// What can own a callback: a pointer to a `Trackable` (usually `this`), a `Ref`, or a `shared_ptr` (held weakly).
template <class O>
concept DelegateOwner = std::constructible_from<Detail::Owner, const O&> && !std::is_null_pointer_v<O>;

template <class Signature>
class Delegate;

/// A stored callback that does nothing once its owner is gone.
///
///     {this, &Timer::Tick}    {this, [this] { ... }}    &PlainFunction    Detached([id] { ... })
///
/// A function that takes no arguments may stand for one that does. Two delegates are equal when they have the same
/// owner and method, the same plain function, or are copies of one another. An empty or orphaned delegate that has
/// to return something returns the default value.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <DelegateOwner O, class F>
    Delegate(const O& owner, F function)
        requires Detail::CallableAs<decltype(Detail::Bind(owner, std::move(function))), R, Args...>
        : target(MakeTarget(Detail::Owner(owner), Detail::Bind(owner, std::move(function)))) {}

    template <Detail::Stateless F>
        requires Detail::CallableAs<F, R, Args...>
    Delegate(F function) : target(MakeTarget({}, function)) {}

    template <Detail::CallableAs<R, Args...> F>
    Delegate(Detached<F> detached) : target(MakeTarget({}, std::move(detached.function))) {}

    /// Whether a call would reach anyone.
    explicit operator bool() const { return target && target->owner.IsAlive(); }
    /// Whether it was given a function, whatever has become of the owner.
    bool IsSet() const { return target != nullptr; }

    R operator()(Args... args) const {
        if (!*this) {
            if constexpr (std::is_void_v<R> || std::is_default_constructible_v<R>) {
                return R();
            } else {
                ThrowNullReference();
            }
        }
        // The function may let go of this delegate, or of its own owner, while it runs.
        const auto running = target;
        const auto owner = running->owner.Hold();
        return running->Call(std::forward<Args>(args)...);
    }

    bool operator==(const Delegate& other) const {
        return target == other.target || (target && other.target && target->Equals(*other.target));
    }

private:
    struct Target {
        virtual ~Target() = default;
        virtual R Call(Args&&... args) = 0;
        virtual bool Equals(const Target& other) const = 0;
        Detail::Owner owner;
    };

    template <class F>
    struct TargetOf final : Target {
        explicit TargetOf(F function) : function(std::move(function)) {}

        R Call(Args&&... args) override {
            return static_cast<R>(Detail::CallLeniently(function, std::forward<Args>(args)...));
        }

        bool Equals(const Target& other) const override {
            const auto* same = dynamic_cast<const TargetOf*>(&other);
            if constexpr (requires { function.method; }) {
                return same && same->owner == this->owner && same->function.method == function.method;
            } else if constexpr (std::is_pointer_v<F>) {
                return same && same->owner == this->owner && same->function == function;
            } else {
                return false;
            }
        }

        F function;
    };

    template <class F>
    static std::shared_ptr<Target> MakeTarget(Detail::Owner owner, F function) {
        // Not make_shared: one control block class for all targets compiles much faster than one for each.
        std::shared_ptr<Target> made(static_cast<Target*>(new TargetOf<F>(std::move(function))));
        made->owner = std::move(owner);
        return made;
    }

    std::shared_ptr<Target> target;
};

using Action = Delegate<void()>;
template <class... Args>
using ActionOf = Delegate<void(Args...)>;

template <class Signature>
class FunctionRef;

/// A callback that is used before the call it is passed to returns, and so needs no owner. Never store one.
template <class R, class... Args>
class FunctionRef<R(Args...)> {
public:
    template <class F>
        requires(!std::same_as<std::remove_cvref_t<F>, FunctionRef> && std::is_invocable_r_v<R, F&, Args...>)
    FunctionRef(F&& function)
        : function(std::addressof(function)), call([](const void* erased, Args... args) -> R {
              auto* typed = static_cast<std::remove_reference_t<F>*>(const_cast<void*>(erased));
              return static_cast<R>((*typed)(std::forward<Args>(args)...));
          }) {}

    R operator()(Args... args) const { return call(function, std::forward<Args>(args)...); }

private:
    const void* function;
    R (*call)(const void*, Args...);
};

}  // namespace Praxim
