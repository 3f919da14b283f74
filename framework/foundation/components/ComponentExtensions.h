#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/scene/SceneObject.h"
#include "framework/foundation/components/EngineObjectExtensions.h"

namespace Praxim {

/// An engine object argument that is missing or already destroyed.
struct ArgumentNullOrDestroyedException : ArgumentNullException {
    explicit ArgumentNullOrDestroyedException(std::string_view parameter)
        : ArgumentNullException(fmt::format("Value cannot be null (parameter '{}')", parameter)) {}
};

}  // namespace Praxim

/// Searches that leave out the object that they start from. `T` is a component class or an interface.
namespace Praxim::ComponentExtensions {

/// Child by child, depth first. An object without children logs a warning.
template <class T>
std::vector<Ref<T>> GetChildComponents(const SceneElement& parent, Inactive inactive = Inactive::Skip) {
    if (parent.Object().ChildCount() == 0) Logger::Warning("No children to get components from", &parent);
    std::vector<Ref<T>> found;
    for (const auto& child : parent.Object().ChildList()) {
        if (inactive == Inactive::Skip && !child->ActiveSelf()) continue;
        for (Ref<T>& component : child->GetComponentsInChildren<T>(inactive)) found.push_back(std::move(component));
    }
    return found;
}

template <class T>
Ref<T> GetChildComponent(const SceneElement& parent, Inactive inactive = Inactive::Skip) {
    const auto found = GetChildComponents<T>(parent, inactive);
    return found.empty() ? nullptr : found.front();
}

/// Nearest first. A root logs an error.
template <class T>
std::vector<Ref<T>> GetComponentsOnAncestors(const SceneElement& element, Inactive inactive = Inactive::Skip) {
    if (const SceneObject* parent = element.Object().ParentOrNull()) return parent->GetComponentsInParent<T>(inactive);
    Logger::Error("Object is root object and has no parents to get components from", &element);
    return {};
}

template <class T>
Ref<T> GetComponentOnAncestors(const SceneElement& element, Inactive inactive = Inactive::Skip) {
    const auto found = GetComponentsOnAncestors<T>(element, inactive);
    return found.empty() ? nullptr : found.front();
}

/// The component while it lives, else the source's component of its class (none when the source has none). Throws
/// `ArgumentNullOrDestroyedException` for a dead source, but only when it is needed.
template <class T>
Ref<T> NullCoalesce(const Ref<T>& component, const SceneElement* componentSource) {
    if (component) return component;
    if (EngineObjectExtensions::IsNullOrDestroyed(componentSource)) {
        throw ArgumentNullOrDestroyedException("componentSource");
    }
    return componentSource->GetComponent<T>();
}

template <class T>
Ref<T> NullCoalesce(const Ref<T>& component, const SceneObject* componentSource) {
    if (component) return component;
    if (EngineObjectExtensions::IsNullOrDestroyed(componentSource)) {
        throw ArgumentNullOrDestroyedException("componentSource");
    }
    return componentSource->GetComponent<T>();
}

/// The component while it lives, else what the function gives.
template <class T>
Ref<T> NullCoalesce(const Ref<T>& component, const std::function<Ref<T>()>& componentSourceFunction) {
    if (component) return component;
    if (!componentSourceFunction)
        throw ArgumentNullException("Value cannot be null (parameter 'componentSourceFunction')");
    return componentSourceFunction();
}

/// Fills an empty reference with the source's component of its class, if there is one, and returns the reference.
template <class T>
const Ref<T>& NullCoalesceAssign(Ref<T>& component, const SceneElement& source) {
    if (!component) component = source.GetComponent<T>();
    return component;
}

}  // namespace Praxim::ComponentExtensions
