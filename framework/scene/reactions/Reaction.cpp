/*
 * Publishes a ReactionTriggered event when the player walks into an object, clicks it or picks it
 * up. The shared path is OnTriggered, which publishes a key and then stops listening unless
 * alwaysActive is set. SetListen is where the triggers change their looks and sound, so it matters
 * both when one is armed and when it fires. A click comes through PointerInteractable to
 * TryTrigger, which checks listening and the player's distance before it calls OnTriggered. The
 * loop, material and pickup variants extend or replace these steps, and the order in which they
 * call the base matters.
 */
#include "framework/scene/reactions/Reaction.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics3d/Colliders.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/world/Renderers.h"
#include "framework/events/bus/EventBus.h"
#include "framework/player/Player.h"
#include "framework/player/control/PlayerControl.h"
#include "framework/scene/cursor/MouseCursor.h"
#include "framework/scene/hover/FlashColor.h"
#include "framework/scene/pointer/PointerInteractable.h"
#include "framework/scene/reactions/ReactionTriggered.h"

namespace Praxim {

namespace {

/// How far the player stands from the object, or nothing without a player.
std::optional<float> PlayerDistance(const Component& component) {
    const auto player = Player::Instance();
    if (!player) return std::nullopt;
    return glm::distance(player->GetTransform().Position(), component.GetTransform().Position());
}

/// Whether the player is in a conversation or held still, when clicks on the scene mean nothing.
bool PlayerIsOccupied() {
    const auto player = Player::Instance();
    // Without a player or a control the answer is no. TryTrigger still refuses when there is no
    // player, for want of a distance.
    const Ref<PlayerControl> control = player ? player->CameraControl() : nullptr;
    return control && (control->IsTalking() || control->State() == PlayerControl::SmoothMotion::FREEZE);
}

}  // namespace

void CollisionTrigger::Describe(TypeBuilder<CollisionTrigger>& type) {
    type.Base<Reaction>();
}

void CollisionTrigger::OnTriggerEnter(Collider& other) {
    const auto player = Player::Instance();
    if (!player || !Listen()) return;
    // The player's own object, or a part of it such as its capsule.
    for (const SceneObject* object = &other.Object(); object; object = object->ParentOrNull()) {
        // Ends at the first match, so one entry publishes once at most.
        if (object == &player->Object()) return OnTriggered({});
    }
}

void Reaction::Describe(TypeBuilder<Reaction>& type) {
    type.Base<Component>()
        .Field("key", &Reaction::key)
        .Field("listenAtStart", &Reaction::listenAtStart)
        .Field("alwaysActive", &Reaction::alwaysActive)
        .Method("OnTriggered", &Reaction::OnTriggered);
}

void Reaction::OnTriggered(const std::string& keyOverride) {
    // An empty override stands for the object's own key: with the key "door", an empty one
    // publishes "door" and "gate" publishes "gate".
    EventBus::Publish<ReactionTriggered>(keyOverride.empty() ? key : keyOverride, GetTransform());
    // For a Trigger this does more than end the listening: it also stops the sound that ran
    // meanwhile, or plays the one that marks the firing.
    if (!alwaysActive) SetListen(false);
}

void Trigger::Describe(TypeBuilder<Trigger>& type) {
    type.Base<Reaction>()
        .Field("hideBeforeActivated", &Trigger::hideBeforeActivated)
        .Field("hideWhenDone", &Trigger::hideWhenDone)
        .Field("flipVisibilityOnTrigger", &Trigger::flipVisibilityOnTrigger)
        .Field("listenAlways", &Trigger::listenAlways)
        .Field("playAudioWhileListening", &Trigger::playAudioWhileListening)
        .Field("meshes", &Trigger::meshes)
        .Field("onlyHideSubmeshes", &Trigger::onlyHideSubmeshes)
        .Field("blockNavigationClick", &Trigger::blockNavigationClick)
        .Field("interactionDistance", &Trigger::interactionDistance)
        .Field("arrowIndicator", &Trigger::arrowIndicator)
        .Method("ManualTrigger", &Trigger::ManualTrigger)
        .Method("TryTrigger", &Trigger::TryTrigger)
        .Method("HandleOnMouseEnter", &Trigger::HandleOnMouseEnter)
        .Method("HandleOnMouseExit", &Trigger::HandleOnMouseExit);
}

void Trigger::OnCreated() {
    pointerEventProvider = GetComponent<PointerInteractable>();
    if (!pointerEventProvider) return;
    pointerEventProvider->OnPointerClick().AddListener({this, &Trigger::HandleOnClickOrTap});
    // The interactable measures this range from the main camera while TryTrigger measures from the
    // player, and a click has to pass both. The value is handed over once, here.
    pointerEventProvider->SetInteractionRange(interactionDistance);
}

void Trigger::OnFirstFrame() {
    Reaction::OnFirstFrame();
    if (hideBeforeActivated) {
        // onlyHideSubmeshes spares the object's own renderer, here and in TryTrigger.
        if (const auto renderer = OwnRenderer(); renderer && !onlyHideSubmeshes) renderer->SetEnabled(false);
        SetMeshesShown(false);
    }
    // Comes after the hiding, because SetListen(true) shows the object's renderer again; the other
    // way round, a trigger that always listens would begin hidden.
    if (listenAlways) SetListen(true);
    // Fetched last, so that a SetListen(false) made before this point finds no source and stays
    // silent.
    audioSource = GetComponent<Praxim::AudioSource>();
}

Ref<WorldRenderer> Trigger::OwnRenderer() const {
    return GetComponent<WorldRenderer>();
}

Ref<FlashColor> Trigger::Flash() const {
    return GetComponent<FlashColor>();
}

void Trigger::SetMeshesShown(bool shown) const {
    for (const auto& mesh : meshes) {
        if (!mesh) continue;
        if (const auto renderer = mesh->GetComponent<WorldRenderer>()) renderer->SetEnabled(shown);
    }
}

void Trigger::SetListen(bool value) {
    if (value) {
        if (const auto renderer = OwnRenderer()) renderer->SetEnabled(true);
        // With flipVisibilityOnTrigger the meshes keep the state that firing left them in; showing
        // them all here would undo the flip.
        if (!flipVisibilityOnTrigger) SetMeshesShown(true);
        if (const auto flash = Flash()) flash->Blink(true);
    } else if (audioSource) {
        // A sound that ran during the listening ends with it. Otherwise this is the moment the
        // sound is played, at any switch-off and not just after a firing.
        if (playAudioWhileListening) {
            audioSource->Stop();
        } else {
            audioSource->Play();
        }
    }
    if (arrowIndicator) arrowIndicator->SetActive(value);
    Reaction::SetListen(value);
}

void Trigger::OnUpdate() {
    if (!Player::Exists() || !Listen()) return;
    // Starts the sound again whenever it has run out, which makes a loop of it for as long as the
    // trigger listens.
    if (playAudioWhileListening && audioSource && !audioSource->IsPlaying()) audioSource->Play();
}

void Trigger::HandleOnMouseEnter(const PointerData&) {
    // pushedCursor lets a second enter pass without another push, so that the one pop on exit or
    // click restores the balance.
    if (!Listen() || PlayerIsOccupied() || pushedCursor) return;
    MouseCursor::Push(Cursors::Default::Interact());
    pushedCursor = true;
}

void Trigger::HandleOnMouseExit(const PointerData&) {
    if (!std::exchange(pushedCursor, false)) return;
    MouseCursor::Pop(Cursors::Default::Interact());
}

void Trigger::HandleOnClickOrTap(const PointerData&) {
    TryTrigger();
}

void Trigger::TryTrigger() {
    const auto distance = PlayerDistance(*this);
    // A distance equal to the limit is already too far: with 3, a player at 2.9 fires the trigger
    // and one at 3.0 does not.
    if (!Listen() || PlayerIsOccupied() || !distance || *distance >= interactionDistance) return;
    OnTriggered({});
    if (hideWhenDone) {
        if (const auto renderer = OwnRenderer(); renderer && !onlyHideSubmeshes) renderer->SetEnabled(false);
        SetMeshesShown(false);
    }
    if (flipVisibilityOnTrigger) {
        if (const auto renderer = OwnRenderer(); renderer && !onlyHideSubmeshes)
            renderer->SetEnabled(!renderer->Enabled());
        // Each renderer is flipped by itself, so a mesh that was showing goes and one that was
        // hidden comes: a closed and an open lid can trade places in one firing.
        for (const auto& mesh : meshes) {
            if (!mesh) continue;
            if (const auto renderer = mesh->GetComponent<WorldRenderer>()) renderer->SetEnabled(!renderer->Enabled());
        }
    }
    // The hover cursor goes with the click; one that somebody else pushed stays.
    if (std::exchange(pushedCursor, false)) MouseCursor::Pop(Cursors::Default::Interact());
    // OnTriggered may have ended the listening above, so it is taken up again here.
    if (listenAlways) SetListen(true);
    // Has to follow the re-arming, whose SetListen(true) starts the blinking; this order leaves it
    // off after a firing.
    if (const auto flash = Flash()) flash->Blink(false);
}

void LoopSoundTrigger::Describe(TypeBuilder<LoopSoundTrigger>& type) {
    type.Base<Trigger>()
        .Field("numberOfSoundLoops", &LoopSoundTrigger::numberOfSoundLoops)
        .Field("delayBetweenLoops", &LoopSoundTrigger::delayBetweenLoops)
        .Field("wasTriggered", &LoopSoundTrigger::wasTriggered);
}

void LoopSoundTrigger::OnTriggered(const std::string& keyOverride) {
    Trigger::OnTriggered(keyOverride);
    // Firing starts the loops: the sound that stopping to listen plays is the first of them.
    wasTriggered = true;
    timesLooped = 0;
    // Zero means that the end of the current sound has not been noted yet.
    timeSincePlayEnd = 0;
}

void LoopSoundTrigger::OnUpdate() {
    Trigger::OnUpdate();
    if (!wasTriggered || !audioSource || audioSource->IsPlaying()) return;
    const double now = Time::SinceSceneLoad();
    // The wait runs from the first update that finds the sound over. With 2 loops and a delay of
    // 3, a first sound found over at 10 plays again at 13; found over at 15, it plays at 18; found
    // over at 20, the count equals 2 at 23 and the looping ends. That makes three plays, the first
    // one included.
    if (timeSincePlayEnd == 0) timeSincePlayEnd = now;
    if (now < timeSincePlayEnd + delayBetweenLoops) return;
    timeSincePlayEnd = 0;
    if (timesLooped == numberOfSoundLoops) {
        wasTriggered = false;
        timesLooped = 0;
    } else {
        audioSource->Play();
        ++timesLooped;
    }
}

void MaterialSwapTrigger::Describe(TypeBuilder<MaterialSwapTrigger>& type) {
    type.Base<Trigger>().Field("material", &MaterialSwapTrigger::material);
}

void MaterialSwapTrigger::OnFirstFrame() {
    // Noted before the base runs, since that may call SetListen(true) and put the swapped material
    // on; noted later, the swap would pass for the original.
    if (const auto renderer = OwnRenderer()) originalMaterial = renderer->SharedMaterial();
    Trigger::OnFirstFrame();
}

void MaterialSwapTrigger::SetListen(bool value) {
    Trigger::SetListen(value);
    // Firing comes through here with false, so the original material returns by itself once the
    // listening ends.
    if (const auto renderer = OwnRenderer()) renderer->SetMaterial(value ? material : originalMaterial);
}

void PickupTrigger::Describe(TypeBuilder<PickupTrigger>& type) {
    type.Base<Trigger>()
        .Field("transparentMaterials", &PickupTrigger::transparentMaterials)
        .Field("startPickedUp", &PickupTrigger::startPickedUp);
}

void PickupTrigger::OnFirstFrame() {
    Trigger::OnFirstFrame();
    hasPickedUp = startPickedUp;
    const auto own = OwnRenderer();
    // Slot 0 belongs to the object's own renderer and slot i + 1 to meshes[i]. One without a
    // renderer still gets a null entry, so that those after it keep their place.
    normalMaterials.push_back(own ? own->SharedMaterial() : nullptr);
    for (const auto& mesh : meshes) {
        const auto renderer = mesh ? mesh->GetComponent<WorldRenderer>() : nullptr;
        normalMaterials.push_back(renderer ? renderer->SharedMaterial() : nullptr);
    }
}

void PickupTrigger::Dress(const std::vector<std::shared_ptr<Material>>& materials) const {
    const auto own = OwnRenderer();
    if (own && !materials.empty() && materials[0]) own->SetMaterial(materials[0]);
    // The shorter list sets the limit: three meshes and three materials dress the object itself
    // and the first two meshes, and the third keeps what it has. A null entry also leaves its
    // renderer alone, and an empty list changes nothing.
    for (size_t i = 0; i < meshes.size() && i + 1 < materials.size(); ++i) {
        const auto renderer = meshes[i] ? meshes[i]->GetComponent<WorldRenderer>() : nullptr;
        if (renderer && materials[i + 1]) renderer->SetMaterial(materials[i + 1]);
    }
}

void PickupTrigger::SetListen(bool value) {
    // A thing not yet picked up listens in its normal materials. Once picked up, it listens in the
    // transparent ones until the next trigger.
    if (value) Dress(hasPickedUp ? transparentMaterials : normalMaterials);
    Trigger::SetListen(value);
}

void PickupTrigger::TryTrigger() {
    const auto distance = PlayerDistance(*this);
    // PickupDistance takes the place of interactionDistance here, though a click still has to pass
    // the range handed to the interactable.
    if (!Listen() || !distance || *distance >= PickupDistance) return;
    OnTriggered({});
    if (std::exchange(pushedCursor, false)) MouseCursor::Pop(Cursors::Default::Interact());
    if (const auto flash = Flash()) flash->Blink(false);
    // Only a pick-up that happened switches what shows; a click from too far leaves the thing where it is.
    const auto own = OwnRenderer();
    if (hasPickedUp) {
        if (own) own->SetEnabled(true);
        Dress(normalMaterials);
    } else {
        if (own) own->SetEnabled(false);
        SetMeshesShown(false);
    }
    // Flipped last, because the branches above need the old value. From false, the thing is hidden
    // and the flag turns true; the next trigger shows it in its normal materials and the flag is
    // false again.
    hasPickedUp = !hasPickedUp;
}

}  // namespace Praxim
