#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/events/binding/ValueChangeEventMapper.h"
#include "framework/foundation/components/PropertyChanged.h"
#include "framework/foundation/log/DebugLevel.h"

namespace Praxim {

/// Pushes one property of a view model through its mapper: whenever it is enabled, and at every change. Once created
/// it follows the property even while its object is inactive. Markup makes one for each `{Property}`.
class PropertyBinder final : public Component {
public:
    using Getter = std::function<Value(const EngineObject&)>;
    using Setter = std::function<void(EngineObject&, const Value&)>;

    static void Describe(TypeBuilder<PropertyBinder>& type);

    /// Sets `getter` to read the property of a given object; without a public getter it is left empty, and false is
    /// returned. Throws `ArgumentNullException` without a property.
    static bool TryResolveGetter(const Member* propertyInfo, Getter& getter, bool logError = false);
    static bool TryResolveSetter(const Member* propertyInfo, Setter& setter, bool logError = false);

    /// Names the view model and its property. A binder that has been created follows the new one at once.
    void Bind(const Component& viewModel, std::string propertyName);

    Ref<SceneObject> BindingComponentContainer() const { return bindingComponentContainer; }
    const std::string& BindingComponentName() const { return bindingComponentName; }
    const std::string& BindingPropertyName() const { return bindingPropertyName; }
    ValueChangeEventMapper& ChangeEventMapper() { return valueChangeEventMapper; }

    void HandlePropertyChanged(const EngineObject* source, const PropertyChangedEventArgs& notice);
    /// Reads the property and pushes it, changed or not.
    void Refresh(std::string_view reason);

    /// Writes a value of the property's own type into it.
    void SetValue(const Value& value);
    /// The way back from the control that this binder sets. It undoes the conversion, ignores the control's echo of
    /// what was pushed, and puts the control right if the view model does not take the value.
    void HandleControlChanged(const Value& value);

    /// Turns to another view model on the same container, unless the name differs only in case.
    void UpdateBindingComponentName(const std::string& name);
    Ref<Component> ResolveChangeEventSource() const;

    void SubscribeToChangeEventSource();
    /// Adds nothing where the scene stores this binder as a listener.
    void SubscribeToChangeEventSource(INotifyPropertyChanged* changeSource);
    void UnsubscribeFromChangeEventSource();
    /// Fills in what is missing, or with `isReset` everything, from the nearest view model on its object or above it.
    bool SubscribeToFirstValidAncestor(bool isReset);
    void ClearCachedValues();

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDestroyed() override;

    Ref<Component> GetBindingComponentCached();
    const Member* GetPropertyInfoCached();
    const Getter& GetGetterCached(const Member& property);
    void HandleNotice(EngineObject& source, const PropertyChangedEventArgs& notice) {
        HandlePropertyChanged(&source, notice);
    }
    void Push(const Value& value, const Member& property, bool forced);
    Value ConvertBack(const Value& value, const Type& propertyType);
    bool IsVerbose() const { return Allow(debugLevel, DebugLevel::Verbose); }

    DebugLevel debugLevel = DebugLevel::Warning;
    Ref<SceneObject> bindingComponentContainer;
    std::string bindingComponentName;
    std::string bindingPropertyName;
    ValueChangeEventMapper valueChangeEventMapper;

    Ref<Component> cachedBindingComponent;
    const Member* cachedPropertyInfo = nullptr;
    Getter cachedGetter;
    Setter cachedSetter;
    bool isPushing = false;
};

}  // namespace Praxim
