/*
 * Connects the learner's player to dialogs, triggers and the camera. A newly created player
 * becomes the current one, kept per engine, and subscribes to its property changes, to the custom
 * camera and to the start and end of dialogs. A dialog's start marks the controller as talking and
 * places the camera through `SetCameraPosition`; its end sends the camera back and lifts the mark.
 * A player without a camera takes no controller at creation, so the code checks `cameraControl`
 * before use, and `RequireControl` throws where one is indispensable. The requirement functions at
 * the top read the current player afresh at each call.
 */
#include "framework/player/Player.h"

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Logger.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics3d/Physics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Camera.h"
#include "framework/characters/model/CharacterInDialog.h"
#include "framework/dialog/events/DialogEvents.h"
#include "framework/dialog/model/Dialog.h"
#include "framework/dialog/requirements/Requirement.h"
#include "framework/dialog/runtime/DialogCharacter.h"
#include "framework/events/bus/EventBus.h"
#include "framework/player/camera/CustomCameraControl.h"
#include "framework/player/control/Looking.h"
#include "framework/player/control/PlayerControl.h"
#include "framework/scene/cursor/MouseCursor.h"
#include "framework/services/config/App.h"
#include "framework/services/config/Settings.h"

namespace Praxim {
namespace {

using Looking::LookRotation;

// Lives in the engine's state rather than in a static, so each engine has its own current player.
// `functions` keeps the registered predicates so that a later player can recognise them in the
// registry.
struct CurrentPlayer : Trackable {
    Ref<Player> instance;
    std::vector<std::pair<std::string, Requirement::Predicate>> functions;
};

CurrentPlayer& Current() {
    return Engine::Current().State<CurrentPlayer>();
}

// Without a player this is false, and "playertagneq" asks `Exists` too, so with no player both
// functions answer false instead of being opposites.
bool CurrentHasTag(std::string_view tag) {
    const Ref<Player> player = Player::Instance();
    return player && player->HasTag(tag);
}

/// "playertag" and "playertagneq" ask whichever player is current, so that they outlive the player that registered
/// them and a second player need not register them again.
void RegisterRequirementFunctions() {
    CurrentPlayer& state = Current();
    Requirement::Functions& registry = Requirement::Functions::Default();
    // Registration is skipped only when the registry still holds the very predicates remembered
    // here; when one is gone, both are made and added again.
    if (!state.functions.empty() && std::ranges::all_of(state.functions, [&](const auto& entry) {
            return registry.Has(entry.first, entry.second);
        })) {
        return;
    }
    state.functions = {
        {"playertag", {&state, [](std::string_view tag) { return CurrentHasTag(tag); }}},
        {"playertagneq", {&state, [](std::string_view tag) { return Player::Exists() && !CurrentHasTag(tag); }}},
    };
    for (const auto& [name, predicate] : state.functions) registry.AddFunction(name, predicate);
}

const DialogCameraSettings& CameraSettings() {
    static const DialogCameraSettings defaults;
    const auto settings = Settings::TryGet<DialogCameraSettings>();
    return settings ? *settings : defaults;
}

// Steps back from the head against the viewing direction and sideways to the right of it. With a
// head at (0, 1.7, 0), no rotation, an offset of 0.5 and a zoom distance of 2, the camera stands
// at (0.5, 1.7, -2).
Vector3 DialogCameraPosition(Vector3 head, Quaternion rotation, const DialogCameraSettings& settings) {
    return head + rotation * Vector3(1, 0, 0) * settings.NPCDialogOffset -
           rotation * Vector3(0, 0, 1) * settings.TalkZoomDistance;
}

}  // namespace

void Player::Describe(TypeBuilder<Player>& type) {
    type.Base<Model>()
        .Field("hasCamera", &Player::hasCamera)
        .Field("overrideDialogCameraPosition", &Player::overrideDialogCameraPosition)
        .Method("IgnoreNavigationUntilInteractionComplete", &Player::IgnoreNavigationUntilInteractionComplete);
}

Ref<Player> Player::Instance() {
    return Current().instance;
}

void Player::OnCreated() {
    properties->SubscribePropertyModified({this, &Player::OnPropertyModified});
    overrideCanInteract = false;
    // The newest player replaces the one before, and from here on the requirement functions ask
    // it.
    Current().instance = this;
    if (hasCamera) cameraControl = GetComponent<PlayerControl>();
    CustomCameraControl().OnActiveChanged().AddListener({this, &Player::OnCustomCameraActiveChanged});
    RegisterRequirementFunctions();
    EventBus::Subscribe<DialogEvent::Start>({this, &Player::OnDialogStart});
    EventBus::Subscribe<DialogEvent::End>({this, &Player::OnDialogEnd});
}

Praxim::CustomCameraControl& Player::CustomCameraControl() {
    return Praxim::CustomCameraControl::Instance();
}

void Player::OnCustomCameraActiveChanged(bool active) {
    if (cameraControl) cameraControl->SetState(active ? PlayerControl::FREEZE : PlayerControl::PLAYER_CONTROLLER);
}

void Player::OnPropertyModified(PropertyBag&, const PropertyModifiedEventArgs& arguments) {
    EventBus::Publish(PropertyChangedEvent(this, arguments));
}

PlayerControl& Player::RequireControl() const {
    if (!cameraControl) throw NullReferenceException(fmt::format("{} has no player control", ToString()));
    return *cameraControl;
}

bool Player::IsTalking() const {
    return cameraControl && cameraControl->IsTalking();
}

void Player::SetIsTalking(bool value) {
    if (!cameraControl) {
        Logger::Warning("Can't set IsTalking, CameraControl is null", this);
        return;
    }
    cameraControl->SetIsTalking(value);
}

bool Player::CanInteract() const {
    // The override comes before the other checks, so it lets the player interact even during a
    // pause or a dialog.
    if (overrideCanInteract) return true;
    // A player without a camera has no controller, and nothing to interact with.
    if (!cameraControl) return false;
    const PlayerControl& control = *cameraControl;
    if (control.IsPaused() || !Simulation::IsRunning() || control.IsTalking()) return false;
    return control.State() == PlayerControl::PLAYER_CONTROLLER || control.State() == PlayerControl::FREEZE;
}

void Player::IgnoreNavigationUntilInteractionComplete() {
    PlayerControl& control = RequireControl();
    // A freeze that is already there, such as the custom camera's, is left alone: handing back
    // control on the next tick would end it too early.
    if (control.State() == PlayerControl::FREEZE) return;
    control.SetState(PlayerControl::FREEZE);
    control.GiveBackPlayerControlNextTick(PlayerControl::PLAYER_CONTROLLER);
}

void Player::MovePlayer(Vector3 position, Vector3 rotation) {
    Logger::Info(fmt::format("MOVE PLAYER: ({}, {}, {}) ({}, {}, {})", position.x, position.y, position.z, rotation.x,
                             rotation.y, rotation.z));
    if (const Ref<NavMeshAgent> agent = GetComponent<NavMeshAgent>()) agent->SetEnabled(false);
    GetTransform().SetPosition(position);
    GetTransform().SetEulerAngles(rotation);
}

void Player::OnDialogStart(DialogEvent::Start& start) {
    MouseCursor::Pop();
    if (!hasCamera) return;
    if (cameraControl) cameraControl->SetIsTalking(true);
    if (start.CurrentNpc) {
        // The character that the dialog names, not merely the first of its archetype: three drivers share one.
        const Ref<CharacterInDialog> side = start.CurrentNpc.As<CharacterInDialog>();
        const Ref<Character> npc =
            side ? side->GetComponent<Character>() : Character::Tracker::Get(start.CurrentNpc->ArchetypeName());
        if (npc) SetCameraPosition(*npc);
    }
    if (CameraSettings().UseCustomCameraPosition) CustomCameraControl().ToggleDialogEffects(true);
}

void Player::OnDialogEnd() {
    if (hasCamera) {
        const Ref<Player> current = Instance();
        // The camera goes back through the current player's controller, while the talking mark is
        // lifted from this player's own.
        const Ref<PlayerControl> currentControl = current ? current->cameraControl : nullptr;
        Praxim::CustomCameraControl& custom = CustomCameraControl();
        if (!CameraSettings().UseCustomCameraPosition) {
            if (currentControl) currentControl->MoveToPlayer();
        } else if (custom.IsCustomCameraActive()) {
            // The custom camera hands control back itself when this glide ends; in the branch
            // below it is not on and will not do so, so the state is set directly.
            custom.MoveToPlayer(0.2f);
        } else if (currentControl) {
            currentControl->SetState(PlayerControl::PLAYER_CONTROLLER);
        }
        if (CameraSettings().UseCustomCameraPosition) custom.ToggleDialogEffects(false);
        if (cameraControl) cameraControl->SetIsTalking(false);
    }
    MouseCursor::Pop();
}

Ref<Transform> Player::GetLookAt() const {
    const Praxim::CustomCameraControl& custom = CustomCameraControl();
    if (custom.IsCustomCameraActive() && custom.GetCustomCamera()) return custom.GetCustomCamera()->GetTransform();
    if (const Ref<Camera> main = Camera::Main()) return main->GetTransform();
    if (const Ref<Camera> drawing = Camera::Current()) return drawing->GetTransform();
    return GetTransform();
}

void Player::SetCameraPosition(const Character& character) {
    if (!hasCamera) return;
    const std::shared_ptr<DialogCameraSettings> packaged = Settings::TryGet<DialogCameraSettings>();
    DialogCameraSettings unpackaged;
    DialogCameraSettings& settings = packaged ? *packaged : unpackaged;
    // For a character without a head the custom camera aims at its own transform; the branch below
    // leaves the view alone then.
    const Ref<Transform> head = character.Head() ? character.Head() : character.GetTransform();
    if (!settings.UseCustomCameraPosition) {
        if (character.Head() && cameraControl) cameraControl->LookAtTargetObject(character.Head());
        return;
    }
    Praxim::CustomCameraControl& custom = CustomCameraControl();
    if (overrideDialogCameraPosition) {
        custom.MoveTo(overrideDialogCameraPosition, 0.7f, false, true);
        return;
    }
    const Ref<SceneObject> npcObject(&character.Object());
    if (custom.MoveToNamedChild(npcObject, "DefaultDialog", 0.7f, false, true)) return;
    Logger::Info("Calculating camera position for character:" + character.Object().Name(), this);

    const Vector3 h = head->Position();
    const Ref<Transform> look = GetLookAt();
    const Vector3 from = look->Position();
    // Both heights are set to 0, so the rotation only turns about the vertical axis and the camera
    // stays level with the head.
    Quaternion rotation = LookRotation(Vector3(h.x, 0, h.z) - Vector3(from.x, 0, from.z));
    Vector3 position = DialogCameraPosition(h, rotation, settings);
    if (character.Object().Layer() == 0) {
        Logger::Error("Character " + character.Object().Name() + " layer is Default", this);
    }
    // The character's own colliders must not count as an obstacle, so its layer is cleared from
    // the mask: layer 8 clears bit 8, 0x100. On layer 0 this also drops everything else on that
    // layer, hence the error above.
    const uint32_t layers = Physics::AllLayers & ~(1u << character.Object().Layer());
    if (Physics::Linecast(position, h, layers)) {
        bool found = false;
        // Swings the camera about the head in steps of 5 degrees, to both sides in turn, up to 45,
        // and takes the first free line. If 0 and 5 are blocked on both sides but +10 is free, k =
        // 2 ends the search. When none is free, the first position stands.
        for (int k = 0; k < 10 && !found; ++k) {
            for (const float sign : {1.0f, -1.0f}) {
                const Quaternion turned = glm::angleAxis(glm::radians(sign * 5.0f * k), Vector3(0, 1, 0)) * rotation;
                const Vector3 candidate = DialogCameraPosition(h, turned, settings);
                if (!Physics::Linecast(candidate, h, layers)) {
                    rotation = turned;
                    position = candidate;
                    found = true;
                    break;
                }
            }
        }
    }
    // Without zoom the camera stays where the view is now and only turns to the head, this time
    // with its tilt, whatever the search found.
    if (!settings.ZoomInDuringDialog) {
        settings.TalkZoomDistance = glm::distance(h, from);
        position = from;
        rotation = LookRotation(h - from);
    }
    if (!customCameraTransform)
        customCameraTransform = SceneObject::Create("Player.CustomCameraTarget")->GetTransform();
    customCameraTransform->SetPosition(position);
    customCameraTransform->SetRotation(rotation);
    custom.MoveTo(customCameraTransform, 0.4f, false, true);
}

}  // namespace Praxim
