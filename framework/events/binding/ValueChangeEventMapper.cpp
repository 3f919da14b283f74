#include "framework/events/binding/ValueChangeEventMapper.h"

#include <algorithm>

#include <fmt/format.h>

#include "framework/foundation/log/Log.h"
#include "framework/foundation/reflection/TypeUtility.h"

namespace Praxim {
namespace {

template <class Handler>
Handler* Made(std::unique_ptr<Handler>& handler) {
    if (!handler) handler = std::make_unique<Handler>();
    return handler.get();
}

}  // namespace

void ValueChangeEventMapper::Describe(TypeBuilder<ValueChangeEventMapper>& type) {
    using Mapper = ValueChangeEventMapper;
    type.Field("incomingType", &Mapper::incomingType)
        .Field("conversionTarget", &Mapper::conversionTarget)
        .Field("objectChangeEventHandler", &Mapper::objectChangeEventHandler)
        .Field("stringChangeEventHandler", &Mapper::stringChangeEventHandler)
        .Field("booleanChangeEventHandler", &Mapper::booleanChangeEventHandler)
        .Field("integerChangeEventHandler", &Mapper::integerChangeEventHandler)
        .Field("singleChangeEventHandler", &Mapper::singleChangeEventHandler)
        .Field("colorChangeEventHandler", &Mapper::colorChangeEventHandler)
        .Field("textureChangeEventHandler", &Mapper::textureChangeEventHandler)
        .Field("spriteChangeEventHandler", &Mapper::spriteChangeEventHandler)
        .Field("vector3ChangeEventHandler", &Mapper::vector3ChangeEventHandler)
        .Field("vector2ChangeEventHandler", &Mapper::vector2ChangeEventHandler)
        .Field("customChangeEventHandler", &Mapper::customChangeEventHandler)
        .Field("bindingMode", &Mapper::bindingMode)
        .Field("lockConversionTarget", &Mapper::lockConversionTarget);
}

void ValueChangeEventMapper::MapChange(const Value& value, const Type* propertyType, bool force, Component& binder) {
    if (conversionTarget < ConversionTarget::Object || conversionTarget > ConversionTarget::Custom) {
        incomingType = propertyType ? propertyType : value.GetType();
        if (!incomingType) incomingType = &TypeOf<std::string>();
        SetConversionTargetToCurrentIncomingType();
        ClearUnusedPersistentListeners();
    }
    // Markup gives a target, but cannot name a type.
    if (!incomingType) incomingType = propertyType;
    TypedChangeEventHandler* handler = CurrentTypedChangeEventHandler();
    const Type* type = incomingType;
    if (!handler) {
        type = propertyType ? propertyType : value.GetType();
        const std::string missing = "No handler found for conversion target " + Value(conversionTarget).ToString();
        if (!type) return Logger::Error(missing);
        Logger::Warning(missing + " but found handler for type " + TypeUtility::GetName(*type));
        handler = &GetHandlerForTargetType(*type);
    }
    handler->HandleChange(value, binder, type, force);
}

ConversionTarget ValueChangeEventMapper::CurrentDefaultConversionTarget() {
    if (incomingType) return GetHandlerForTargetType(*incomingType).GetConversionTarget();
    Logger::Info("Default");
    return ConversionTarget::Object;
}

bool ValueChangeEventMapper::IsIncomingTypeSupportedByCurrentHandler() {
    return Require(CurrentTypedChangeEventHandler()).SupportsType(Require(incomingType));
}

TypedChangeEventHandler* ValueChangeEventMapper::GetHandlerForConversionTarget(ConversionTarget target) {
    switch (target) {
        case ConversionTarget::Object: return Made(objectChangeEventHandler);
        case ConversionTarget::Boolean: return Made(booleanChangeEventHandler);
        case ConversionTarget::Integer: return Made(integerChangeEventHandler);
        case ConversionTarget::Single: return Made(singleChangeEventHandler);
        case ConversionTarget::String: return Made(stringChangeEventHandler);
        case ConversionTarget::Sprite: return Made(spriteChangeEventHandler);
        case ConversionTarget::Color: return Made(colorChangeEventHandler);
        case ConversionTarget::Texture: return Made(textureChangeEventHandler);
        case ConversionTarget::Vector3: return Made(vector3ChangeEventHandler);
        case ConversionTarget::Vector2: return Made(vector2ChangeEventHandler);
        case ConversionTarget::Custom: return Made(customChangeEventHandler);
        default: return incomingType ? &GetHandlerForTargetType(*incomingType) : nullptr;
    }
}

TypedChangeEventHandler& ValueChangeEventMapper::GetHandlerForTargetType(const Type& type) {
    const std::vector<TypedChangeEventHandler*> handlers = TypedPropertyChangedEventHandlers();
    for (TypedChangeEventHandler* handler : handlers) {
        if (ValueConversion::Held(handler->ConversionTargetType()) == ValueConversion::Held(type)) return *handler;
    }
    if (customChangeEventHandler->SupportsType(type)) return *customChangeEventHandler;

    Logger::Warning(
        Log::MethodWarning(this, "GetHandlerForType",
                           fmt::format("Handler for type {} not found, trying to find a compatible fallback",
                                       TypeUtility::GetName(type))));
    // The last one supports everything.
    return **std::ranges::find_if(handlers, [&](const auto* handler) { return handler->SupportsType(type); });
}

void ValueChangeEventMapper::ClearUnusedPersistentListeners() {
    for (TypedChangeEventHandler* handler : TypedPropertyChangedEventHandlers()) {
        if (handler->GetConversionTarget() != conversionTarget) handler->Reset();
    }
}

std::vector<ConversionTarget> ValueChangeEventMapper::GetCurrentSupportedConversionTargets() {
    const std::vector<TypedChangeEventHandler*> handlers = TypedPropertyChangedEventHandlers();
    std::vector<ConversionTarget> targets;
    if (!incomingType) {
        for (const TypedChangeEventHandler* handler : handlers) targets.push_back(handler->GetConversionTarget());
        return targets;
    }
    const auto madeFor = std::ranges::find_if(handlers, [&](const TypedChangeEventHandler* handler) {
        return ValueConversion::IsAssignable(handler->ConversionTargetType(), *incomingType);
    });
    if (madeFor != handlers.end()) targets.push_back((*madeFor)->GetConversionTarget());
    for (const TypedChangeEventHandler* handler : handlers) {
        if (handler->SupportsType(*incomingType)) targets.push_back(handler->GetConversionTarget());
    }
    return targets;
}

std::vector<TypedChangeEventHandler*> ValueChangeEventMapper::TypedPropertyChangedEventHandlers() {
    return {Made(stringChangeEventHandler), Made(booleanChangeEventHandler), Made(integerChangeEventHandler),
            Made(singleChangeEventHandler), Made(colorChangeEventHandler),   Made(textureChangeEventHandler),
            Made(spriteChangeEventHandler), Made(vector3ChangeEventHandler), Made(vector2ChangeEventHandler),
            Made(customChangeEventHandler), Made(objectChangeEventHandler)};
}

}  // namespace Praxim
