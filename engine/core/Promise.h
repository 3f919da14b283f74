#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Exceptions.h"

namespace Praxim {

enum class PromiseState { Pending, Resolved, Rejected, Cancelled };

/// A promise was settled twice, or asked for something that its state does not allow.
struct PromiseStateException : InvalidOperationException {
    using InvalidOperationException::InvalidOperationException;
};

/// What to reject with when work was called off and those who wait for it have to hear of that.
struct PromiseCancelledException : Exception {
    using Exception::Exception;
};

template <class T>
class PromiseOf;
using Promise = PromiseOf<void>;

class PromiseBase;

namespace Detail {

/// A function in a chain of promises.
struct PromiseStep {
    virtual ~PromiseStep() = default;
    /// Calls the function with the outcome of `source`, and settles `next` with what it returns.
    virtual void Run(const PromiseBase& source, const PromiseBase& next) = 0;
    virtual bool IsAlive() const { return owner.IsAlive(); }
    Owner owner;
};

template <class F, class Input, class Output>
struct PromiseStepOf;

}  // namespace Detail

/// All of a promise that does not depend on the type of its value. See `PromiseOf`.
class PromiseBase {
public:
    PromiseBase(const PromiseBase&);
    PromiseBase& operator=(const PromiseBase&);
    ~PromiseBase();

    PromiseState State() const;
    bool IsPending() const { return State() == PromiseState::Pending; }
    bool IsResolved() const { return State() == PromiseState::Resolved; }
    bool IsRejected() const { return State() == PromiseState::Rejected; }
    /// What it was rejected with; empty in any other state.
    const Error& Failure() const;

    int Id() const;
    /// For the log. The promises chained on this one inherit it.
    const std::string& Name() const;

    void Reject(Error error) const;
    void ReportProgress(float progress) const;
    /// Ends a pending promise quietly: of what is chained on it only `Finally` runs. Settling it later does nothing.
    void Cancel() const;

    /// Ends a chain. A rejection that gets this far is reported as unhandled.
    void Done() const;

    /// Hears of every rejection that reaches `Done`. While nobody listens, they are logged as exceptions.
    using UnhandledListener = ActionOf<const PromiseBase&, const Error&>;
    static void AddUnhandledRejectionListener(UnhandledListener listener);
    static void RemoveUnhandledRejectionListener(const UnhandledListener& listener);

    bool operator==(const PromiseBase&) const = default;

protected:
    using ErasedValue = std::shared_ptr<const void>;

    PromiseBase();

    void SetName(std::string name) const;
    void ResolveWith(ErasedValue value) const;
    const void* ResolvedValue() const;

    /// Takes over the steps. An outcome that has no step is passed on to `next` as it is.
    void Chain(const PromiseBase& next, Detail::PromiseStep* onSuccess, Detail::PromiseStep* onFailure) const;
    void ChainFinally(const PromiseBase& next, Action action) const;
    void AddProgressListener(ActionOf<float> listener) const;
    void ResolveAfter(const std::vector<PromiseBase>& parts,
                      ErasedValue (*gather)(const std::vector<PromiseBase>&)) const;

private:
    template <class, class, class>
    friend struct Detail::PromiseStepOf;
    template <class>
    friend class PromiseOf;
    struct Core;
    struct Link;

    void Add(Link link) const;
    void Settle(PromiseState state, ErasedValue value, Error error) const;
    void SettleLike(const PromiseBase& source) const;

    std::shared_ptr<Core> core;
};

namespace Detail {

/// The inputs of a step besides a value: any failure, or a failure of one class.
template <class E>
struct FailureInput {};

template <class F, class Input>
struct StepCall {
    using Result = LenientResult<F, const Input&>;
};
template <class F>
struct StepCall<F, void> {
    using Result = LenientResult<F>;
};
template <class F, class E>
struct StepCall<F, FailureInput<E>> : StepCall<F, E> {
    using Failure = E;
};

template <class R>
struct Promised {
    using Type = R;
};
template <class T>
struct Promised<PromiseOf<T>> {
    using Type = T;
};

/// The value that a function gives the next promise, whether it returns that value or a promise of it.
template <class F, class Input>
using StepOutput = typename Promised<std::remove_cvref_t<typename StepCall<F, Input>::Result>>::Type;

template <class F, class Input, class Output>
struct PromiseStepOf final : PromiseStep {
    PromiseStepOf(Owner stepOwner, F&& function) : function(std::move(function)) { owner = std::move(stepOwner); }

