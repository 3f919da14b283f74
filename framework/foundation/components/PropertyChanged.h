#pragma once

#include <string>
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
using PropertyChangedEventHandler = InterfacedEngineEventOf<EngineObject&, const PropertyChangedEventArgs&>;

class INotifyPropertyChanged {
public:
    virtual PropertyChangedEventHandler& PropertyChanged() = 0;

protected:
    ~INotifyPropertyChanged() = default;
};

}  // namespace Praxim
