#pragma once

#include "engine/core/Promise.h"
#include "engine/scene/Routine.h"

namespace Praxim {

/// Lets a routine wait for a promise: `const auto answer = co_await Send(request);`. It goes on in the first frame in
/// which the promise has settled. A rejection is thrown, and a cancellation as `PromiseCancelledException`.
template <class T>
auto operator co_await(PromiseOf<T> promise) {
    struct Awaiter {
        bool await_ready() const { return !promise.IsPending(); }

        void await_suspend(Routine::Handle routine) const {
            WaitUntil([this] { return await_ready(); }).await_suspend(routine);
        }

        T await_resume() const {
            if (promise.IsRejected()) promise.Failure().Rethrow();
            if (!promise.IsResolved()) throw PromiseCancelledException("The awaited promise was cancelled");
            if constexpr (!std::is_void_v<T>) return promise.Value();
        }

        PromiseOf<T> promise;
    };
    return Awaiter{promise};
}

}  // namespace Praxim
