/*
 * Makes the component types of the quiz game known to the engine's reflection and hooks two pieces
 * of start-up work into their moments. RegisterGame itself starts no game and loads no levels; it
 * hands over types and function pointers that are used later. Clearing the analytics playthrough
 * is tied to the time before the first scene, and preparing the levels to sign-in.
 */
#include "app/shell/game/GameModule.h"

#include "app/duel/EmblemManager.h"
#include "app/shell/game/PraximAnalytics.h"
#include "app/shell/game/PraximScoreHandler.h"
#include "app/shell/game/QuizGame.h"
#include "app/shell/game/effects/BezierSpawner.h"
#include "app/shell/game/effects/BezierStroke.h"
#include "app/shell/game/effects/Effects.h"
#include "app/shell/game/effects/SpawnOnScoreEvent.h"
#include "app/shell/game/overlays/ComboMeter.h"
#include "app/shell/game/overlays/Countdown.h"
#include "app/shell/overlays/CompetenceReflectionPanel.h"
#include "app/shell/physics/DropSpawnerController.h"
#include "app/shell/physics/DynamicColliders.h"
#include "app/shell/physics/RandomForceApplier.h"
#include "app/shell/players/AvatarDataLoader.h"
#include "app/shell/players/AvatarSelector.h"
#include "app/shell/players/AvatarSpriteCache.h"
#include "app/shell/players/DualEmblem.h"
#include "app/shell/players/Levels.h"
#include "app/shell/results/CompetenceDataLoaderAWS.h"
#include "app/shell/results/HighscoreGetterAWS.h"
#include "app/shell/results/HighscorePanel.h"
#include "app/shell/results/HighscoreView.h"
#include "app/shell/results/ResultPage.h"
#include "app/shell/settings/AboutPage.h"
#include "app/shell/widgets/ScrollEnds.h"
#include "app/shell/widgets/Shortcuts.h"
#include "engine/reflection/TypeOf.h"
#include "engine/scene/Engine.h"
#include "framework/services/resources/ResourceConsumers.h"

namespace Praxim {

void RegisterGame(Engine& engine) {
    // The four calls group the types by subject: the game with its results and avatars, then
    // combo, countdown, duel emblems and competences, then physics, then the about page and small
    // widgets.
    RegisterTypes<QuizGame, DefaultGame, PraximScoreHandler, Effects, BezierItem, BezierSpawner, BezierStroke,
                  SpawnOnScoreEvent, ResultPage, HighscoreGetterAWS, HighscoreView, HighscoreEntry, HighscorePanel,
                  HighscorePage, AvatarDataLoader, AvatarSpriteCache, AvatarSelector, AvatarSelectorButton>();
    RegisterTypes<ComboMeter, Countdown, DualEmblem, EmblemManager, CompetenceReflectionPanel,
                  CompetenceDataLoaderAWS>();
    RegisterTypes<DynamicBoxCollider, DynamicCapsuleCollider, DynamicCircleCollider, RandomForceApplier,
                  DropSpawnerController>();
    RegisterTypes<AboutPage, AnimationDoneEventHandler, EscapeButtonHandler, ExpandForText, LogoLocalizableOverride,
                  OnScrollRectEndReached, OnScrollRectTopPull>();

    // No playthrough is remembered until a game has begun one, so that no event can be sent about none.
    engine.BeforeFirstScene(&PraximAnalytics::Forget);

    // Levels::Initialize is passed as a pointer and tied to OnLoggedIn, so code that needs the
    // levels cannot count on them before a learner has signed in. The "Levels" resource is named
    // both for the consumer and for its one entry.
    ResourceConsumers::Add({"Levels",
                            "5d1f0c7e-8a24-4b93-9e6f-2c7a1b80d435",
                            {{"Levels", AccessMoment::OnLoggedIn, &Levels::Initialize}}});
}

}  // namespace Praxim
