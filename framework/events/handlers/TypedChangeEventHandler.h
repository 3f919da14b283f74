#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "framework/events/handlers/ValueEventPlugin.h"
#include "framework/events/relays/EngineEvents.h"

namespace Praxim {

/// The kinds of value that a binder can deliver.
enum class ConversionTarget {
    Undefined = -1,
    Object,
    Boolean,
    Integer,
    Single,
    String,
    Sprite,
    Color,
    Texture,
    Vector3,
    Vector2,
    Custom,
};

enum class ValueTransformationMode { Off, On, OnWithPlugin };

struct ValueConversionNotSupportedException : Exception {
    using Exception::Exception;
};

class IEventValueConverterInfo {
public:
    virtual ConversionTarget GetConversionTarget() const = 0;
    virtual const Type& ConversionTargetType() const = 0;
    virtual bool SupportsType(const Type& type) const = 0;

protected:
    ~IEventValueConverterInfo() = default;
};

/// Converts bound values to one kind and delivers them. It belongs to a binder's mapper.
class TypedChangeEventHandler : public IEventValueConverterInfo {
public:
    static void Describe(TypeBuilder<TypedChangeEventHandler>& type);
    virtual ~TypedChangeEventHandler() = default;

    /// What a conversion throws reaches the caller. A forced change is delivered even if it repeats the last one.
    virtual void HandleChange(const Value& value, Component& binder, const Type* incomingType, bool forced) = 0;

    virtual EngineEventBase& Output() = 0;
    /// Whether the scene stores a listener.
    virtual bool HasListeners() { return !Output().PersistentListeners().empty(); }
    /// Those stored with the scene stay.
    virtual void RemoveAllListeners() = 0;
    void Reset();

    void SetValueEventPlugin(Ref<ValueEventPlugin> plugin) { valueEventPlugin = std::move(plugin); }

    /// Notes that a handler class delivers values of this type. A second class for one type is logged as an error.
    static void RegisterConversionTargetType(const Type& type);

protected:
    virtual ValueTransformationMode TransformationMode() const { return ValueTransformationMode::Off; }
    virtual void OnReset() {}

    /// The plug-in, if there is one that is switched on and suits either type; what is wrong with it is logged.
    ValueEventPlugin* FindUsablePlugin(const Component& binder, const Type* incomingType) const;
    [[noreturn]] void ThrowNotSupported(const Value& value) const;

private:
    Ref<ValueEventPlugin> valueEventPlugin;
};

/// Raises `OnChanged` with each value as a `T`, but not with a flag, number, colour, vector or text that it has just
/// delivered. Exists for the value types of the `ConversionTarget`s.
template <class T>
class TypedChangeEventHandlerOf : public TypedChangeEventHandler {
public:
    static void Describe(TypeBuilder<TypedChangeEventHandlerOf>& type);

    TypedChangeEventHandlerOf() {
        [[maybe_unused]] static const bool registered = (RegisterConversionTargetType(TypeOf<T>()), true);
    }

    ConversionTarget GetConversionTarget() const override;
    const Type& ConversionTargetType() const final;
    bool SupportsType(const Type& type) const override;
    void HandleChange(const Value& value, Component& binder, const Type* incomingType, bool forced) final;

    IEngineEventOf<T>& OnChanged() { return onChanged; }
    EngineEventBase& Output() final { return onChanged; }
    void RemoveAllListeners() final { onChanged.RemoveAllListeners(); }

protected:
    /// Types beside `T`'s own kinds that it takes, compared exactly.
    virtual std::span<const Type* const> AdditionalSupportedConversionTypes() const { return {}; }
    /// By default the general conversion.
    virtual T ConvertValueToTargetType(const Value& value) const;
    virtual T TransformValue(T value) const { return value; }
    virtual void SetValue(T value);

private:
    void HandToPlugin(ValueEventPlugin& plugin, const Value& value, Component& binder);

    InterfacedEngineEventOf<T> onChanged;
    std::optional<T> lastKnownValue;
};

extern template class TypedChangeEventHandlerOf<Value>;
extern template class TypedChangeEventHandlerOf<bool>;
extern template class TypedChangeEventHandlerOf<int>;
extern template class TypedChangeEventHandlerOf<float>;
extern template class TypedChangeEventHandlerOf<std::string>;
extern template class TypedChangeEventHandlerOf<std::shared_ptr<Sprite>>;
extern template class TypedChangeEventHandlerOf<Color>;
extern template class TypedChangeEventHandlerOf<std::shared_ptr<Texture>>;
extern template class TypedChangeEventHandlerOf<Vector3>;
extern template class TypedChangeEventHandlerOf<Vector2>;

/// The target whose values are of that type; `Object` when there is none.
ConversionTarget ConversionTargetFor(const Type& type);

}  // namespace Praxim
