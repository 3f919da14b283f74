/*
 * Small components that scenes wire up through their registered fields, properties and methods: a
 * flag with events, a platform switch, a box fitted round renderers, a shuffler of placements and
 * a transform opened to bindings. They work independently of one another, mostly by reading and
 * writing the transform or active state of scene objects. Where a setter has events or an
 * observable to tell, it changes the value first and tells afterwards, so listeners that read back
 * find the new value.
 */
#include "framework/scene/objects/ObjectUtilities.h"

#include <fmt/format.h>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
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
    // Announces the starting value although nothing has flipped, so listeners can take it up
    // without a first change.
    if (fireEventsOnInit) FireEvents();
}

void BoolPropertyToggler::SetValue(bool newValue) {
    // Setting the present value again is silent, which also ends the loop when a listener writes
    // the same value back.
    if (newValue == value) return;
    value = newValue;
    if (isDebugEnabled) Logger::Info(fmt::format("{}.{} = {}", Object().Name(), internalName, value));
    FireEvents();
}

void BoolPropertyToggler::FireEvents() {
    // The general event goes out before the one for the particular value.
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

// Chosen at compile time. The iPhone test has to come before the plain Apple one, because
// `__APPLE__` is defined on both; `TARGET_OS_IPHONE` comes from the header included at the top for
// Apple builds.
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
    // Only ever switches off; an object that is already inactive is not turned on here. With flags
    // 5 (Windows 1 and Android 4) a Mac tests 5 & 2 = 0 and the object goes off. Flags of 0 switch
    // it off everywhere.
    if (!HasFlag(Current())) Object().SetActive(false);
}

void Enveloper::Describe(TypeBuilder<Enveloper>& type) {
    // The cast picks the overload without parameters, since the bare name would be ambiguous.
    type.Base<Component>()
        .Field("target", &Enveloper::target)
        .Method("Envelop", static_cast<void (Enveloper::*)()>(&Enveloper::Envelop));
}

void Enveloper::Envelop() {
    if (target) Envelop(*target);
}

void Enveloper::Envelop(Transform& other) {
    // Measured along the other object's own unturned axes, so the box turns with that object
    // instead of growing as it rotates.
    const Bounds bounds = BoundsUtil::CalculateLocalRendererBounds(other);
    Transform& own = GetTransform();
    own.SetRotation(other.Rotation());
    // The centre is measured in world units along the unturned axes, so it is turned but not scaled.
    own.SetPosition(other.Position() + other.Rotation() * bounds.Center);
    // A box of side 1 scaled by the size fills the bounds: a size of (2, 1, 4) becomes that very
    // scale. It is a local scale, so scales of parents multiply it.
    own.SetLocalScale(bounds.Size());
}

void SceneObjectRandomizer::Describe(TypeBuilder<SceneObjectRandomizer>& type) {
    type.Base<Component>()
        .Field("parametersToRandomize", &SceneObjectRandomizer::parametersToRandomize)
        .Field("objectsToRandomize", &SceneObjectRandomizer::objectsToRandomize)
        .Method("Randomize", &SceneObjectRandomizer::Randomize);
}

std::vector<TransformState> SceneObjectRandomizer::RandomizeList(std::vector<TransformState> states) {
    // Draws from the engine's shared random state, so the order depends on that state and advances
    // it. The list is this method's own copy, and a state may land back in its old place.
    std::ranges::shuffle(states, Engine::Current().State<Random>());
    return states;
}

// Works in two passes: every placement is recorded before the first is written, since otherwise a
// later object would record a place already dealt out. With A, B, C recorded as a, b, c and
// shuffled to c, a, b, object A goes to where C stood.
void SceneObjectRandomizer::Randomize() {
    std::vector<Ref<SceneObject>> objects;
    std::vector<TransformState> states;
    for (const Ref<SceneObject>& object : objectsToRandomize) {
        // Empty references are left out of both lists, which keeps them equally long and matched
        // by index.
        if (!object) continue;
        const Transform& transform = object->GetTransform();
        objects.push_back(object);
        // Follows the field order of TransformState: rotation, scale, position. The scale is
        // local, while the rotation and position are in the world.
        states.push_back({transform.EulerAngles(), transform.LocalScale(), transform.Position()});
    }
    states = RandomizeList(std::move(states));
    for (size_t index = 0; index < objects.size(); ++index) {
        Transform& transform = objects[index]->GetTransform();
        const TransformState& state = states[index];
        // The cases fall through from the widest group to the narrowest: All writes scale,
        // rotation and position, PositionAndRotation the last two, Position just the last. An
        // unknown value throws at the first object, before any transform has been changed.
        switch (parametersToRandomize) {
            case TransformGroups::All: transform.SetLocalScale(state.Scale); [[fallthrough]];
            case TransformGroups::PositionAndRotation: transform.SetEulerAngles(state.Rotation); [[fallthrough]];
            case TransformGroups::Position: transform.SetPosition(state.Position); break;
            default: throw ArgumentOutOfRangeException("parametersToRandomize");
        }
    }
}

