#include "app/shell/widgets/StarsPanel.h"

#include "framework/minigames/scenarios/Scenario.h"

namespace Praxim {

void StarsPanel::Describe(TypeBuilder<StarsPanel>& type) {
    type.Base<ObservableBehaviour>().Property("Stars", &StarsPanel::Stars);
}

void StarsPanel::SetScenario(const std::shared_ptr<Scenario>& value) {
    if (scenario) scenario->PlayerDataUpdated.RemoveListener({this, &StarsPanel::Refresh});
    scenario = value;
    if (scenario) scenario->PlayerDataUpdated.AddListener({this, &StarsPanel::Refresh});
    Refresh();
}

void StarsPanel::OnDestroyed() {
    if (scenario) scenario->PlayerDataUpdated.RemoveListener({this, &StarsPanel::Refresh});
}

void StarsPanel::Refresh() {
    stars.Set(scenario ? scenario->PlayerData.GetNumStars() : 0);
}

}  // namespace Praxim
