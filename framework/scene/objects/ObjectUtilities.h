#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/EngineEvent.h"
#include "framework/events/binding/Observable.h"
#include "framework/foundation/components/ObservableBehaviour.h"

namespace Praxim {

/// The events of a flag that flips.
struct BoolFlipEvents {
    static void Describe(TypeBuilder<BoolFlipEvents>& type);

    EngineEvent<bool> onFlipped;
    EngineEvent<> onBecameTrue, onBecameFalse;
};

/// A named flag for scenes to flip from events, telling of each flip.
class BoolPropertyToggler final : public Component {
public:
    static void Describe(TypeBuilder<BoolPropertyToggler>& type);

    bool Value() const { return value; }
    void SetValue(bool newValue);
    void Toggle() { SetValue(!value); }
    void FireEvents();
    BoolFlipEvents& Events() { return events; }

private:
    void OnCreated() override;

    std::string internalName = "Unnamed";
    bool value = false;
    bool fireEventsOnInit = false;
    BoolFlipEvents events;
    bool isDebugEnabled = false;
};

/// Keeps its object only on the platforms it lists; a desktop that is none of them counts as Windows.
class PlatformDependent final : public Component {
public:
    enum class SupportedPlatform : int32_t { Windows = 1, Mac = 2, Android = 4, Ios = 8, WebGL = 16 };

    static void Describe(TypeBuilder<PlatformDependent>& type);

    /// The flag of the platform that this runs on.
    static SupportedPlatform Current();
    bool HasFlag(SupportedPlatform flag) const { return (supportedPlatforms & static_cast<int32_t>(flag)) != 0; }
    void CheckPlatform();

private:
    void OnCreated() override { CheckPlatform(); }
    void OnFirstFrame() override { CheckPlatform(); }

    /// Flags of `SupportedPlatform`.
    int32_t supportedPlatforms = 0;
};

/// Takes the place, turn and size of the box round another object's renderers, as a box mesh of side 1 would.
class Enveloper final : public Component {
public:
    static void Describe(TypeBuilder<Enveloper>& type);

    Ref<Transform> Target() const { return target; }
    void Envelop();
    void Envelop(Transform& other);

private:
    Ref<Transform> target;
};

/// Where an object stands, how it is turned and how large it is.
struct TransformState {
    /// Euler angles of the world rotation.
    Vector3 Rotation{};
    Vector3 Scale{1, 1, 1};
    /// In the world.
    Vector3 Position{};
};

/// Deals the placements of a group of objects out among them in a random order.
class SceneObjectRandomizer final : public Component {
public:
    enum class TransformGroups : int32_t { Position = 0, PositionAndRotation = 1, All = 2 };

    static void Describe(TypeBuilder<SceneObjectRandomizer>& type);

    void Randomize();
    /// A new list of the same states in a random order.
    static std::vector<TransformState> RandomizeList(std::vector<TransformState> states);

private:
    TransformGroups parametersToRandomize = TransformGroups::Position;
    std::vector<Ref<SceneObject>> objectsToRandomize;
};

/// Its object's transform as properties that views bind to and sliders set.
class TransformPropertyExposer final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<TransformPropertyExposer>& type);

    float UniformScaleXYZ() const;
    void SetUniformScaleXYZ(float value);
    /// Bindings set two components at once; read back, each gives the first of its two.
    float UniformScaleXY() const { return GetTransform().LocalScale().x; }
    void SetUniformScaleXY(float value);
    float UniformScaleXZ() const { return GetTransform().LocalScale().x; }
    void SetUniformScaleXZ(float value);
    float UniformScaleYZ() const { return GetTransform().LocalScale().y; }
    void SetUniformScaleYZ(float value);
    float ScaleX() const { return GetTransform().LocalScale().x; }
    void SetScaleX(float value) { SetScale(0, value, scaleX); }
    float ScaleY() const { return GetTransform().LocalScale().y; }
    void SetScaleY(float value) { SetScale(1, value, scaleY); }
    float ScaleZ() const { return GetTransform().LocalScale().z; }
    void SetScaleZ(float value) { SetScale(2, value, scaleZ); }
    float RotationX() const { return GetTransform().LocalEulerAngles().x; }
    void SetRotationX(float value) { SetRotation(0, value); }
    float RotationY() const { return GetTransform().LocalEulerAngles().y; }
    void SetRotationY(float value) { SetRotation(1, value); }
    float RotationZ() const { return GetTransform().LocalEulerAngles().z; }
    void SetRotationZ(float value) { SetRotation(2, value); }
    float LocalPositionX() const { return GetTransform().LocalPosition().x; }
    void SetLocalPositionX(float value) { SetPosition(0, value, localPositionX); }
    float LocalPositionY() const { return GetTransform().LocalPosition().y; }
    void SetLocalPositionY(float value) { SetPosition(1, value, localPositionY); }
    float LocalPositionZ() const { return GetTransform().LocalPosition().z; }
    void SetLocalPositionZ(float value) { SetPosition(2, value, localPositionZ); }
    Vector3 LocalScale() const { return GetTransform().LocalScale(); }
    void SetLocalScale(Vector3 value);
    Vector3 LocalPosition() const { return GetTransform().LocalPosition(); }
    void SetLocalPosition(Vector3 value);
    Vector3 LocalRotationEuler() const { return GetTransform().LocalEulerAngles(); }
    void SetLocalRotationEuler(Vector3 value);

private:
    void SetScale(int axis, float value, FloatObservable& observable);
    void SetRotation(int axis, float value);
    void SetPosition(int axis, float value, FloatObservable& observable);

    FloatObservable uniformScaleXYZ{this, "UniformScaleXYZ"};
    FloatObservable scaleX{this, "ScaleX"}, scaleY{this, "ScaleY"}, scaleZ{this, "ScaleZ"};
    FloatObservable localPositionX{this, "LocalPositionX"}, localPositionY{this, "LocalPositionY"},
        localPositionZ{this, "LocalPositionZ"};
};

}  // namespace Praxim
