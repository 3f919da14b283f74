#pragma once

#include <string>
#include <utility>

#include "framework/events/handlers/TypedChangeEventHandler.h"
#include "framework/events/handlers/ValueConversion.h"

namespace Praxim {

/// A component that a binder hands its values to as they are.
class CustomChangeHandlerBase : public Component, public IEventSourcePropertyPath, public IEventValueConverterInfo {
public:
    static void Describe(TypeBuilder<CustomChangeHandlerBase>& type);

    virtual void SetValue(const Value& value) = 0;

    ConversionTarget GetConversionTarget() const final { return ConversionTarget::Custom; }
    std::string EventSourcePropertyPath() const final { return source; }
    void SetEventSourcePropertyPath(std::string path) final { source = std::move(path); }

private:
    std::string source;
};

/// Raises an event with each value as a `T`; an absent one gives the default.
template <class T>
class CustomPropertyChangedEventHandler : public CustomChangeHandlerBase {
public:
    static void Describe(TypeBuilder<CustomPropertyChangedEventHandler>& type) {
        type.template Base<CustomChangeHandlerBase>().Field("onChanged", &CustomPropertyChangedEventHandler::onChanged);
    }

    const Type& ConversionTargetType() const override { return TypeOf<T>(); }
    bool SupportsType(const Type& type) const override { return ValueConversion::IsAssignable(TypeOf<T>(), type); }
    void SetValue(const Value& value) override { onChanged.Invoke(Convert(value)); }

protected:
    virtual T Convert(const Value& value) const { return value.IsAbsent() ? T{} : value.As<T>(); }

private:
    InterfacedEngineEventOf<T> onChanged;
};

/// Says whether a value of any enumeration is the enumerator of a given name.
class EnumCaseHandler : public CustomChangeHandlerBase {
public:
    static void Describe(TypeBuilder<EnumCaseHandler>& type);

    const Type& ConversionTargetType() const override { return TypeOf<Value>(); }
    /// Whether it is an enumeration that has the case.
    bool SupportsType(const Type& type) const override { return FindCase(type) != nullptr; }
    /// Throws `InvalidCastException` for a value of another type.
    void SetValue(const Value& value) override;

    std::string Case;
    bool Invert = false;
    EngineBoolEvent OnCaseTrueFalse;

private:
    const Enumerator* FindCase(const Type& type) const;
};

/// The handler that forwards to a `CustomChangeHandlerBase`, every time, and never raises its own event.
class CustomChangeEventHandler final : public TypedChangeEventHandlerOf<Value>, public IEventSourcePropertyPath {
public:
    static void Describe(TypeBuilder<CustomChangeEventHandler>& type);

    ConversionTarget GetConversionTarget() const override { return ConversionTarget::Custom; }
    bool SupportsType(const Type& type) const override { return Handler && Handler->SupportsType(type); }
    bool HasListeners() override { return true; }
    std::string EventSourcePropertyPath() const override;
    void SetEventSourcePropertyPath(std::string path) override;

    Ref<CustomChangeHandlerBase> Handler;

private:
    void SetValue(Value value) override;
};

}  // namespace Praxim
