/*
 * Turns a scene object into a mission target and back again. Activate adds just the collider,
 * pointer and trigger that the object lacks and records each in a flag; Deactivate reads these
 * flags, so parts that the object had of its own survive. The item is registered with the
 * MissionManager from its first frame until it is destroyed, and it drives the shared ArrowNav and
 * MiniMap while it is active.
 */
#include "framework/player/missions/MissionItem.h"

#include "engine/physics3d/Colliders.h"
#include "engine/reflection/Instance.h"
#include "engine/reflection/Type.h"
#include "engine/reflection/Value.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/player/map/ArrowNav.h"
#include "framework/player/map/MiniMap.h"
#include "framework/player/missions/MissionManager.h"
#include "framework/scene/pointer/PointerInteractable.h"
#include "framework/scene/reactions/Reaction.h"

namespace Praxim {

void MissionItem::Describe(TypeBuilder<MissionItem>& type) {
    type.Base<Component>()
        .Field("hideOnAwake", &MissionItem::hideOnAwake)
        .Field("hideOnDone", &MissionItem::hideOnDone)
        .Field("itemName", &MissionItem::itemName)
        .Field("showOutline", &MissionItem::showOutline)
        .Field("showGlow", &MissionItem::showGlow)
        .Field("showArrow", &MissionItem::showArrow)
        .Field("alternateArrowLocation", &MissionItem::alternateArrowLocation)
        .Field("minimapKey", &MissionItem::minimapKey)
        .Field("missionMarkerOffset", &MissionItem::missionMarkerOffset)
        .Method("Activate", &MissionItem::Activate)
        .Method("Deactivate", &MissionItem::Deactivate);
}

void MissionItem::OnFirstFrame() {
    // Registering comes before hiding, so a hidden item can still be looked up by name and
    // activated.
    MissionManager::Instance().RegisterItem(this);
    if (hideOnAwake) Object().SetActive(false);
}

void MissionItem::OnDestroyed() {
    // The manager and the arrow may already be gone when a scene is taken down, so both are asked
    // for only if they exist.
    if (MissionManager::Exists()) MissionManager::Instance().UnregisterItem(*this);
    if (showsArrow && ArrowNav::Exists()) ArrowNav::Instance().Hide();
}

void MissionItem::Activate() {
    if (hideOnAwake) Object().SetActive(true);
    // A second Activate finds the collider that the first one added and leaves the flag set, so
    // Deactivate still removes it.
    if (!GetComponent<Collider>()) {
        removeCollision = true;
        Object().AddComponent<BoxCollider>();
    }
    Ref<Reaction> reaction = GetComponent<Reaction>();
    if (!reaction) {
        removeTrigger = true;
        // A trigger hears clicks and taps through the pointer component that it finds when it is made.
        if (!GetComponent<PointerInteractable>()) {
            removePointer = true;
            Object().AddComponent<PointerInteractable>();
        }
        // Listening from its first frame on, as a scene file would say.
        reaction = Object().AddComponent<Trigger>([&](Trigger& trigger) {
            trigger.SetKey(itemName);
            TypeOf<Reaction>().FindMember("listenAtStart")->Set(Instance::Of(static_cast<Reaction&>(trigger)), true);
        });
    }
    reaction->SetListen(true);
    if (showArrow) {
        // A zero vector means that no other place is set. The arrow's point lies one unit lower:
        // an item at (2, 3, 4) gives (2, 2, 4).
        const Vector3 at = glm::length(alternateArrowLocation) > 0 ? alternateArrowLocation : GetTransform().Position();
        ArrowNav::Instance().SetPoint(at - Vector3(0, 1, 0));
        showsArrow = true;
    }
    if (!minimapKey.empty()) MiniMap::Instance().AddIcon({.Name = minimapKey, .WorldPos = GetTransform().Position()});
}

void MissionItem::Deactivate() {
    const Ref<Reaction> reaction = GetComponent<Reaction>();
    if (reaction && reaction->Listen()) reaction->SetListen(false);
    // Parts go in the reverse order of their making, since the trigger relies on the pointer. A
    // reaction that the object already had merely stops listening.
    if (removeTrigger && reaction) {
        reaction->DestroyImmediate();
        removeTrigger = false;
    }
    if (removePointer) {
        if (const Ref<PointerInteractable> pointer = GetComponent<PointerInteractable>()) pointer->DestroyImmediate();
        removePointer = false;
    }
    if (removeCollision) {
        if (const Ref<Collider> collider = GetComponent<Collider>()) collider->DestroyImmediate();
        removeCollision = false;
    }
    if (ArrowNav::Exists()) ArrowNav::Instance().Hide();
    showsArrow = false;
    if (!minimapKey.empty() && MiniMap::Exists()) MiniMap::Instance().RemoveIcon(minimapKey);
    if (hideOnDone) Object().SetActive(false);
}

}  // namespace Praxim
