#pragma once

#include <optional>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/launch/AutoInitializer.h"

namespace Praxim {

/// A component of a known class, taken from a proxy. Made from a component of another class it throws
/// `InvalidCastException`.
template <class T>
class ProxyComponentWrapper {
public:
    explicit ProxyComponentWrapper(const Ref<Component>& component) : component(component.template As<T>()) {
        if (!this->component) throw InvalidCastException("The proxy's component is of another class");
    }

    operator Ref<T>() const { return component; }
    T* operator->() const { return component.Get(); }

private:
    Ref<T> component;
};

/// Stands for one component of an object, so that bindings can reach it through the proxy: the one set, or else one
/// chosen by a preference.
class ComponentProxy final : public Component, public IInitializable {
public:
    static void Describe(TypeBuilder<ComponentProxy>& type);

    enum class ComponentDiscoveryPreference {
        Transform,
        ChildTransform,
        FirstNonTransform,
        FirstNonTransformChild,
        /// The component of the most derived class.
        FirstNonTransformChildDeep,
    };

    /// Chooses the source and the component by the preference unless both are set.
    void Initialize() override;

    Ref<SceneObject> ComponentSource();
    Ref<Component> ProxyComponent();
    const std::string& ComponentName() const { return componentName; }

    /// The component as a `T`; none when it is of another class.
    template <class T>
    std::optional<ProxyComponentWrapper<T>> GetComponentWrapper() {
        const Ref<Component> component = ProxyComponent();
        if (!component.As<T>()) return std::nullopt;
        return ProxyComponentWrapper<T>(component);
    }

    ComponentDiscoveryPreference fallbackComponentAssignmentPreference =
        ComponentDiscoveryPreference::FirstNonTransform;

private:
    void OnCreated() override { Initialize(); }
    void InitializeFromAccess();

    Ref<SceneObject> componentSource;
    std::string componentName;
    Ref<Component> proxyComponent;
};

}  // namespace Praxim
