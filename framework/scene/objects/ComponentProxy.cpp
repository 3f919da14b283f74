/*
 * Settles which component of which object a proxy stands for and keeps the pair for later readers.
 * Initialize takes the object itself or its first child, as the preference says, then picks a
 * component there, with the transform as the answer when nothing else fits. The getters run the
 * same choice on demand, with a warning, while the part they return is still empty.
 */
#include "framework/scene/objects/ComponentProxy.h"

#include <algorithm>

#include "engine/reflection/Type.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Transform.h"

namespace Praxim {

namespace {

/// How many classes lie from the class up to `Component`, the class counted and `Component` not; -1 for a class
/// that does not derive from it.
int DepthBelowComponent(const Type& type) {
    if (type.Id() == typeid(Component)) return 0;
    int deepest = -1;
    for (const auto& base : type.Bases()) {
        // Bases that do not lead to Component give -1 and are passed over, and the longest way up
        // counts. With B derived from A and A from Component, A is 1 and B is 2.
        if (const int depth = DepthBelowComponent(*base.type); depth >= 0) deepest = std::max(deepest, depth + 1);
    }
    return deepest;
}

int DepthBelowComponent(const Component& component) {
    // Goes by the run-time class of the component; one with no registered type gives -1.
    const Type* type = Type::Find(typeid(component));
    return type ? DepthBelowComponent(*type) : -1;
}

/// Every object here has one transform, a rectangle's for those of the user interface as for the rest: that one is
/// what the preferences pass over.
bool IsExactlyTransform(const Ref<Component>& component) {
    return component.Get() == &component->GetTransform();
}

}  // namespace

void ComponentProxy::Describe(TypeBuilder<ComponentProxy>& type) {
    type.Base<Component>()
        .Field("componentSource", &ComponentProxy::componentSource)
        .Field("componentName", &ComponentProxy::componentName)
        .Field("proxyComponent", &ComponentProxy::proxyComponent)
        .Field("fallbackComponentAssignmentPreference", &ComponentProxy::fallbackComponentAssignmentPreference)
        .Method("Initialize", &ComponentProxy::Initialize);
}

void ComponentProxy::Initialize() {
    // With only one of the two set, both are chosen anew and the one that was set is replaced.
    if (componentSource && proxyComponent) return;
    using Preference = ComponentDiscoveryPreference;
    const Preference preference = fallbackComponentAssignmentPreference;
    const bool onChild = preference == Preference::ChildTransform || preference == Preference::FirstNonTransformChild ||
                         preference == Preference::FirstNonTransformChildDeep;
    Ref<SceneObject> source(&Object());
    // An object without children is its own source, even for the child preferences.
    if (onChild && Object().ChildCount() > 0) source = Object().Children().front();
    // Remains the answer for the two transform preferences, and for the others when no other
    // component is found.
    Ref<Component> chosen(&source->GetTransform());
    const auto components = source->GetComponents<Component>();
    if (preference == Preference::FirstNonTransform || preference == Preference::FirstNonTransformChild) {
        const auto found = std::ranges::find_if(components, [](const auto& c) { return !IsExactlyTransform(c); });
        if (found != components.end()) chosen = *found;
    } else if (preference == Preference::FirstNonTransformChildDeep) {
        int deepest = -1;
        for (const auto& component : components) {
            if (IsExactlyTransform(component)) continue;
            // Strictly greater, so the first of equally deep components wins: depths 1, 3, 3
            // choose the second. A depth of -1 never wins.
            if (const int depth = DepthBelowComponent(*component); depth > deepest) {
                deepest = depth;
                chosen = component;
            }
        }
    }
    componentSource = std::move(source);
    proxyComponent = std::move(chosen);
}

void ComponentProxy::InitializeFromAccess() {
    Logger::Warning("Initializing from access", this);
    Initialize();
}

Ref<SceneObject> ComponentProxy::ComponentSource() {
    if (!componentSource) InitializeFromAccess();
    return componentSource;
}

Ref<Component> ComponentProxy::ProxyComponent() {
    if (!proxyComponent) InitializeFromAccess();
    return proxyComponent;
}

}  // namespace Praxim
