/*
 * Registers the types of the navigation pages, their tiles and map parts, the dialogue helpers,
 * the layout behaviours and the testers, in one function made of a few grouped calls.
 */
#include "app/navigation/NavigationModule.h"

#include "app/dialogue/CompetenceDialogPlayer.h"
#include "app/dialogue/DialogueDressing.h"
#include "app/dialogue/ObjectSelector.h"
#include "app/navigation/grid/CategoriesGridPage.h"
#include "app/navigation/introduction/ScenarioIntroductionPanel.h"
#include "app/navigation/layout/LayoutBehaviours.h"
#include "app/navigation/lists/CategoryPage.h"
#include "app/navigation/lists/ScrollViewHelper.h"
#include "app/navigation/map/CategoriesMapPage.h"
#include "app/navigation/map/CategoryMapOverlay.h"
#include "app/navigation/map/ScenarioMapMarkers.h"
#include "app/navigation/modules/ModulesPage.h"
#include "app/navigation/states/StateManager.h"
#include "app/navigation/testers/DeveloperTesters.h"
#include "app/navigation/tiles/ModuleShortcutPool.h"
#include "app/navigation/tiles/ScenarioShortcut.h"
#include "app/navigation/util/RectTransformChangeEvents.h"
#include "framework/minigames/scenarios/Scenario.h"

namespace Praxim {

// The calls below take no engine, so the parameter stays unnamed. A type missing from these lists
// is not registered by this function; adding one also needs the header that defines it.
void RegisterNavigation(Engine& /*engine*/) {
    RegisterTypes<RectTransformChangeEvents, ScrollViewHelper, ScenarioShortcut, ModuleShortcutPool, CategorySubPage,
                  CategoryPage, ScenarioMapMarker, ScenarioMapCategory, ScenarioMapScenario, CategoryMapOverlayRow,
                  CategoryMapOverlay, CategoriesMapPage, ScenarioArticle, ScenarioIntroductionPanel>();
    // `Query` and `SubCategoryFilter` come from the header of the grid page, which is why they
    // have no include of their own.
    RegisterTypes<ModulesPage, Query, SubCategoryFilter, CategoriesGridPage>();
    RegisterTypes<CompetenceDialogPlayer, DynamicDialogBackground, AddAudioFilter, ObjectSelector, ObjectSelector_pask,
                  ObjectSelector_tolvin, Clean>();
    RegisterTypes<PanelFitter, ScreenFitter, CenterRectOnStart, LifeCycleHandler, MaskOnPlay, DisableInPlayMode,
                  DisableOnEnable, ParticleHelper, LookAt, Handmovement, ForceNextScene, FindZ, FindFerrowin>();
    RegisterTypes<StateManager, MinigameTester, QuorbleTester, TestSerialization, TestViewModel, FloatTester>();
}

}  // namespace Praxim
