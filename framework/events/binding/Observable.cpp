/*
 * Announces the changes of one property through its owner's PropertyChanged event and checks the
 * announced names once. The changed property goes out with its new value; the dependent ones
 * follow by name alone, so a listener such as PropertyBinder reads them through their getters,
 * when the new value is already in place.
 */
#include "framework/events/binding/Observable.h"

#include <algorithm>

#include <fmt/format.h>

namespace Praxim {

ObservableBase::ObservableBase(EngineObject& owner, INotifyPropertyChanged& notifier, std::string_view name,
                               Names dependents)
    : propertyOwner(owner), notifier(notifier), propertyName(name) {
    if (name.empty()) throw ArgumentOutOfRangeException("propertyName: Cannot be null or empty string");
    for (const std::string_view dependent : dependents) AddDependentProperty(dependent);
}

ObservableBase::~ObservableBase() = default;

void ObservableBase::AddDependentProperty(std::string_view name) {
    if (name.empty() || std::ranges::count(dependentPropertyNames, name) > 0) return;
    dependentPropertyNames.emplace_back(name);
}

void ObservableBase::Announce(const Value& value) {
    // Checked at the first change, not in the constructor, so that names added in between by
    // DependentProperties are covered too.
    if (!std::exchange(namesChecked, true)) CheckNames();
    const PropertyChangedEventHandler& event = notifier.PropertyChanged();
    if (!event.HasListeners()) return;
    event.Invoke(propertyOwner, PropertyChangedEventArgs(propertyName, value));
    // By index, since a listener may add a name.
    for (size_t index = 0; index < dependentPropertyNames.size(); ++index) {  // NOLINT(modernize-loop-convert)
        event.Invoke(propertyOwner, PropertyChangedEventArgs(dependentPropertyNames[index]));
    }
}

// A combination of flags that is not listed itself, such as 3 beside 1 and 2, gives false, and Set
// then ignores it.
bool ObservableBase::IsEnumerator(const Type& type, int64_t number) {
    return std::ranges::count(type.Enumerators(), number, &Enumerator::number) > 0;
}

void ObservableBase::CheckNames() const {
    // Not `GetType`, which a component does not have while it is being constructed.
    const Type* type = Type::Find(typeid(propertyOwner));
    // An owner whose type is not found passes without a message.
    const auto check = [&](const std::string& name) {
        if (!type || type->FindMember(name)) return;
        Logger::Error(fmt::format("{} announces the property '{}', but does not describe it.", type->Name(), name));
    };
    check(propertyName);
    std::ranges::for_each(dependentPropertyNames, check);
}

}  // namespace Praxim
