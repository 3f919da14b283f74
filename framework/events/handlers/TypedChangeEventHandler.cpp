/*
 * Turns a bound value into a `T` and raises it as an event. HandleChange picks the path by
 * TransformationMode: convert only, convert and transform, or go through a plug-in that hands the
 * value to show back through a setter. These paths end in the virtual SetValue, which by default
 * drops repeats with the help of lastKnownValue. A conversion that throws does so before
 * lastKnownValue changes, so the last delivered value still counts.
 */
#include "framework/events/handlers/TypedChangeEventHandler.h"

#include <algorithm>
#include <unordered_set>

#include <fmt/format.h>

#include "framework/events/handlers/ValueConversion.h"
#include "framework/foundation/reflection/TypeUtility.h"

namespace Praxim {

ConversionTarget ConversionTargetFor(const Type& type) {
    if (type == TypeOf<bool>()) return ConversionTarget::Boolean;
    if (type == TypeOf<int>()) return ConversionTarget::Integer;
    if (type == TypeOf<float>()) return ConversionTarget::Single;
    if (type == TypeOf<std::string>()) return ConversionTarget::String;
    if (type == TypeOf<Color>()) return ConversionTarget::Color;
    if (type == TypeOf<Vector3>()) return ConversionTarget::Vector3;
    if (type == TypeOf<Vector2>()) return ConversionTarget::Vector2;
    if (type == TypeOf<Sprite>()) return ConversionTarget::Sprite;
    if (type == TypeOf<Texture>()) return ConversionTarget::Texture;
    // Wrappers are looked through only after the direct matches fail: a shared pointer to a Sprite
    // is unwrapped and gives Sprite. Held unwraps all layers at once, so the second call cannot
    // recurse again.
    const Type& held = ValueConversion::Held(type);
    return held == type ? ConversionTarget::Object : ConversionTargetFor(held);
}

void TypedChangeEventHandler::Describe(TypeBuilder<TypedChangeEventHandler>& type) {
    type.Field("valueEventPlugin", &TypedChangeEventHandler::valueEventPlugin);
}

void TypedChangeEventHandler::RegisterConversionTargetType(const Type& type) {
    // One set serves all handler types and is keyed by the address of the type. A repeated type is
    // only logged, and its handler still works.
    static std::unordered_set<const Type*> registeredConversionTypes;
    if (!registeredConversionTypes.insert(&type).second) {
        Logger::Error("Error: Converter for type " + TypeUtility::GetName(type) + " already defined.");
    }
}

void TypedChangeEventHandler::Reset() {
    RemoveAllListeners();
    OnReset();
}

// Null means that the caller has to deliver the value without a plug-in. A missing or unsuitable
// plug-in is logged, a disabled one is not.
ValueEventPlugin* TypedChangeEventHandler::FindUsablePlugin(const Component& binder, const Type* incomingType) const {
    ValueEventPlugin* plugin = valueEventPlugin.Get();
    if (!plugin) {
        Logger::Warning("Mode is OnWithPluginbut no modifier assigned", &binder);
        return nullptr;
    }
    // It is enough that the plug-in takes either the handler's type or the incoming one;
    // HandToPlugin later finds out which. This comes before the check for Enabled, so an
    // unsuitable plug-in is reported even while it is switched off.
    if (!plugin->IsTypeSupported(ConversionTargetType()) && !(incomingType && plugin->IsTypeSupported(*incomingType))) {
        Logger::Error(plugin->GetType().Name() + " does not support " + TypeUtility::GetName(ConversionTargetType()),
                      plugin);
        return nullptr;
    }
    return plugin->Enabled() ? plugin : nullptr;
}

void TypedChangeEventHandler::ThrowNotSupported(const Value& value) const {
    throw ValueConversionNotSupportedException(fmt::format(
        "Cannot convert from {} to {}", ValueConversion::TypeNameOf(value), Value(GetConversionTarget()).ToString()));
}

template <class T>
void TypedChangeEventHandlerOf<T>::Describe(TypeBuilder<TypedChangeEventHandlerOf>& type) {
    type.template Base<TypedChangeEventHandler>().Field("onChanged", &TypedChangeEventHandlerOf::onChanged);
}

template <class T>
ConversionTarget TypedChangeEventHandlerOf<T>::GetConversionTarget() const {
    return ConversionTargetFor(TypeOf<T>());
}

template <class T>
const Type& TypedChangeEventHandlerOf<T>::ConversionTargetType() const {
    return TypeOf<T>();
}

template <class T>
bool TypedChangeEventHandlerOf<T>::SupportsType(const Type& type) const {
    using namespace ValueConversion;
    // Convertible kinds are accepted in any pairing, so an int handler supports text although a
    // given text may still fail to parse. The additional types are compared by address, after the
    // incoming type is unwrapped.
    const auto additional = AdditionalSupportedConversionTypes();
    return IsAssignable(TypeOf<T>(), type) || (IsConvertible(TypeOf<T>()) && IsConvertible(type)) ||
           std::ranges::find(additional, &Held(type)) != additional.end();
}

template <class T>
void TypedChangeEventHandlerOf<T>::HandleChange(const Value& value, Component& binder, const Type* incomingType,
                                                bool forced) {
    // An empty optional equals no value, so the comparison in SetValue cannot hold this one back.
    if (forced) lastKnownValue.reset();
    switch (const ValueTransformationMode mode = TransformationMode()) {
        case ValueTransformationMode::OnWithPlugin:
            if (auto* plugin = FindUsablePlugin(binder, incomingType)) return HandToPlugin(*plugin, value, binder);
            // Without a usable plug-in the value is still delivered, just as in mode On.
            [[fallthrough]];
        case ValueTransformationMode::On: return SetValue(TransformValue(ConvertValueToTargetType(value)));
        default:
            Logger::Error(fmt::format("Unhandled ValueTransformationMode value {}", static_cast<int>(mode)), &binder);
            [[fallthrough]];
        case ValueTransformationMode::Off: return SetValue(ConvertValueToTargetType(value));
    }
}

template <class T>
void TypedChangeEventHandlerOf<T>::HandToPlugin(ValueEventPlugin& plugin, const Value& value, Component& binder) {
    // The setters are the binder's, as this handler is.
    if (plugin.IsTypeSupported(TypeOf<T>())) {
        return plugin.Receive(Value(TransformValue(ConvertValueToTargetType(value))),
                              {&binder, [this](const Value& shown) { SetValue(shown.As<T>()); }});
    }
    if (!ValueConversion::HoldsAnyOf<int, float, double>(value)) ThrowNotSupported(value);
    plugin.Receive(
        ValueConversion::HoldsAnyOf<int>(value) ? value : Value(ValueConversion::ToFloat(value)),
        {&binder, [this](const Value& shown) { SetValue(TransformValue(ConvertValueToTargetType(shown))); }});
}

template <class T>
T TypedChangeEventHandlerOf<T>::ConvertValueToTargetType(const Value& value) const {
    if constexpr (std::same_as<T, int>) {
        return ValueConversion::ToInt(value);
    } else if constexpr (std::same_as<T, float>) {
        return ValueConversion::ToFloat(value);
    } else if constexpr (std::same_as<T, std::string>) {
        return ValueConversion::ToText(value);
    } else {
        return value.As<T>();
    }
}

template <class T>
void TypedChangeEventHandlerOf<T>::SetValue(T value) {
    // Types outside this condition leave lastKnownValue empty and are raised every time. For the
    // others, 3, 3, 4 raises 3 and 4. A float that is NaN never equals itself, so it is always
    // raised.
    if constexpr (Detail::PlainData<T> || std::same_as<T, std::string>) {
        if (lastKnownValue == value) return;
        // Stored before the event is raised, so a listener that causes the same value to be set
        // again does not start a loop.
        lastKnownValue = value;
    }
    onChanged.Invoke(std::move(value));
}

// The member templates are defined in this source file, so a new `T` needs a line here and its
// `extern` twin in the header, or its users will not link.
template class TypedChangeEventHandlerOf<Value>;
template class TypedChangeEventHandlerOf<bool>;
template class TypedChangeEventHandlerOf<int>;
template class TypedChangeEventHandlerOf<float>;
template class TypedChangeEventHandlerOf<std::string>;
template class TypedChangeEventHandlerOf<std::shared_ptr<Sprite>>;
template class TypedChangeEventHandlerOf<Color>;
template class TypedChangeEventHandlerOf<std::shared_ptr<Texture>>;
template class TypedChangeEventHandlerOf<Vector3>;
template class TypedChangeEventHandlerOf<Vector2>;

}  // namespace Praxim
