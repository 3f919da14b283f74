#include "framework/player/PlayerModule.h"

#include "framework/player/Player.h"
#include "framework/player/missions/MissionManager.h"
#include "framework/player/story/Storyboard.h"

namespace Praxim {

void RegisterPlayer(Engine&) {
    RegisterTypes<Player, MissionAgent, MissionManager, StoryboardFrame, Storyboard>();
}

}  // namespace Praxim
