#pragma once

#include <type_traits>

#include "engine/reflection/EngineObject.h"

/// The alive test of engine objects. A destroyed object's memory may still be reachable, so plain pointer tests are
/// never enough.
namespace Praxim::EngineObjectExtensions {

inline bool IsNullOrDestroyed(const EngineObject* object) {
    return !object || !object->GetLifetime().IsAlive();
}

}  // namespace Praxim::EngineObjectExtensions

namespace Praxim::EngineObjectUtility {

/// True for no object and for a destroyed engine object; anything else that exists is alive.
template <class T>
bool IsNullOrDestroyed(const T* object) {
    if (!object) return true;
    if constexpr (std::is_base_of_v<Trackable, T>) {
        return !object->GetLifetime().IsAlive();
    } else {
        return false;
    }
}

template <class T>
bool IsNullOrDestroyed(const Ref<T>& object) {
    return !object;
}

}  // namespace Praxim::EngineObjectUtility