    bool IsAlive() const override {
        if constexpr (requires { function.IsSet(); }) {
            if (function.IsSet() && !function) return false;
        }
        return owner.IsAlive();
    }

    void Run(const PromiseBase& source, const PromiseBase& next) override {
        if constexpr (std::is_void_v<Input>) {
            Call(source, next);
        } else if constexpr (std::is_same_v<Input, FailureInput<Error>>) {
            Call(source, next, source.Failure());
        } else if constexpr (requires { typename StepCall<F, Input>::Failure; }) {
            const auto* failure = source.Failure().template As<typename StepCall<F, Input>::Failure>();
            failure ? Call(source, next, *failure) : next.SettleLike(source);
        } else {
            Call(source, next, *static_cast<const Input*>(source.ResolvedValue()));
        }
    }

    template <class... Args>
    void Call(const PromiseBase& source, const PromiseBase& next, const Args&... args) {
        using Result = std::remove_cvref_t<LenientResult<F, const Args&...>>;
        if constexpr (std::is_base_of_v<PromiseBase, Result>) {
            static_assert(std::is_void_v<Output> || std::is_same_v<Result, PromiseOf<Output>>);
            CallLeniently(function, args...).Chain(next, nullptr, nullptr);
        } else if constexpr (std::is_void_v<Output>) {
            static_cast<void>(CallLeniently(function, args...));
            next.ResolveWith(nullptr);
        } else if constexpr (std::is_void_v<Result>) {
            CallLeniently(function, args...);
            next.SettleLike(source);
        } else {
            next.ResolveWith(std::make_shared<Output>(CallLeniently(function, args...)));
        }
    }

    F function;
};

template <class F>
    requires Stateless<F> || requires(F delegate) { delegate.IsSet(); }
F Ownerless(F function) {
    return function;
}
template <class F>
F Ownerless(Detached<F> detached) {
    return std::move(detached.function);
}

}  // namespace Detail

/// A function that needs no owner: one without captures, one in `Detached(...)`, or a `Delegate`.
template <class F>
concept OwnerlessFunction = requires(F function) { Detail::Ownerless(std::move(function)); };

/// A value that comes later, or fails to. This is a handle: copies share one state, and a new one is pending.
///
///     Load().Then(this, &Panel::Show).Catch<IoException>(this, &Panel::ShowError).Finally(this, &Panel::Idle).Done();
///
/// A step is an owner with a method or lambda, or an ownerless function. It may leave out its argument, and may return
/// nothing, a value or another promise; what it throws rejects the next promise. Steps run synchronously, in the order
/// added, also on a promise that has already settled. A step whose owner is gone cancels the rest of its chain.
/// Main thread only.
template <class T>
class PromiseOf : public PromiseBase {
public:
    using ValueType = T;
    /// `T`, where it is a type that a parameter can have.
    using Stored = std::conditional_t<std::is_void_v<T>, std::nullptr_t, T>;

    PromiseOf() = default;

    static PromiseOf Resolved()
        requires std::is_void_v<T>
    {
        PromiseOf promise;
        promise.Resolve();
        return promise;
    }
    static PromiseOf Resolved(Stored value)
        requires(!std::is_void_v<T>)
    {
        PromiseOf promise;
        promise.Resolve(std::move(value));
        return promise;
    }
    static PromiseOf Rejected(Error error) {
        PromiseOf promise;
        promise.Reject(std::move(error));
        return promise;
    }

    /// Resolves once all have, with their values in order; the first to be rejected or cancelled decides otherwise.
    static auto All(const std::vector<PromiseOf>& promises) {
        if constexpr (std::is_void_v<T>) {
            PromiseOf all;
            all.ResolveAfter({promises.begin(), promises.end()}, nullptr);
            return all;
        } else {
            PromiseOf<std::vector<T>> all;
            all.ResolveAfter({promises.begin(), promises.end()}, [](const auto& parts) -> ErasedValue {
                auto values = std::make_shared<std::vector<T>>();
                for (const PromiseBase& part : parts) values->push_back(*static_cast<const T*>(part.ResolvedValue()));
                return values;
            });
            return all;
        }
    }

    /// Like `Reject` and `ReportProgress`, throws `PromiseStateException` once resolved or rejected.
    void Resolve() const
        requires std::is_void_v<T>
    {
        ResolveWith(nullptr);
    }
    void Resolve(Stored value) const
        requires(!std::is_void_v<T>)
    {
        ResolveWith(std::make_shared<T>(std::move(value)));
    }

