/*
 * Registers the duel mode's cache, manager, outbox, list rows and pages, then the components for
 * play, results and testing, by naming them as template arguments in two calls. The engine passed
 * in is not used, so the parameter has no name.
 */
#include "app/duel/DuelModule.h"

#include "app/duel/BattleTester.h"
#include "app/duel/DuelCache.h"
#include "app/duel/DuelChallengePages.h"
#include "app/duel/DuelManager.h"
#include "app/duel/DuelOutbox.h"
#include "app/duel/DuelPages.h"
#include "app/duel/DuelPlay.h"
#include "app/duel/DuelResultVisuals.h"
#include "app/duel/DuelVisuals.h"
#include "engine/reflection/TypeOf.h"
#include "engine/scene/Engine.h"

namespace Praxim {

void RegisterDuel(Engine&) {
    RegisterTypes<DuelCache, DuelManager, DuelOutbox, ListItem, PairingItem, OpponentItem, RecordItem, DuelHomePage,
                  DuelArchivesPage, DuelOpponentsPage, DuelSubjectSelectionPage, DuelPairingPage, DuelResultPage>();
    RegisterTypes<TimedTrigger, OpponentSimulator, IconTween, DuelVersusPage, OneClickHidePersistor, Star, StarsManager,
                  ModifierItem, ModifierContainer, AvatarVisualizer, ResultVisualizer, VisualizationManager,
                  ConsoleView, BattleTester>();
}

}  // namespace Praxim
