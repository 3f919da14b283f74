/*
 * Keeps a bound target in step with one property of a view model, and can carry a control's
 * changes back. The container, the component name and the property name say what is bound; the
 * component, member, getter and setter found from them are cached and must be cleared when one of
 * these changes. Values come in as notices (HandlePropertyChanged) or are read on demand
 * (Refresh), and both end in Push, which hands them to the mapper. A control's change goes the
 * other way, through HandleControlChanged and SetValue; the isPushing flag keeps the two
 * directions from chasing each other.
 */
#include "framework/events/binding/PropertyBinder.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Strings.h"
#include "framework/events/binding/Observable.h"
#include "framework/foundation/components/EngineEventExtensions.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/log/StringFormattingExtensions.h"

namespace Praxim {
namespace {

// Both the described method and the test for a stored subscription use this name; if they
// differed, a source already wired in the scene would be subscribed to twice.
constexpr std::string_view ListenerName = "HandlePropertyChanged";

/// Keeps a flag set for as long as it lives.
class Raised {
public:
    // The former state is kept and put back, so a push nested in another does not lower the flag
    // while the outer one still runs.
    explicit Raised(bool& flag) : flag(flag), before(std::exchange(flag, true)) {}
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;
    ~Raised() { flag = before; }

private:
    bool& flag;
    bool before;
};

}  // namespace

void PropertyBinder::Describe(TypeBuilder<PropertyBinder>& type) {
    // bindingComponentName goes through a method of its own, since a new name has to move the
    // subscription and drop the cached values.
    type.Base<Component>()
        .Field("debugLevel", &PropertyBinder::debugLevel)
        .Field("bindingComponentContainer", &PropertyBinder::bindingComponentContainer)
        .Field("bindingComponentName", &PropertyBinder::bindingComponentName,
               &PropertyBinder::UpdateBindingComponentName)
        .Field("bindingPropertyName", &PropertyBinder::bindingPropertyName)
        .Field("valueChangeEventMapper", &PropertyBinder::valueChangeEventMapper)
        .Method(ListenerName, &PropertyBinder::HandlePropertyChanged)
        .Method("HandleControlChanged", &PropertyBinder::HandleControlChanged)
        .Method("Refresh", &PropertyBinder::Refresh)
        .Method("SetValue", &PropertyBinder::SetValue);
}

void PropertyBinder::OnCreated() {
    // Not stored with the view model, which a copy of this object would leave behind.
    if (!bindingPropertyName.empty()) SubscribeToChangeEventSource();
}

void PropertyBinder::OnDestroyed() {
    constexpr std::string_view method = "OnDestroy";
    if (const auto source = GetBindingComponentCached().As<INotifyPropertyChanged>()) {
        if (IsVerbose()) {
            Logger::Info(Log::Method(this, method, "Unsubscribing from target: " + cachedBindingComponent->ToString()),
                         this);
        }
        UnsubscribeFromChangeEventSource();
    } else if (IsVerbose()) {
        Logger::Info(Log::MethodWarning(this, method, "No target to unsubscribe from..."), this);
    }
}

bool PropertyBinder::TryResolveGetter(const Member* propertyInfo, Getter& getter, bool logError) {
    if (!propertyInfo) throw ArgumentNullException("propertyInfo");
    if (propertyInfo->CanRead()) {
        // The accessor holds the member and not an object, so it serves whichever object it is
        // called with: Refresh passes the bound component, HandlePropertyChanged the source of the
        // notice.
        getter = [propertyInfo](const EngineObject& self) { return propertyInfo->Get(Instance::Of(self)); };
        return true;
    }
    if (logError) {
        Logger::Error(
            fmt::format("Property {}.{} has no getter", propertyInfo->DeclaringType().Name(), propertyInfo->Name()));
    }
    // Cleared on failure, so callers can test the accessor itself instead of the result.
    getter = nullptr;
    return false;
}

bool PropertyBinder::TryResolveSetter(const Member* propertyInfo, Setter& setter, bool logError) {
    if (!propertyInfo) throw ArgumentNullException("propertyInfo");
    if (propertyInfo->CanWrite()) {
        setter = [propertyInfo](EngineObject& self, const Value& value) {
            propertyInfo->Set(Instance::Of(self), value);
        };
        return true;
    }
    if (logError) {
        Logger::Error(
            fmt::format("Property {}.{} has no setter", propertyInfo->DeclaringType().Name(), propertyInfo->Name()));
    }
    setter = nullptr;
    return false;
}

auto PropertyBinder::GetGetterCached(const Member& property) -> const Getter& {
    // The argument counts only while the cache is empty, so ClearCachedValues has to run before
    // another property is asked for.
    if (!cachedGetter) TryResolveGetter(&property, cachedGetter);
    return cachedGetter;
}

void PropertyBinder::OnEnabled() {
    if (IsVerbose()) Logger::Info(Log::Method(this, "OnEnabled"), this);
    // HandlePropertyChanged drops notices while the binder is disabled, so the current value is
    // fetched here to catch up.
    if (!bindingPropertyName.empty()) Refresh("OnEnabled");
}

void PropertyBinder::Bind(const Component& viewModel, std::string propertyName) {
    // Goes first, because the old source is looked up through the fields that the next lines
    // overwrite.
    UnsubscribeFromChangeEventSource();
    bindingComponentContainer = viewModel.Object();
    bindingComponentName = viewModel.GetType().Name();
    bindingPropertyName = std::move(propertyName);
    ClearCachedValues();
    // Before creation the subscription is left to OnCreated, and the first push to OnEnabled.
    if (IsCreated()) SubscribeToChangeEventSource();
    if (IsActiveAndEnabled()) Refresh("Bind");
}

void PropertyBinder::HandlePropertyChanged(const EngineObject* source, const PropertyChangedEventArgs& notice) {
    if (!Enabled()) return;
    if (!source) return Logger::Error("Received sourceless event", this);
    if (!bindingComponentContainer) return;
    const auto occasion = [&] {
        return fmt::format("{}.PropertyChanged({}) Source: [{}]", Object().Name(), notice.PropertyName,
                           source->ToString());
    };
    if (bindingPropertyName.empty()) {
        return Logger::Error(fmt::format("Tried to handle {} but no local BindingPropertyName defined!", occasion()),
                             this);
    }
    if (IsVerbose()) {
        Logger::Info(fmt::format("Received event: '{}'{} Wants: {}", notice.PropertyName,
                                 notice.HasValue ? " = " + notice.Value.ToString() : " no value", bindingPropertyName),
                     this);
    }
    // The event carries notices for the source's other properties as well, and those drop out
    // here.
    if (notice.PropertyName != bindingPropertyName) return;
    if (IsVerbose()) Logger::Info(fmt::format("Handling {} ", occasion()), this);

    const Member* property = GetPropertyInfoCached();
    if (!property) {
        return Logger::Warning(fmt::format("Property not found {}.{}.{}", bindingComponentContainer->Name(),
                                           bindingComponentName, bindingPropertyName));
    }
    if (!notice.HasValue && !GetGetterCached(*property)) {
        return Logger::Error(
            fmt::format("Getter for property not found: {}.{}", bindingComponentName, bindingPropertyName));
    }
    // cachedGetter is filled whenever it is used here, since the test above has run
    // GetGetterCached for a notice without a value. A dependent property of an Observable arrives
    // that way and is read from the source.
    const Value value = notice.HasValue ? notice.Value : cachedGetter(*source);
    if (IsVerbose()) {
        Logger::Info((notice.HasValue ? "Using event value: " : "Using property getter : ") + value.ToString(), this);
    }
    Push(value, *property, notice.Forced);
}

void PropertyBinder::Refresh(std::string_view reason) {
    if (IsVerbose()) Logger::Info(Log::Method(this, "Refresh", reason), this);
    const auto fail = [this](std::string_view why) { Logger::Warning(Log::MethodWarning(this, "Refresh", why), this); };
    if (bindingPropertyName.empty()) return fail("Failed: Missing property target.");
    const Ref<Component> component = GetBindingComponentCached();
    if (!component) return fail("Failed: Missing component target.");
    const Member* property = GetPropertyInfoCached();
    if (!property) return fail("Failed: Property not found on target.");
    if (!GetGetterCached(*property)) {
        const std::string why = fmt::format("Failed: Could not find accessor for [{}] on target [{}]",
                                            bindingPropertyName, component->ToString());
        return Logger::Error(Log::MethodError(this, "Refresh", why), this);
    }

    const Value value = cachedGetter(*component);
    Push(value, *property, true);
    if (IsVerbose()) {
        Log::Write(this, fmt::format("Refresh-Value: [{}] (Unconverted)",
                                     StringFormattingExtensions::C(value.ToString(), Color::White())));
    }
}

void PropertyBinder::Push(const Value& value, const Member& property, bool forced) {
    // Setting the control may raise its onValueChanged at once; HandleControlChanged sees the flag
    // and does not send the pushed value back.
    const Raised pushing(isPushing);
    valueChangeEventMapper.MapChange(value, &property.ValueType(), forced, *this);
}

void PropertyBinder::SetValue(const Value& value) {
    const Ref<Component> component = GetBindingComponentCached();
    if (!cachedSetter) {
        if (const Member* property = GetPropertyInfoCached()) TryResolveSetter(property, cachedSetter);
    }
    // A missing component leaves the member null and the setter unresolved, so it ends in the same
    // warning as a property that cannot be written. The component is tested as well because the
    // setter may be cached from a time when it still existed.
    if (cachedSetter && component) return cachedSetter(*component, value);
    Logger::Warning(
        fmt::format("{}.{} - Cannot set value: No public setter", bindingComponentName, bindingPropertyName), this);
}

// Carries a change of the control to the view model. A call during a push is the echo of the
// binder's own value and is ignored.
void PropertyBinder::HandleControlChanged(const Value& value) {
    // Before its first push the control holds only what the scene gave it.
    if (isPushing || !IsCreated() || !Enabled()) return;
    const Member* property = GetPropertyInfoCached();
    // Not at once: a toggle group switches one toggle off before it says that another is on.
    Execute::OnEndOfFrame({this, [this] {
                               // Reads the property back, so that a value the setter refused or
                               // altered does not stay on the control. The state is tested anew,
                               // since the binder may have been disabled by the end of the frame.
                               if (Enabled() && cachedBindingComponent) Refresh("Control changed");
                           }});
    SetValue(property ? ConvertBack(value, ValueConversion::Held(property->ValueType())) : value);
}

// Fits the control's value to the property. For "{!Muted}" a toggle that is switched on gives
// Muted = false; an integer property gets the control's number through ToInt; for an enumeration,
// 2 becomes the value whose number is 2. Other types pass unchanged.
Value PropertyBinder::ConvertBack(const Value& value, const Type& propertyType) {
    const auto* flags = dynamic_cast<BoolChangeEventHandler*>(valueChangeEventMapper.CurrentTypedChangeEventHandler());
    if (flags && flags->InvertValue) return !value.As<bool>();
    if (propertyType.Kind() == TypeKind::Integer) return ValueConversion::ToInt(value);
    if (propertyType.Kind() != TypeKind::Enum) return value;
    const OwnedInstance enumerator(propertyType);
    enumerator->SetInteger(ValueConversion::ToInt(value));
    return Value::From(*enumerator);
}

void PropertyBinder::UpdateBindingComponentName(const std::string& name) {
    if (Strings::EqualsIgnoringAsciiCase(name, bindingComponentName)) return;
    UnsubscribeFromChangeEventSource();
    bindingComponentName = name;
    ClearCachedValues();
    if (name.empty() || bindingPropertyName.empty()) return;
    if (const Ref<Component> source = GetBindingComponentCached()) {
        SubscribeToChangeEventSource(source.As<INotifyPropertyChanged>().Get());
    }
    // Runs without a source too, and then logs why there is nothing to show.
    Refresh("BindingComponentName changed");
}

Ref<Component> PropertyBinder::ResolveChangeEventSource() const {
    if (!bindingComponentContainer || bindingComponentName.empty()) return nullptr;
    // The first component with that type name that also announces changes wins; one with the right
    // name but no PropertyChanged is passed over.
    for (const auto& component : bindingComponentContainer->ComponentList()) {
        if (component->GetType().Name() != bindingComponentName) continue;
        if (dynamic_cast<INotifyPropertyChanged*>(component.get())) return component.get();
    }
    if (!Allow(debugLevel, DebugLevel::Warning)) return nullptr;
    const std::string& container = bindingComponentContainer->Name();
    if (bindingComponentContainer->GetComponent<INotifyPropertyChanged>()) {
        Logger::Warning(
            fmt::format("Observable component '{}' not found on object '{}'", bindingComponentName, container), this);
    } else {
        Logger::Warning(
            fmt::format("Found no observables on container {} while resolving '{}'", container, bindingComponentName));
    }
    return nullptr;
}

Ref<Component> PropertyBinder::GetBindingComponentCached() {
    // A failed search is not remembered, so a component added later can be found at the next call.
    if (!cachedBindingComponent) cachedBindingComponent = ResolveChangeEventSource();
    return cachedBindingComponent;
}

const Member* PropertyBinder::GetPropertyInfoCached() {
    if (!GetBindingComponentCached()) return nullptr;
    if (!cachedPropertyInfo) cachedPropertyInfo = cachedBindingComponent->GetType().FindMember(bindingPropertyName);
    return cachedPropertyInfo;
}

void PropertyBinder::ClearCachedValues() {
    // All four go together: the accessors hold the old member, which belongs to the old
    // component's type.
    cachedBindingComponent = nullptr;
    cachedPropertyInfo = nullptr;
    cachedGetter = nullptr;
    cachedSetter = nullptr;
}

void PropertyBinder::SubscribeToChangeEventSource() {
    if (!bindingComponentContainer) return Log::Write(this, "Cannot subscribe, no binding target.", LogKind::Warning);
    if (bindingComponentName.empty()) {
        return Log::Write(this, "Cannot subscribe, no binding component name", LogKind::Warning);
    }
    const Ref<Component> source = GetBindingComponentCached();
    if (!source) {
        const std::string why = fmt::format("No bindable components with name {} found on target = {} .)",
                                            bindingComponentName, bindingComponentContainer->ToString());
        return Logger::Error(Log::MethodError(this, "SubscribeToChangeEventSource", why), this);
    }
    if (IsVerbose()) Log::Write(this, "Subcribing to target: " + source->ToString());
    SubscribeToChangeEventSource(source.As<INotifyPropertyChanged>().Get());
}

void PropertyBinder::SubscribeToChangeEventSource(INotifyPropertyChanged* changeSource) {
    if (!changeSource) return Logger::Error("Change source null", this);
    PropertyChangedEventHandler& event = changeSource->PropertyChanged();
    // A subscription stored with the scene already calls HandlePropertyChanged; a second one would
    // handle each change twice.
    if (!EngineEventExtensions::IsPersistentlySubscribed(event, *this, ListenerName)) {
        event.Subscribe({this, &PropertyBinder::HandleNotice});
    }
}

void PropertyBinder::UnsubscribeFromChangeEventSource() {
    if (const auto source = GetBindingComponentCached().As<INotifyPropertyChanged>()) {
        // Has to name the same object and method as Subscribe did, or the listener would not be
        // matched.
        source->PropertyChanged().RemoveListener({this, &PropertyBinder::HandleNotice});
    }
}

bool PropertyBinder::SubscribeToFirstValidAncestor(bool isReset) {
    constexpr std::string_view method = "SubscribeToFirstValidAncestor";
    const auto notifier = GetComponentInParent<INotifyPropertyChanged>(Inactive::Include);
    if (!notifier) {
        if (Allow(debugLevel, DebugLevel::Info)) {
            Logger::Info(Log::MethodWarning(this, method, "No change source found in ancestors"), this);
        }
        return false;
    }

    const Component& source = *notifier.As<Component>();
    UnsubscribeFromChangeEventSource();
    ClearCachedValues();
    // Without isReset a field that is already set is kept, and just the empty ones are filled from
    // the source.
    if (isReset || !bindingComponentContainer) bindingComponentContainer = source.Object();
    if (isReset || bindingComponentName.empty()) bindingComponentName = source.GetType().Name();

    if (isReset || bindingPropertyName.empty()) {
        const auto members = source.GetType().Members();
        // The first member marked with ObservablePropertyAttribute is taken. If there is none, the
        // binder keeps the container and the component name but makes no new subscription.
        const auto marked = std::ranges::find_if(members, &Member::Annotation<ObservablePropertyAttribute>);
        if (marked == members.end()) {
            Logger::Info(Log::MethodWarning(this, method, "No observable properties on target:" + source.ToString()),
                         this);
            return false;
        }
        bindingPropertyName = (*marked)->Name();
    }
    if (IsVerbose()) Logger::Info(Log::Method(this, method, "Subscribing to " + source.ToString()), this);
    // Nothing is pushed here: the value arrives with the next notice or Refresh.
    SubscribeToChangeEventSource(notifier.Get());
    return true;
}

}  // namespace Praxim
