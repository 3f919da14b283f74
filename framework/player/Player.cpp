#include "framework/player/Player.h"

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Logger.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "framework/dialog/events/DialogEvents.h"
#include "framework/events/bus/EventBus.h"
#include "framework/player/control/PlayerControl.h"
#include "framework/services/config/App.h"

namespace Praxim {
namespace {

struct CurrentPlayer {
    Ref<Player> instance;
};

}  // namespace

void Player::Describe(TypeBuilder<Player>& type) {
    type.Base<Model>()
        .Field("hasCamera", &Player::hasCamera)
        .Method("IgnoreNavigationUntilInteractionComplete", &Player::IgnoreNavigationUntilInteractionComplete);
}

Ref<Player> Player::Instance() {
    return Engine::Current().State<CurrentPlayer>().instance;
}

void Player::OnCreated() {
    overrideCanInteract = false;
    Engine::Current().State<CurrentPlayer>().instance = this;
    if (hasCamera) cameraControl = GetComponent<PlayerControl>();
    EventBus::Subscribe<DialogEvent::Start>({this, &Player::OnDialogStart});
    EventBus::Subscribe<DialogEvent::End>({this, &Player::OnDialogEnd});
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
    if (overrideCanInteract) return true;
    // A player without a camera has no controller, and nothing to interact with.
    if (!cameraControl) return false;
    const PlayerControl& control = *cameraControl;
    if (control.IsPaused() || !Simulation::IsRunning() || control.IsTalking()) return false;
    return control.State() == PlayerControl::PLAYER_CONTROLLER || control.State() == PlayerControl::FREEZE;
}

void Player::IgnoreNavigationUntilInteractionComplete() {
    PlayerControl& control = RequireControl();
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

void Player::OnDialogStart() {
    if (!hasCamera) return;
    if (cameraControl) cameraControl->SetIsTalking(true);
}

void Player::OnDialogEnd() {
    if (!hasCamera) return;
    if (const Ref<Player> current = Instance(); current && current->cameraControl) {
        current->cameraControl->SetState(PlayerControl::PLAYER_CONTROLLER);
    }
    if (cameraControl) cameraControl->SetIsTalking(false);
}

}  // namespace Praxim
