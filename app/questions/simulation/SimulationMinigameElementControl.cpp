/*
 * Plays a scene with a mission as one question of a quiz and turns the mission's result into score
 * events. Showing the panel loads the scene and finds its runner; from there the runner's finish
 * event brings the counts, the scores and the summary. Finishing, finding no mission and unloading
 * the panel all go through LeaveSet, which undoes what LoadSet did. A question that cannot be
 * played ends in Unavailable instead.
 */
#include "app/questions/simulation/SimulationMinigameElementControl.h"

#include <fmt/format.h>

#include "app/questions/panels/PraximScoreEventMessage.h"
#include "app/shell/game/PraximScoreHandler.h"
#include "app/shell/settings/LocalSettings.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Format.h"
#include "engine/model/ModelModule.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "framework/dialog/runtime/DialogManager.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/log/Log.h"
#include "framework/minigames/model/MinigameContainer.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/player/missions/MissionRunner.h"
#include "framework/scene/audio/AudioManager.h"
#include "framework/services/config/App.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {

namespace {

constexpr char MissedDefinition[] = "Simulation.Missed";

}  // namespace

void SimulationMinigameElementControl::Describe(TypeBuilder<SimulationMinigameElementControl>& type) {
    using Self = SimulationMinigameElementControl;
    type.Base<QuestionPanel>().Property("SummaryText", &Self::SummaryText).Property("FailureText", &Self::FailureText);
}

void SimulationMinigameElementControl::PreloadSets(const MinigameContainer& container) {
    for (const std::shared_ptr<MinigameElementBase>& element : container.Elements()) {
        // The cast gives null for elements of other kinds, so a mixed container can be passed
        // whole.
        const auto set = std::dynamic_pointer_cast<const SimulationMinigameElement>(element);
        if (set && !set->Scene.empty()) PreloadModelsOf(set->Scene);
    }
}

void SimulationMinigameElementControl::OnMinigameSet() {
    simulation = std::dynamic_pointer_cast<const SimulationMinigameElement>(Minigame());
    if (!simulation)
        Log::Write(this, "SimulationMinigameElementControl created without the correct data", LogKind::Error);
}

void SimulationMinigameElementControl::BeginShowMinigame() {
    QuestionPanel::BeginShowMinigame();
    UpdateContinueButton(false, Worded("btn_next_task"));
    // LoadSet relies on both checks, as it reads the scene's name without testing the element.
    if (!simulation) return Unavailable("it is not a simulation");
    if (simulation->Scene.empty()) return Unavailable("it names no scene");
    LoadSet();
}

void SimulationMinigameElementControl::LoadSet() {
    try {
        scene = Scenes::Load(simulation->Scene, LoadMode::Additive);
    } catch (const std::exception& error) {
        // A failed load leaves the scene null and the quiz's canvas untouched, so there is nothing
        // to undo here.
        return Unavailable(fmt::format("its scene {} does not load: {}", simulation->Scene, error.what()));
    }
    // The first root with a runner at or beneath it decides; further runners are not listened to.
    for (const Ref<SceneObject>& root : scene->Roots()) {
        if ((runner = root->GetComponentInChildren<MissionRunner>())) break;
    }
    if (!runner) {
        // The scene itself did load, so it has to be let go of before the question is given up.
        LeaveSet();
        return Unavailable(fmt::format("its scene {} has no mission", simulation->Scene));
    }
    runner->onMissionFinished.AddListener({this, &SimulationMinigameElementControl::MissionFinished});
    // Loading the set is this frame's work: the screen shows the quiz a frame longer, and the set from the next one.
    CanvasSystem::Current().KeepPictureThisFrame();
    // The set draws its own view and its own controls over it; the quiz's screen would cover both.
    if (const Ref<Canvas> canvas = Object().GetComponentInParent<Canvas>()) {
        // Kept so that LeaveSet can switch the same canvas on again.
        quizCanvas = canvas->RootCanvas();
        quizCanvas->SetEnabled(false);
    }
    Simulation::SetIsRunning(true);
}

void SimulationMinigameElementControl::Unavailable(std::string_view reason) {
    // Set before Reword, which fills the failure text only under this flag.
    isUnavailable = true;
    Reword();
    CompleteUnplayable(reason);
}

void SimulationMinigameElementControl::MissionFinished() {
    // A repeated finish event must not score the objectives again.
    if (isFinished || !runner) return;
    isFinished = true;
    // Copied now, because LeaveSet lets go of the runner while Reword and GetNumAnswers go on
    // using the counts.
    objectives = runner->Objectives();
    succeeded = runner->Succeeded();

    std::optional<ScoringDefinition> done;
    // The element's own definition goes first and the handler's one for a right answer is the
    // fallback.
    if (!simulation->ObjectiveScore.empty()) done = ScoringDefinition::TryGetByResourceId(simulation->ObjectiveScore);
    if (!done && PraximScoreHandler::Exists()) done = PraximScoreHandler::Instance().GetScoringDefinition(true);
    ScoringDefinition::SuppressNextDefinitionCreationWarning();
    const ScoringDefinition missed(MissedDefinition, "None", 0);
    for (int index = 0; index < objectives; ++index) {
        // Only the counts matter, not which objectives succeeded: with 5 objectives and 3
        // succeeded, indexes 0 to 2 are published as right, 3 and 4 as missed.
        const bool succeededOne = index < succeeded;
        auto score =
            std::make_shared<PraximScoreEventMessage>(succeededOne ? done : missed, std::nullopt, succeededOne, true);
        EventBus::Publish(std::move(score));
    }
    Reword();
    // The set goes before completion is announced, so that listeners find the quiz's canvas
    // enabled again.
    LeaveSet();
    QuestionComplete.Invoke();
}

void SimulationMinigameElementControl::Reword() {
    if (isFinished) summaryText.Set(Format(Texts::Get("simulation_summary"), succeeded, objectives));
    if (isUnavailable) failureText.Set(Texts::Get("simulation_unavailable"));
}

// May run more than once: the pointers are tested and then cleared, so an unload after a finished
// mission finds no set left to undo.
void SimulationMinigameElementControl::LeaveSet() {
    if (scene) {
        // Sounds turned on or off in the set's menu stay so, as the application's own choice.
        const bool plays = !AudioManager::Instance().MuteAll;
        if (plays != LocalSettings::PlaysSounds()) LocalSettings::SetPlaySounds(plays);
        AudioListener::SetVolume(1);
    }
    Simulation::SetIsRunning(false);
    if (quizCanvas) quizCanvas->SetEnabled(true);
    quizCanvas = nullptr;
    if (runner) runner->onMissionFinished.RemoveListener({this, &SimulationMinigameElementControl::MissionFinished});
    runner = nullptr;
    // A conversation of the set goes with it: left running, it would end only as the next dialogue starts, and that
    // dialogue's question would take the end for its own.
    if (scene && DialogManager::Exists() && DialogManager::Instance().IsInDialog())
        DialogManager::Instance().EndDialog();
    // Comes last, since the steps above still test the scene and use the runner found in it.
    if (scene) Scenes::Unload(*scene);
    scene = nullptr;
}

// Leaving in the middle of a mission ends here without score events, as MissionFinished has not
// run.
void SimulationMinigameElementControl::OnUnload() {
    LeaveSet();
}

}  // namespace Praxim
