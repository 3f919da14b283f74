/*
 * Shows up to three highscore lists, for the company, the region and the department, in an overlay
 * and on a page. The overlay waits for a message, hands its scenario to the views, switches on
 * those that the message's type asks for and then opens. The page chooses by the enabled features
 * each time it is activated. Both leave fetching and drawing to the views, and a view that is not
 * set is skipped.
 */
#include "app/shell/results/HighscorePanel.h"

#include "app/shell/config/PraximConfig.h"
#include "app/shell/overlays/UINavigation.h"
#include "app/shell/results/HighscoreView.h"
#include "engine/scene/SceneObject.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/log/Log.h"

namespace Praxim {
namespace {

// Only a shown view asks for data; a hidden one is just switched off.
void Place(const Ref<HighscoreView>& view, bool shown) {
    if (!view) return;
    view->Object().SetActive(shown);
    if (shown) view->UpdateHighscores(false);
}

}  // namespace

void HighscorePanel::Describe(TypeBuilder<HighscorePanel>& type) {
    type.Base<OverlayPanel>()
        .Field("globalView", &HighscorePanel::globalView)
        .Field("regionView", &HighscorePanel::regionView)
        .Field("departmentView", &HighscorePanel::departmentView);
}

void HighscorePanel::OnInitialize() {
    EventBus::Subscribe<UINavigation::ShowHighscore>(
        {this, [this](UINavigation::ShowHighscore& message) {
             // The views get the scenario before any of them is placed, since placing one can
             // start a request that reads it.
             for (const Ref<HighscoreView>& view : {globalView, regionView, departmentView}) {
                 if (view) view->SetScenario(message.Scenario);
             }
             switch (message.HighscoreType) {
                 case HighscoreType::All:
                     Place(globalView, true);
                     Place(regionView, true);
                     Place(departmentView, true);
                     break;
                 // One comparison per view decides, so a message for Region shows that list and
                 // hides the other two, even if an earlier All had switched them on.
                 case HighscoreType::Global:
                 case HighscoreType::Store:
                 case HighscoreType::Region:
                     Place(globalView, message.HighscoreType == HighscoreType::Global);
                     Place(departmentView, message.HighscoreType == HighscoreType::Store);
                     Place(regionView, message.HighscoreType == HighscoreType::Region);
                     break;
                 // The views keep the state they had, and the overlay still opens.
                 case HighscoreType::NearMe: break;
             }
             Show();
         }});
}

void HighscorePage::Describe(TypeBuilder<HighscorePage>& type) {
    type.Base<QuizPage>()
        .Field("globalView", &HighscorePage::globalView)
        .Field("regionView", &HighscorePage::regionView)
        .Field("departmentView", &HighscorePage::departmentView)
        .Method("ClearList", &HighscorePage::ClearList);
}

void HighscorePage::OnActivated() {
    const std::pair<Feature, Ref<HighscoreView>> scopes[] = {{Feature::HighscoreGlobal, globalView},
                                                             {Feature::HighscoreRegion, regionView},
                                                             {Feature::HighscoreDepartment, departmentView}};
    for (const auto& [feature, view] : scopes) {
        if (!view) continue;
        const bool shown = PraximConfig::HasFeature(feature);
        view->Object().SetActive(shown);
        if (!shown) continue;
        view->UpdateHighscores(false);
        // The update above may do nothing within the refresh time, so the user's own row gets the
        // current local score separately.
        view->UpdatePlayerScore();
    }
}

void HighscorePage::ClearList() {
    Log::Write(this, "Clearing highscore list");
    for (const Ref<HighscoreView>& view : {globalView, regionView, departmentView}) {
        // The reset drops the stored rows and the fetch time along with the row objects; without
        // it the refresh time could hold back the next request.
        if (view) view->Clear(true);
    }
}

}  // namespace Praxim
