/*
 * Switches a settings window between two panels, the settings and a question whether to leave, and
 * exits the scenario on request. Show keeps the two opposite: enabling the window and Stay bring
 * the settings, Ask brings the question. Leave changes neither panel and only queues the exit.
 */
#include "app/questions/simulation/SimulationLeaving.h"

#include "app/questions/QuestionsPage.h"
#include "app/shell/router/QuizGUI.h"
#include "engine/platform/Input.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "framework/foundation/execution/Execute.h"

namespace Praxim {

void SimulationLeaving::Describe(TypeBuilder<SimulationLeaving>& type) {
    type.Base<Component>()
        .Field("settings", &SimulationLeaving::settings)
        .Field("question", &SimulationLeaving::question)
        .Method("Ask", &SimulationLeaving::Ask)
        .Method("Stay", &SimulationLeaving::Stay)
        .Method("Leave", &SimulationLeaving::Leave);
}

void SimulationLeaving::OnEnabled() {
    Show(false);
}

void SimulationLeaving::OnUpdate() {
    Input& input = Input::Current();
    if (!question || !question->ActiveInHierarchy() || !input.WentDown(Key::Escape)) return;
    input.Consume(Key::Escape);
    Stay();
}

void SimulationLeaving::Ask() {
    Show(true);
}

void SimulationLeaving::Stay() {
    Show(false);
}

void SimulationLeaving::Leave() {
    // Leaving lets go of the set, this window with it: the click that asked for it ends first.
    Execute::Delayed(
        0,
        [] {
            // Nothing is captured, so the call does not depend on this window still existing. The
            // page is looked up when the call runs, and without one nothing happens.
            if (const Ref<QuestionsPage> page = QuizGUI::Instance().GetPage<QuestionsPage>()) page->ExitScenario();
        },
        true);
}

void SimulationLeaving::Show(bool asking) {
    if (settings) settings->SetActive(!asking);
    if (question) question->SetActive(asking);
}

}  // namespace Praxim
