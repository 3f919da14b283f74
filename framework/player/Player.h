#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "framework/characters/behaviour/PropertyBag.h"
#include "framework/characters/model/Character.h"
#include "framework/dialog/events/DialogEvents.h"
#include "framework/events/bus/EventMessage.h"

namespace Praxim {

class CustomCameraControl;
class PlayerControl;

class Player;

/// The player's messages on the bus.
struct PlayerEvent : EventBus::EventMessage {
    explicit PlayerEvent(Ref<Praxim::Player> player) : Player(std::move(player)) {}
    Ref<Praxim::Player> Player;
};

/// Messages about the player's walks. The player's controller itself tells of its walks as every navigation-mesh
/// controller does (`NavMeshAgentControllerEvent::DestinationWasSet` and `NavigationStopped`).
struct PlayerNavigation : PlayerEvent {
    struct DestinationWasSet;
    struct Stopped;

    using PlayerEvent::PlayerEvent;
};
struct PlayerNavigation::DestinationWasSet final : PlayerNavigation {
    using PlayerNavigation::PlayerNavigation;
};
struct PlayerNavigation::Stopped final : PlayerNavigation {
    using PlayerNavigation::PlayerNavigation;
};

/// The learner-controlled player of a 3D scenario: the one point through which the rest of the system reaches it.
/// Characters ask it whether the player can interact, triggers freeze its walking while an interaction runs, and a
/// dialog stops it for as long as the talk lasts.
class Player final : public Model {
public:
    /// A property of the player changed.
    struct PropertyChangedEvent final : PlayerEvent {
        PropertyChangedEvent(Ref<Praxim::Player> player, PropertyModifiedEventArgs arguments)
            : PlayerEvent(std::move(player)), PropertyModifiedEventArgs(std::move(arguments)) {}
        Praxim::PropertyModifiedEventArgs PropertyModifiedEventArgs;
    };

    static void Describe(TypeBuilder<Player>& type);

    /// The last player whose object became active, or null.
    static Ref<Player> Instance();
    /// Whether the current player is still alive.
    static bool Exists() { return static_cast<bool>(Instance()); }

    /// The properties of the scope `Player` that behaviour kernels read and change.
    PropertyBag& Properties() { return *properties; }

    /// The controller on the player's object, taken at creation when the player has a camera.
    Ref<PlayerControl> CameraControl() const { return cameraControl; }
    void SetCameraControl(Ref<PlayerControl> value) { cameraControl = std::move(value); }
    /// When set, the player can interact whatever its state.
    bool OverrideCanInteract() const { return overrideCanInteract; }
    void SetOverrideCanInteract(bool value) { overrideCanInteract = value; }
    bool HasCamera() const { return hasCamera; }

    bool IsTalking() const;
    /// Without a controller it warns and changes nothing.
    void SetIsTalking(bool value);

    /// Whether the learner may start an interaction now: in free control or frozen by another one, while a scenario
    /// runs, with no pause and no dialog. Never without a controller.
    bool CanInteract() const;
    /// Freezes the player's walking until the primary button is left alone, so that the click which started an
    /// interaction does not also walk the player there.
    void IgnoreNavigationUntilInteractionComplete();
    /// Puts the player there, its walking switched off. `rotation` is in degrees.
    void MovePlayer(Vector3 position, Vector3 rotation);

    /// The scene's custom camera control, made when there is none.
    static Praxim::CustomCameraControl& CustomCameraControl();
    /// The transform that the dialog camera's computations look from: the custom camera while it is on, else the main
    /// camera, else the one that drew last, else the player itself.
    Ref<Transform> GetLookAt() const;
    /// Places the dialog camera to see the character along a free line of sight.
    void SetCameraPosition(const Character& character);
    const Ref<Transform>& OverrideDialogCameraPosition() const { return overrideDialogCameraPosition; }
    void SetOverrideDialogCameraPosition(Ref<Transform> value) { overrideDialogCameraPosition = std::move(value); }

protected:
    void OnCreated() override;

private:
    void OnDialogStart(DialogEvent::Start& start);
    void OnDialogEnd();
    void OnCustomCameraActiveChanged(bool active);
    void OnPropertyModified(PropertyBag& sender, const PropertyModifiedEventArgs& arguments);
    PlayerControl& RequireControl() const;

    bool hasCamera = true;
    bool overrideCanInteract = false;
    Ref<PlayerControl> cameraControl;
    Ref<Transform> customCameraTransform;
    Ref<Transform> overrideDialogCameraPosition;
    std::unique_ptr<PropertyBag> properties = std::make_unique<PropertyBag>();
};

}  // namespace Praxim