void TransformPropertyExposer::Describe(TypeBuilder<TransformPropertyExposer>& type) {
    using T = TransformPropertyExposer;
    type.Base<ObservableBehaviour>()
        .Property("UniformScaleXYZ", &T::UniformScaleXYZ, &T::SetUniformScaleXYZ)
        .Property("UniformScaleXY", &T::UniformScaleXY, &T::SetUniformScaleXY)
        .Property("UniformScaleXZ", &T::UniformScaleXZ, &T::SetUniformScaleXZ)
        .Property("UniformScaleYZ", &T::UniformScaleYZ, &T::SetUniformScaleYZ)
        .Method("SetUniformScaleXY", &T::SetUniformScaleXY)
        .Method("SetUniformScaleXZ", &T::SetUniformScaleXZ)
        .Method("SetUniformScaleYZ", &T::SetUniformScaleYZ)
        .Property("ScaleX", &T::ScaleX, &T::SetScaleX)
        .Property("ScaleY", &T::ScaleY, &T::SetScaleY)
        .Property("ScaleZ", &T::ScaleZ, &T::SetScaleZ)
        .Property("RotationX", &T::RotationX, &T::SetRotationX)
        .Property("RotationY", &T::RotationY, &T::SetRotationY)
        .Property("RotationZ", &T::RotationZ, &T::SetRotationZ)
        .Property("LocalPositionX", &T::LocalPositionX, &T::SetLocalPositionX)
        .Property("LocalPositionY", &T::LocalPositionY, &T::SetLocalPositionY)
        .Property("LocalPositionZ", &T::LocalPositionZ, &T::SetLocalPositionZ)
        .Property("LocalScale", &T::LocalScale, &T::SetLocalScale)
        .Property("LocalPosition", &T::LocalPosition, &T::SetLocalPosition)
        .Property("LocalRotationEuler", &T::LocalRotationEuler, &T::SetLocalRotationEuler);
}

float TransformPropertyExposer::UniformScaleXYZ() const {
    const Vector3 scale = GetTransform().LocalScale();
    // The mean of the axes, so a scale of (1, 2, 3) reads as 2 although no single axis need have
    // that value.
    return (scale.x + scale.y + scale.z) / 3;
}

void TransformPropertyExposer::SetUniformScaleXYZ(float value) {
    // Gives all three axes the same value, so differing proportions are lost.
    GetTransform().SetLocalScale(Vector3(value));
    uniformScaleXYZ.Set(value);
}

void TransformPropertyExposer::SetUniformScaleXY(float value) {
    // The axis not named is read back from the transform and written unchanged; the same holds for
    // the other two pairs. No observable is set for a pair.
    GetTransform().SetLocalScale({value, value, GetTransform().LocalScale().z});
}

void TransformPropertyExposer::SetUniformScaleXZ(float value) {
    GetTransform().SetLocalScale({value, GetTransform().LocalScale().y, value});
}

void TransformPropertyExposer::SetUniformScaleYZ(float value) {
    GetTransform().SetLocalScale({GetTransform().LocalScale().x, value, value});
}

// Axis 0 is x, 1 is y and 2 is z. The vector is copied, changed in one place and written back
// whole: (1, 2, 3) with axis 1 and value 5 becomes (1, 5, 3). The caller passes the observable
// that belongs to the same axis.
void TransformPropertyExposer::SetScale(int axis, float value, FloatObservable& observable) {
    Vector3 scale = GetTransform().LocalScale();
    scale[axis] = value;
    GetTransform().SetLocalScale(scale);
    observable.Set(value);
}

// Angles are local Euler angles. Unlike the scale and position helpers, this one has no observable
// to set.
void TransformPropertyExposer::SetRotation(int axis, float value) {
    Vector3 angles = GetTransform().LocalEulerAngles();
    angles[axis] = value;
    GetTransform().SetLocalEulerAngles(angles);
}

// Works in the parent's space, with the same axis numbers as SetScale.
void TransformPropertyExposer::SetPosition(int axis, float value, FloatObservable& observable) {
    Vector3 position = GetTransform().LocalPosition();
    position[axis] = value;
    GetTransform().SetLocalPosition(position);
    observable.Set(value);
}

void TransformPropertyExposer::SetLocalScale(Vector3 value) {
    // Writes the whole vector directly, without setting the observables of the single axes.
    GetTransform().SetLocalScale(value);
}

void TransformPropertyExposer::SetLocalPosition(Vector3 value) {
    GetTransform().SetLocalPosition(value);
}

void TransformPropertyExposer::SetLocalRotationEuler(Vector3 value) {
    GetTransform().SetLocalEulerAngles(value);
}

}  // namespace Praxim
