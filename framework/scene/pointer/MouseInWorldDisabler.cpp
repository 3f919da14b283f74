/*
 * Keeps up to two box colliders in one engine-wide record and lets static calls switch both on or
 * off. OnFirstFrame fills the slot of its own camera and leaves the collider it found switched
 * off. Block, UnBlock and the two getters work on the record alone, so they need no component; a
 * slot that is still empty is passed over by the switch and returned as an empty reference by its
 * getter.
 */
#include "framework/scene/pointer/MouseInWorldDisabler.h"

#include "engine/physics3d/Colliders.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace Praxim {
namespace {

struct Blockers {
    Ref<BoxCollider> boxColliderMainCam;
    Ref<BoxCollider> boxColliderCustomCam;
};

Blockers& TheBlockers() {
    return Engine::Current().State<Blockers>();
}

void Switch(bool on) {
    for (const Ref<BoxCollider>& collider : {TheBlockers().boxColliderMainCam, TheBlockers().boxColliderCustomCam}) {
        if (collider) collider->SetEnabled(on);
    }
}

}  // namespace

void MouseInWorldDisabler::Describe(TypeBuilder<MouseInWorldDisabler>& type) {
    // Scenes wire their events to these, on whichever of the two they reach.
    type.Base<Component>()
        .Method("Block", [](MouseInWorldDisabler&) { Block(); })
        .Method("UnBlock", [](MouseInWorldDisabler&) { UnBlock(); });
}

void MouseInWorldDisabler::Block() {
    Switch(true);
}

void MouseInWorldDisabler::UnBlock() {
    Switch(false);
}

Ref<BoxCollider> MouseInWorldDisabler::MainCameraCollider() {
    return TheBlockers().boxColliderMainCam;
}

Ref<BoxCollider> MouseInWorldDisabler::CustomCameraCollider() {
    return TheBlockers().boxColliderCustomCam;
}

void MouseInWorldDisabler::OnFirstFrame() {
    const Ref<SceneObject> parent = Object().Parent();
    const bool onCustomCamera = parent && parent->Name() == "CustomCamera";
    Ref<BoxCollider> found;
    // Colliders that are already off are passed over: with the first off and the second on, the
    // second is kept. With none on, the slot is set to an empty reference.
    for (const Ref<BoxCollider>& collider : GetComponentsInChildren<BoxCollider>()) {
        if (collider->Enabled()) {
            found = collider;
            break;
        }
    }
    // The custom camera's copy leaves its collider to the main one's switch.
    if (onCustomCamera) Destroy();
    (onCustomCamera ? TheBlockers().boxColliderCustomCam : TheBlockers().boxColliderMainCam) = found;
    if (found) found->SetEnabled(false);
}

}  // namespace Praxim
