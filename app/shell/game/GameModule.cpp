#include "app/shell/game/GameModule.h"

#include "app/shell/game/effects/BezierSpawner.h"
#include "app/shell/game/effects/BezierStroke.h"
#include "app/shell/game/effects/SpawnOnScoreEvent.h"
#include "app/shell/players/AvatarDataLoader.h"
#include "app/shell/players/AvatarSpriteCache.h"
#include "app/shell/players/Levels.h"
#include "engine/reflection/TypeOf.h"
#include "framework/services/resources/ResourceConsumers.h"

namespace Praxim {

void RegisterGame(Engine&) {
    RegisterTypes<AvatarDataLoader, AvatarSpriteCache, BezierItem, BezierSpawner, BezierStroke, SpawnOnScoreEvent>();

    ResourceConsumers::Add({"Levels",
                            "5d1f0c7e-8a24-4b93-9e6f-2c7a1b80d435",
                            {{"Levels", AccessMoment::OnLoggedIn, &Levels::Initialize}}});
}

}  // namespace Praxim
