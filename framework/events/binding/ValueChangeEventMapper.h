#pragma once

#include <memory>
#include <vector>

#include "framework/events/handlers/ChangeEventHandlers.h"
#include "framework/events/handlers/CustomChangeHandler.h"

namespace Praxim {

/// Whether a binding also writes back what the user changes. It guides the author of a scene: the controls that write
/// back are those wired to `PropertyBinder::SetValue`.
enum class BindingMode { OneWay, TwoWay };

/// Hands a binder's values to the change handler of its conversion target. A mapper without a target picks one from
/// its first value. Handlers are made when first asked for, since most binders only ever use one.
class ValueChangeEventMapper {
public:
    static void Describe(TypeBuilder<ValueChangeEventMapper>& type);

    void MapChange(const Value& value, const Type* propertyType, bool force, Component& binder);

    ConversionTarget GetConversionTarget() const { return conversionTarget; }
    void SetConversionTarget(ConversionTarget target) { conversionTarget = target; }
    /// The type of the bound property; null until it is known.
    const Type* IncomingType() const { return incomingType; }
    void SetIncomingType(const Type& type) { incomingType = &type; }

    Praxim::BindingMode BindingMode() const { return bindingMode; }
    /// Set by the author who wants the target kept whatever the property's type becomes.
    bool IsConversionTargetLocked() const { return lockConversionTarget; }

    ConversionTarget CurrentDefaultConversionTarget();
    void SetConversionTargetToCurrentIncomingType() { conversionTarget = CurrentDefaultConversionTarget(); }

    /// Null while it has neither a target nor an incoming type.
    TypedChangeEventHandler* CurrentTypedChangeEventHandler() {
        return GetHandlerForConversionTarget(conversionTarget);
    }
    bool IsIncomingTypeSupportedByCurrentHandler();
    TypedChangeEventHandler* GetHandlerForConversionTarget(ConversionTarget target);
    /// The handler of exactly that type, or else the first that can convert it.
    TypedChangeEventHandler& GetHandlerForTargetType(const Type& type);
    /// Resets the handlers of the other targets.
    void ClearUnusedPersistentListeners();
    /// The targets that can take the incoming type: first the one made for it, then every one that converts it, so
    /// that a target may appear twice. All of them while the type is unknown.
    std::vector<ConversionTarget> GetCurrentSupportedConversionTargets();

private:
    /// In the order in which they are searched.
    std::vector<TypedChangeEventHandler*> TypedPropertyChangedEventHandlers();

    const Type* incomingType = nullptr;
    ConversionTarget conversionTarget = ConversionTarget::Undefined;
    Praxim::BindingMode bindingMode = Praxim::BindingMode::OneWay;
    bool lockConversionTarget = false;
    std::unique_ptr<ObjectChangeEventHandler> objectChangeEventHandler;
    std::unique_ptr<StringChangeEventHandler> stringChangeEventHandler;
    std::unique_ptr<BoolChangeEventHandler> booleanChangeEventHandler;
    std::unique_ptr<IntChangeEventHandler> integerChangeEventHandler;
    std::unique_ptr<FloatChangeEventHandler> singleChangeEventHandler;
    std::unique_ptr<ColorChangeEventHandler> colorChangeEventHandler;
    std::unique_ptr<TextureChangeEventHandler> textureChangeEventHandler;
    std::unique_ptr<SpriteChangeEventHandler> spriteChangeEventHandler;
    std::unique_ptr<Vector3ChangeEventHandler> vector3ChangeEventHandler;
    std::unique_ptr<Vector2ChangeEventHandler> vector2ChangeEventHandler;
    std::unique_ptr<CustomChangeEventHandler> customChangeEventHandler;
};

}  // namespace Praxim
