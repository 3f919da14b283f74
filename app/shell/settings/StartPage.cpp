#include "app/shell/settings/StartPage.h"

#include <fmt/format.h>

#include "app/shell/router/QuizGUI.h"
#include "engine/core/Format.h"
#include "engine/markup/Markup.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/widgets/ScrollView.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/services/config/App.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {

void StartPageProfile::Describe(TypeBuilder<StartPageProfile>& type) {
    using Self = StartPageProfile;
    type.Base<ObservableBehaviour>()
        .Field("avatarImage", &Self::avatarImage)
        .Property("PlayerName", &Self::PlayerName)
        .Property("Store", &Self::Store)
        .Property("CompletionString", &Self::CompletionString)
        .Property("Score", &Self::Score)
        .Property("Stars", &Self::Stars)
        .Property("Modules", &Self::Modules)
        .Property("PlacementGlobal", &Self::PlacementGlobal)
        .Property("PlacementStore", &Self::PlacementStore)
        .Property("Completion", &Self::Completion)
        .Method("OnUpdateStorePlacement", &Self::OnUpdateStorePlacement)
        .Method("OnUpdateGlobalPlacement", &Self::OnUpdateGlobalPlacement);
}

void StartPageProfile::OnCreated() {
    ScenarioData::ScenariosUpdated().AddListener({this, &StartPageProfile::OnChangeUser});
    if (ScenarioData::Data()) OnChangeUser();
}

void StartPageProfile::OnChangeUser() {
    RefreshTotals();
    if (const std::shared_ptr<ScenarioData> data = ScenarioData::Data()) {
        for (const std::shared_ptr<Scenario>& scenario : data->GetActiveScenarios()) {
            scenario->PlayerDataUpdated.RemoveListener({this, &StartPageProfile::RefreshTotals});
            scenario->PlayerDataUpdated.AddListener({this, &StartPageProfile::RefreshTotals});
        }
    }
}

void StartPageProfile::RefreshTotals() {
    const std::shared_ptr<ScenarioData> data = ScenarioData::Data();
    const std::vector<std::shared_ptr<Scenario>> scenarios =
        data ? data->GetActiveScenarios() : std::vector<std::shared_ptr<Scenario>>();
    int highscores = 0, starCount = 0, certified = 0;
    for (const std::shared_ptr<Scenario>& scenario : scenarios) {
        highscores += scenario->PlayerData.Highscore;
        const int scenarioStars = scenario->PlayerData.GetNumStars();
        starCount += scenarioStars;
        certified += scenario->PlayerData.IsCertified(scenarioStars) ? 1 : 0;
    }
    const int count = static_cast<int>(scenarios.size());
    score.Set(std::to_string(highscores));
    stars.Set(fmt::format("{}/{}", starCount, 5 * count));
    modules.Set(fmt::format("{}/{}", certified, count));
    completion.Set(count == 0 ? 0.0f : static_cast<float>(starCount) / static_cast<float>(5 * count));
    completionString.Set(std::to_string(static_cast<int>(completion * 100)));
}

void StartPageProfile::OnUpdateStorePlacement(int place, int) {
    placementStore.Set(Format(Texts::Get("lbl_placement_department"), place));
}

void StartPageProfile::OnUpdateGlobalPlacement(int place, int) {
    placementGlobal.Set(Format(Texts::Get("lbl_placement_global"), place));
}

void StartPage::Describe(TypeBuilder<StartPage>& type) {
    type.Base<QuizPage>()
        .Field("mainScrollView", &StartPage::mainScrollView)
        .Field("profile", &StartPage::profile)
        .Field("container", &StartPage::container)
        .Method("OpenModules", &StartPage::OpenModules);
}

void StartPage::OnCreated() {
    if (!container) return;
    for (const std::string& name : Resources::List(App::Info::ModuleName() + "/StartPageElements/", ".xml")) {
        const Ref<SceneObject> element = Instantiate(Markup::LoadTemplate(name), container->Object());
        element->SetSiblingIndex(0);
    }
}

void StartPage::OnActivated() {
    if (mainScrollView) mainScrollView->SetNormalizedPosition({mainScrollView->NormalizedPosition().x, 1});
}

void StartPage::OpenModules() {
    QuizGUI::Instance().ShowPage("CategoriesMapPage");
}

}  // namespace Praxim
