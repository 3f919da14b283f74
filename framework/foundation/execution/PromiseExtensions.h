#pragma once

#include <array>
#include <vector>

#include "engine/core/Promise.h"
#include "engine/tween/Tween.h"

namespace Praxim {

class Engine;

namespace PromiseExtensions {

/// For as long as the engine lives, logs each unhandled rejection with the name of its promise.
void AutoListenToUnhandledExceptions(Engine& engine);

/// The warning, "Uncaught exception of type ...", and then the exception.
void PromiseOnUnhandledException(const PromiseBase& sender, const Error& error);

/// The head, then every other, made anew at every call.
template <class T, class... Others>
std::vector<T> Prepend(const T& head, const Others&... others) {
    return {head, others...};
}

/// Resolves once all have; the first to be rejected decides otherwise.
template <class... Others>
Promise And(const Promise& head, const Others&... others) {
    return Promise::All(Prepend(head, others...));
}

/// Resolved already when the tween is complete; else resolved by its completion and rejected by its kill before that.
inline Promise AsPromise(const Tween& tween) {
    return tween.AsPromise();
}

/// Drops the value, keeps the failure.
template <class T>
Promise AsNonValue(const PromiseOf<T>& promise) {
    return promise.WithoutValue();
}

/// The promise as it is.
template <class T>
PromiseOf<T> ThenThrowError(const PromiseOf<T>& promise, bool /*throwError*/) {
    return promise;
}

}  // namespace PromiseExtensions
}  // namespace Praxim
