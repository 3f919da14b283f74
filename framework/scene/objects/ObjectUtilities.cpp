#include "framework/scene/objects/ObjectUtilities.h"

#include <fmt/format.h>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#include "engine/core/Logger.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/foundation/geometry/BoundsUtil.h"

namespace Praxim {

void BoolFlipEvents::Describe(TypeBuilder<BoolFlipEvents>& type) {
    type.Field("onFlipped", &BoolFlipEvents::onFlipped)
        .Field("onBecameTrue", &BoolFlipEvents::onBecameTrue)
        .Field("onBecameFalse", &BoolFlipEvents::onBecameFalse);
}

void BoolPropertyToggler::Describe(TypeBuilder<BoolPropertyToggler>& type) {
    type.Base<Component>()
        .Field("internalName", &BoolPropertyToggler::internalName)
        .Field("value", &BoolPropertyToggler::value)
        .Field("fireEventsOnInit", &BoolPropertyToggler::fireEventsOnInit)
        .Field("events", &BoolPropertyToggler::events)
        .Field("isDebugEnabled", &BoolPropertyToggler::isDebugEnabled)
        .Property("Value", &BoolPropertyToggler::Value, &BoolPropertyToggler::SetValue)
        .Method("Toggle", &BoolPropertyToggler::Toggle)
        .Method("FireEvents", &BoolPropertyToggler::FireEvents);
}

void BoolPropertyToggler::OnCreated() {
    if (fireEventsOnInit) FireEvents();
}

void BoolPropertyToggler::SetValue(bool newValue) {
    if (newValue == value) return;
    value = newValue;
    if (isDebugEnabled) Logger::Info(fmt::format("{}.{} = {}", Object().Name(), internalName, value));
    FireEvents();
}

void BoolPropertyToggler::FireEvents() {
    events.onFlipped.Invoke(value);
    if (value) {
        events.onBecameTrue.Invoke();
    } else {
        events.onBecameFalse.Invoke();
    }
}

void PlatformDependent::Describe(TypeBuilder<PlatformDependent>& type) {
    type.Base<Component>().Field("supportedPlatforms", &PlatformDependent::supportedPlatforms);
}

PlatformDependent::SupportedPlatform PlatformDependent::Current() {
#if defined(__ANDROID__)
    return SupportedPlatform::Android;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    return SupportedPlatform::Ios;
#elif defined(__APPLE__)
    return SupportedPlatform::Mac;
#elif defined(__EMSCRIPTEN__)
    return SupportedPlatform::WebGL;
#else
    return SupportedPlatform::Windows;
#endif
}

void PlatformDependent::CheckPlatform() {
    if (!HasFlag(Current())) Object().SetActive(false);
}

void Enveloper::Describe(TypeBuilder<Enveloper>& type) {
    type.Base<Component>()
        .Field("target", &Enveloper::target)
        .Method("Envelop", static_cast<void (Enveloper::*)()>(&Enveloper::Envelop));
}

void Enveloper::Envelop() {
    if (target) Envelop(*target);
}

void Enveloper::Envelop(Transform& other) {
    const Bounds bounds = BoundsUtil::CalculateLocalRendererBounds(other);
    Transform& own = GetTransform();
    own.SetRotation(other.Rotation());
    // The centre is measured in world units along the unturned axes, so it is turned but not scaled.
    own.SetPosition(other.Position() + other.Rotation() * bounds.Center);
    own.SetLocalScale(bounds.Size());
}

}  // namespace Praxim
