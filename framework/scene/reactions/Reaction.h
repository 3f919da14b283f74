#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/physics3d/Contacts.h"
#include "engine/scene/Component.h"
#include "engine/ui/events/PointerData.h"

namespace Praxim {

class AudioSource;
class FlashColor;
class Material;
class PointerInteractable;
class SceneObject;
class WorldRenderer;

/// Something in a scenario that answers the learner, while it listens, by publishing `ReactionTriggered` with its key,
/// which mission objectives count.
class Reaction : public Component {
public:
    static void Describe(TypeBuilder<Reaction>& type);

    virtual bool Listen() const { return listen; }
    virtual void SetListen(bool value) { listen = value; }
    const std::string& Key() const { return key; }
    void SetKey(std::string value) { key = std::move(value); }

    /// Publishes the key, or the override when it is not empty, and stops listening unless always active.
    virtual void OnTriggered(const std::string& keyOverride);

protected:
    void OnFirstFrame() override { SetListen(listenAtStart); }

    std::string key;
    bool listenAtStart = false;
    bool alwaysActive = false;

private:
    bool listen = false;
};

/// A reaction to the player walking into its trigger collider.
class CollisionTrigger final : public Reaction, public ITriggerHandler {
public:
    static void Describe(TypeBuilder<CollisionTrigger>& type);

private:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& /*other*/) override {}
};

/// A reaction to a click or tap within reach of the player. While it listens it can show its meshes, an arrow and a
/// flash, and sound; once done it can hide.
class Trigger : public Reaction {
public:
    static void Describe(TypeBuilder<Trigger>& type);

    void SetListen(bool value) override;

    /// Fires whatever the distance and the player.
    void ManualTrigger() { OnTriggered({}); }
    /// Fires when the player is near enough.
    virtual void TryTrigger();

    void HandleOnMouseEnter(const PointerData& pointer);
    void HandleOnMouseExit(const PointerData& pointer);
    void HandleOnClickOrTap(const PointerData& pointer);

    const Ref<Praxim::AudioSource>& AudioSource() const { return audioSource; }
    void SetAudioSource(Ref<Praxim::AudioSource> value) { audioSource = std::move(value); }
    const std::vector<Ref<SceneObject>>& Meshes() const { return meshes; }
    float InteractionDistance() const { return interactionDistance; }

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnUpdate() override;

    Ref<WorldRenderer> OwnRenderer() const;
    void SetMeshesShown(bool shown) const;
    Ref<FlashColor> Flash() const;

    bool hideBeforeActivated = false;
    bool hideWhenDone = false;
    bool flipVisibilityOnTrigger = false;
    bool listenAlways = false;
    bool playAudioWhileListening = false;
    std::vector<Ref<SceneObject>> meshes;
    bool onlyHideSubmeshes = false;
    bool blockNavigationClick = true;
    float interactionDistance = 7;
    Ref<SceneObject> arrowIndicator;
    Ref<PointerInteractable> pointerEventProvider;
    Ref<Praxim::AudioSource> audioSource;
    /// Only what this trigger pushed is taken off the cursor stack again.
    bool pushedCursor = false;
};

/// A trigger whose sound, once started, plays again a number of times with a pause between.
class LoopSoundTrigger final : public Trigger {
public:
    static void Describe(TypeBuilder<LoopSoundTrigger>& type);

    void OnTriggered(const std::string& keyOverride) override;

private:
    void OnUpdate() override;

    int numberOfSoundLoops = 1;
    float delayBetweenLoops = 0.5f;
    bool wasTriggered = false;
    /// 0 while not waiting.
    double timeSincePlayEnd = 0;
    int timesLooped = 0;
};

/// A trigger that wears another material while it listens.
class MaterialSwapTrigger final : public Trigger {
public:
    static void Describe(TypeBuilder<MaterialSwapTrigger>& type);

    void SetListen(bool value) override;

private:
    void OnFirstFrame() override;

    std::shared_ptr<Material> material;
    std::shared_ptr<Material> originalMaterial;
};

/// A thing to pick up and put down again: each click within 5 units of the player switches it, and while it is held
/// it shows as its see-through ghost.
class PickupTrigger final : public Trigger {
public:
    static constexpr float PickupDistance = 5;

    static void Describe(TypeBuilder<PickupTrigger>& type);

    void SetListen(bool value) override;
    void TryTrigger() override;
    bool HasPickedUp() const { return hasPickedUp; }

private:
    void OnFirstFrame() override;
    void Dress(const std::vector<std::shared_ptr<Material>>& materials) const;

    /// The own renderer's first, then one for each of the meshes.
    std::vector<std::shared_ptr<Material>> transparentMaterials;
    bool startPickedUp = false;
    bool hasPickedUp = false;
    std::vector<std::shared_ptr<Material>> normalMaterials;
};

}  // namespace Praxim
