/*
 * Keeps a row of star objects in step with a scenario by listening to its player data, switching
 * each object by its index and publishing the count as an observable.
 */
#include "app/shell/widgets/StarsPanel.h"

#include "framework/minigames/scenarios/Scenario.h"

namespace Praxim {

void StarsPanel::Describe(TypeBuilder<StarsPanel>& type) {
    type.Base<ObservableBehaviour>()
        .Field("litStars", &StarsPanel::litStars)
        .Property("Stars", &StarsPanel::Stars)
        .Method("SetNumStars", &StarsPanel::SetNumStars);
}

void StarsPanel::SetScenario(const std::shared_ptr<Scenario>& value) {
    if (scenario) scenario->PlayerDataUpdated.RemoveListener({this, &StarsPanel::UpdateModule});
    scenario = value;
    if (scenario) scenario->PlayerDataUpdated.AddListener({this, &StarsPanel::UpdateModule});
    UpdateModule();
}

// The scenario is shared and may outlive the panel, so the listener has to go with the panel.
void StarsPanel::OnDestroyed() {
    if (scenario) scenario->PlayerDataUpdated.RemoveListener({this, &StarsPanel::UpdateModule});
}

void StarsPanel::UpdateModule() {
    SetNumStars(scenario ? scenario->PlayerData.GetNumStars() : 0);
}

void StarsPanel::SetNumStars(int count) {
    stars.Set(count);
    for (size_t i = 0; i < litStars.size(); ++i) {
        // With a count of 3, indices 0 to 2 are active and the rest are not.
        if (litStars[i]) litStars[i]->SetActive(static_cast<int>(i) < stars);
    }
}

}  // namespace Praxim
