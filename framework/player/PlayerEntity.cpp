/*
 * Keeps one transform as the answer to where the player is, and reads position and controller from
 * it. `Reset` finds that transform; `Position` reads it and also records it per engine, so
 * `InstancePlayerReference` can give the last one read without going through the instance.
 */
#include "framework/player/PlayerEntity.h"

#include "engine/core/Logger.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/player/control/PlayerController.h"

namespace Praxim {
namespace {

struct LastRead : Trackable {
    Ref<Transform> reference;
};

Ref<Transform>& InstanceReference() {
    return Engine::Current().State<LastRead>().reference;
}

}  // namespace

void PlayerEntity::Describe(TypeBuilder<PlayerEntity>& type) {
    type.Base<ObservableBehaviour>().Field("playerReference", &PlayerEntity::playerReference);
}

Vector3 PlayerEntity::Position() {
    PlayerEntity& instance = Instance();
    // Recorded before the check, so a missing reference is recorded as null too.
    InstanceReference() = instance.playerReference;
    if (!instance.playerReference) {
        Logger::Error("No player reference assigned", &instance);
        return {};
    }
    return instance.playerReference->Position();
}

Ref<Transform> PlayerEntity::InstancePlayerReference() {
    return InstanceReference();
}

IPlayerController* PlayerEntity::Controller() {
    const Ref<Transform> reference = Reference();
    if (!reference) return nullptr;
    return reference->GetComponent<IPlayerController>().Get();
}

// Each step runs only when the one before found nothing. If all fail, the earlier reference stays
// as it was.
void PlayerEntity::Reset() {
    if (GetComponent<IPlayerController>()) {
        playerReference = GetTransform();
        return;
    }
    if (const Scene* scene = Object().GetScene()) {
        const std::vector<Ref<SceneObject>> roots = scene->Roots();
        if (!roots.empty()) {
            if (const Ref<IPlayerController> found = roots.front()->GetComponentInChildren<IPlayerController>()) {
                // The interface is cast across to `Component`, which gives the transform; a
                // controller that is no component falls through to the search by name.
                if (const auto* component = dynamic_cast<const Component*>(found.Get())) {
                    playerReference = component->GetTransform();
                    return;
                }
            }
        }
    }
    if (const Ref<SceneObject> named = Scenes::Find("Player")) playerReference = named->GetTransform();
}

}  // namespace Praxim
