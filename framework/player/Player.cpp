#include "framework/player/Player.h"

#include "engine/scene/Engine.h"

namespace Praxim {
namespace {

struct CurrentPlayer {
    Ref<Player> instance;
};

}  // namespace

void Player::Describe(TypeBuilder<Player>& type) {
    type.Base<Model>();
}

Ref<Player> Player::Instance() {
    return Engine::Current().State<CurrentPlayer>().instance;
}

void Player::OnCreated() {
    Engine::Current().State<CurrentPlayer>().instance = this;
}

}  // namespace Praxim
