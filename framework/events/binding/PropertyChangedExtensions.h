#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/ClassName.h"
#include "framework/foundation/components/PropertyChanged.h"

namespace Praxim {

/// Follows one computed value of a view model, until it is released or let go of.
template <class T>
class IPropertyListener {
public:
    virtual ~IPropertyListener() = default;

    /// Replaces the handler, which hears of the value at the first announcement and whenever it then differs.
    virtual IPropertyListener& SetChangeHandler(ActionOf<const T&> handler) = 0;
    virtual void Release() = 0;
};

namespace PropertyChangedExtensions {

template <class Notifier, class T>
class AnonymousChangeHandler final : public IPropertyListener<T>, public Trackable {
public:
    AnonymousChangeHandler(Notifier& notifier, Delegate<T(Notifier&)> accessor) : accessor(std::move(accessor)) {
        notifier.PropertyChanged().Subscribe({this, &AnonymousChangeHandler::HandleNotice});
    }

    IPropertyListener<T>& SetChangeHandler(ActionOf<const T&> handler) override {
        changeHandler = std::move(handler);
        return *this;
    }
    void Release() override { EndLifetime(); }

private:
    void HandleNotice(EngineObject& sender, const PropertyChangedEventArgs&) {
        auto* notifier = dynamic_cast<Notifier*>(&sender);
        if (!notifier) {
            return Logger::Error("Change source is not of the expected type: " + FullClassName(typeid(Notifier)));
        }
        const T value = accessor(*notifier);
        if (std::exchange(previousValue, value) != value) changeHandler(value);
    }

    Delegate<T(Notifier&)> accessor;
    ActionOf<const T&> changeHandler;
    std::optional<T> previousValue;
};

/// The accessor is a method of the notifier, or a lambda that takes it and captures values only. Null for no notifier.
template <std::derived_from<INotifyPropertyChanged> Notifier, class Accessor,
          class T = std::remove_cvref_t<std::invoke_result_t<Accessor, Notifier&>>>
std::unique_ptr<IPropertyListener<T>> CreateListener(const Ref<Notifier>& notifier, Accessor accessor) {
    if (!notifier) return nullptr;
    return std::make_unique<AnonymousChangeHandler<Notifier, T>>(
        *notifier, Detached([accessor](Notifier& sender) -> T { return std::invoke(accessor, sender); }));
}

}  // namespace PropertyChangedExtensions
}  // namespace Praxim
