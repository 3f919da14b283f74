#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/reflection/Value.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"

namespace Praxim {

/// Says that a property has changed, and usually to what.
struct PropertyChangedEventArgs {
    explicit PropertyChangedEventArgs(std::string name) : PropertyName(std::move(name)) {}
    PropertyChangedEventArgs(std::string name, Praxim::Value value, bool forced = false)
        : Value(std::move(value)), PropertyName(std::move(name)), HasValue(true), Forced(forced) {}

    std::string ToString() const { return "EventArgs :" + PropertyName; }

    Praxim::Value Value;
    std::string PropertyName;
    /// Whether it was given a value, even an absent one.
    bool HasValue = false;
    /// Asks for delivery although nothing changed.
    bool Forced = false;
};

/// Raised with the sender and the change.
class PropertyChangedEventHandler : public InterfacedEngineEventOf<EngineObject&, const PropertyChangedEventArgs&> {
public:
    /// The same as `RemoveListener`, however aggressively.
    void Unsubcribe(const Listener& listener, bool /*aggressively*/ = false) { RemoveListener(listener); }

    /// The first listener stored with the scene that calls the method of that name; -1 for none, or no name.
    int IndexOfMethod(std::string_view methodName) const {
        if (methodName.empty()) return -1;
        const auto stored = PersistentListeners();
        for (size_t i = 0; i < stored.size(); ++i) {
            if (stored[i].name == methodName) return static_cast<int>(i);
        }
        return -1;
    }

    /// The one listener stored with the scene that has this target; -1 for several, or no target, and -10 for none.
    int IndexOfTarget(const EngineObject* target) const {
        if (target == nullptr) return -1;
        int found = -10;
        const auto stored = PersistentListeners();
        for (size_t i = 0; i < stored.size(); ++i) {
            if (stored[i].target.Get() != target) continue;
            if (found != -10) return -1;
            found = static_cast<int>(i);
        }
        return found;
    }
};

class INotifyPropertyChanged {
public:
    virtual PropertyChangedEventHandler& PropertyChanged() = 0;

protected:
    ~INotifyPropertyChanged() = default;
};

}  // namespace Praxim
