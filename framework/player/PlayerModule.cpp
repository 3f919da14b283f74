/*
 * Registers the module's types in a single `RegisterTypes` call, from the player and its cameras
 * to missions, storyboards, the tutorial and the views.
 */
#include "framework/player/PlayerModule.h"

#include "framework/player/Player.h"
#include "framework/player/PlayerEntity.h"
#include "framework/player/TalkTrigger.h"
#include "framework/player/camera/CustomCameraControl.h"
#include "framework/player/control/FirstPersonControl.h"
#include "framework/player/map/ArrowNav.h"
#include "framework/player/map/MiniMap.h"
#include "framework/player/missions/MissionItem.h"
#include "framework/player/missions/MissionManager.h"
#include "framework/player/missions/MissionRunner.h"
#include "framework/player/settings/SettingsMenu.h"
#include "framework/player/story/MissionFrames.h"
#include "framework/player/story/Storyboard.h"
#include "framework/player/tutorial/TutorialCoordinator.h"
#include "framework/player/tutorial/TutorialInteractionSimple.h"
#include "framework/player/views/MissionViews.h"
#include "framework/player/views/TaskInstructionView.h"

namespace Praxim {

void RegisterPlayer(Engine&) {
    // The list holds plain data types beside the components:
    // `CustomCameraControl::CameraAnimation` describes its own fields and is the element of the
    // control's `animations`, so both are listed. The bases that classes name in `Describe`, such
    // as `Model` for the player and `Trigger` for the talk trigger, are not in it.
    RegisterTypes<Player, PlayerEntity, PlayerControl, LegacyNavigationSettings, FirstPersonControl,
                  FirstPersonControlSettings, OverviewControl, CustomCameraControl,
                  CustomCameraControl::CameraAnimation, TutorialCoordinator, TutorialInteractionSimple, SettingsMenu,
                  MissionAgent, MissionManager, MissionItem, MissionRunner, MiniMap, NavigationArrow, ArrowNav,
                  StoryboardFrame, Storyboard, MissionPlayFrame, MissionInterludeFrame, MissionStoryboardDriver,
                  TaskInstructionView, MissionListView, MiniMapView, TalkTrigger>();
}

}  // namespace Praxim