    /// Throws `PromiseStateException` unless resolved.
    const Stored& Value() const
        requires(!std::is_void_v<T>)
    {
        return *static_cast<const T*>(ResolvedValue());
    }

    PromiseOf WithName(std::string name) const {
        SetName(std::move(name));
        return *this;
    }

    /// A plain promise with the same outcome.
    Promise WithoutValue() const { return Continue<void>(nullptr, nullptr); }

    /// Gives another promise the outcome and the progress of this one.
    void Forward(const PromiseOf& to) const { Chain(to, nullptr, nullptr); }

    template <DelegateOwner O, class F>
    auto Then(const O& owner, F function) const {
        return OnSuccess(Detail::Owner(owner), Detail::Bind(owner, std::move(function)));
    }
    template <OwnerlessFunction F>
    auto Then(F function) const {
        return OnSuccess({}, Detail::Ownerless(std::move(function)));
    }

    /// `onFailure` takes the `Error` of this promise, not one that `function` throws. It recovers, unless the next
    /// promise needs a value and it returns none: then the failure goes on.
    template <DelegateOwner O, class F, class G>
    auto Then(const O& owner, F function, G onFailure) const {
        return OnEither(Detail::Owner(owner), Detail::Bind(owner, std::move(function)),
                        Detail::Bind(owner, std::move(onFailure)));
    }
    template <OwnerlessFunction F, OwnerlessFunction G>
    auto Then(F function, G onFailure) const {
        return OnEither({}, Detail::Ownerless(std::move(function)), Detail::Ownerless(std::move(onFailure)));
    }

    /// Recovers from a failure, given as an `Error`; `Catch<E>` only from an `E`, given as such. The chain keeps its
    /// value if the function returns one to stand in, and is plain otherwise.
    template <class E = Error, DelegateOwner O, class F>
    auto Catch(const O& owner, F function) const {
        return OnFailure<E>(Detail::Owner(owner), Detail::Bind(owner, std::move(function)));
    }
    template <class E = Error, OwnerlessFunction F>
    auto Catch(F function) const {
        return OnFailure<E>({}, Detail::Ownerless(std::move(function)));
    }

    /// Runs whatever the outcome, a cancelled chain included, and passes that outcome on.
    PromiseOf Finally(Action action) const {
        PromiseOf next;
        ChainFinally(next, std::move(action));
        return next;
    }
    template <DelegateOwner O, class F>
    PromiseOf Finally(const O& owner, F function) const {
        return Finally(Action(owner, std::move(function)));
    }

    /// Hears the progress of this promise and of those before it in the chain. Returns this same promise.
    PromiseOf Progress(ActionOf<float> listener) const {
        AddProgressListener(std::move(listener));
        return *this;
    }
    template <DelegateOwner O, class F>
    PromiseOf Progress(const O& owner, F function) const {
        return Progress(ActionOf<float>(owner, std::move(function)));
    }

    /// `Then` with the same arguments, if any, as the end of the chain.
    template <class... Step>
    void Done(Step&&... step) const {
        if constexpr (sizeof...(Step) == 0) {
            PromiseBase::Done();
        } else {
            Then(std::forward<Step>(step)...).Done();
        }
    }

private:
    template <class Output>
    PromiseOf<Output> Continue(Detail::PromiseStep* onSuccess, Detail::PromiseStep* onFailure) const {
        PromiseOf<Output> next;
        Chain(next, onSuccess, onFailure);
        return next;
    }

    template <class F>
    auto OnSuccess(Detail::Owner owner, F function) const {
        using Output = Detail::StepOutput<F, T>;
        return Continue<Output>(new Detail::PromiseStepOf<F, T, Output>(std::move(owner), std::move(function)),
                                nullptr);
    }

    template <class E, class F>
    auto OnFailure(Detail::Owner owner, F function) const {
        using Input = Detail::FailureInput<E>;
        using Output = std::conditional_t<std::is_void_v<Detail::StepOutput<F, Input>>, void, T>;
        return Continue<Output>(nullptr,
                                new Detail::PromiseStepOf<F, Input, Output>(std::move(owner), std::move(function)));
    }

    template <class F, class G>
    auto OnEither(const Detail::Owner& owner, F function, G onFailure) const {
        using Output = Detail::StepOutput<F, T>;
        return Continue<Output>(
            new Detail::PromiseStepOf<F, T, Output>(owner, std::move(function)),
            new Detail::PromiseStepOf<G, Detail::FailureInput<Error>, Output>(owner, std::move(onFailure)));
    }
};

}  // namespace Praxim
