#pragma once

#include <vector>

#include "engine/scene/SceneObject.h"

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

/// Fills an empty reference with the source's component of its class, if there is one, and returns the reference.
template <class T>
const Ref<T>& NullCoalesceAssign(Ref<T>& component, const SceneElement& source) {
    if (!component) component = source.GetComponent<T>();
    return component;
}

}  // namespace Praxim::ComponentExtensions
