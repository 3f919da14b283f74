#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Praxim {

class Collider;
class SceneObject;
template <class T>
class TypeBuilder;

/// Two colliders that met, as one of them is told of it.
struct Collision {
    /// So that events can carry it to listeners that scenes wire.
    static void Describe(TypeBuilder<Collision>& type);

    Ref<Collider> Other;
    Ref<SceneObject> OtherObject;
    /// Where they touch, in the world.
    Vector3 Point{};
    /// Of length 1, pointing away from the other.
    Vector3 Normal{};
};

/// A component on the object of a collider that wants to know when a collider enters or leaves a trigger: the trigger's
/// own, or the one that goes in. Disabled components are told too, so that they keep count; a collider that is
/// disabled or destroyed inside a trigger leaves it.
///
/// The physics step calls these after it has moved everything. They may change, move or destroy anything.
class ITriggerHandler {
public:
    virtual void OnTriggerEnter(Collider& other) = 0;
    virtual void OnTriggerExit(Collider& other) = 0;

protected:
    ~ITriggerHandler() = default;
};

/// The same for two solid colliders that touch, at least one of them moving. The record on leaving has no point.
class ICollisionHandler {
public:
    virtual void OnCollisionEnter(const Collision& collision) = 0;
    virtual void OnCollisionExit(const Collision& collision) = 0;

protected:
    ~ICollisionHandler() = default;
};

}  // namespace Praxim
