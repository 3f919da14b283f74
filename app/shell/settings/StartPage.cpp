/*
 * Fills the home page: the learner's card with name, avatar and totals, and beside it the module's
 * own elements. The card listens to the catalogue, the current player, avatar changes and the
 * language, and each signal rewrites the observables or the picture it concerns. OnChangeUser is
 * the full refresh, while RefreshPlayer, RefreshTotals and LoadAvatar each redo one part of it.
 * The avatar is held by a sprite id, which is given back to the cache before another picture is
 * asked for. The page fits its spacing to the canvas height as it updates.
 */
#include "app/shell/settings/StartPage.h"

#include <fmt/format.h>

#include "app/shell/QuizMaster.h"
#include "app/shell/players/AvatarSelector.h"
#include "app/shell/players/AvatarSpriteCache.h"
#include "app/shell/players/QuizPlayer.h"
#include "app/shell/router/QuizGUI.h"
#include "engine/core/Format.h"
#include "engine/markup/Markup.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/widgets/ScrollView.h"
#include "framework/events/bus/EventBus.h"
#include "framework/minigames/awards/MyCertificatesPanel.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/services/config/App.h"
#include "framework/services/texts/Texts.h"
#include "framework/ui/components/LayoutLinks.h"

namespace Praxim {

void StartPageProfile::Describe(TypeBuilder<StartPageProfile>& type) {
    using Self = StartPageProfile;
    // Each property name is also the name its observable is given in the header, so a rename has
    // to change both.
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
    QuizMaster::Instance().PlayerUpdated().AddListener({this, &StartPageProfile::OnChangeUser});
    EventBus::Subscribe(this, &StartPageProfile::OnAvatarUpdated);
    // The score's digits are grouped by the language's rule, so a switch groups them again at once.
    App::State::Events::OnLanguageChanged().Subscribe({this, [this](const std::string&) { RefreshTotals(); }});
    // The player and the catalogue may be there already, so the card is filled once without
    // waiting for a signal.
    OnChangeUser();
}

void StartPageProfile::OnDestroyed() {
    // The cache is asked whether it still exists, since it may be gone before this card when
    // everything is torn down.
    if (loadedSpriteId > 0 && AvatarSpriteCache::Exists()) AvatarSpriteCache::Instance().FreeUpSprite(loadedSpriteId);
}

// Runs for a changed player and for an updated catalogue alike. The totals come before the check
// for a player, so they are refreshed even when there is none.
void StartPageProfile::OnChangeUser() {
    RefreshTotals();
    const std::shared_ptr<QuizPlayer>& player = QuizMaster::Instance().Player();
    if (!player) return;
    player->PlayerUpdated().Subscribe({this, &StartPageProfile::RefreshPlayer});
    RefreshPlayer();
    LoadAvatar(player->AvatarUrl);
    if (const std::shared_ptr<ScenarioData> data = ScenarioData::Data()) {
        for (const std::shared_ptr<Scenario>& scenario : data->GetActiveScenarios()) {
            // The same scenario can come by again on a later run. Removing the listener first
            // keeps it at one, so that a change of its data adds up the totals once.
            scenario->PlayerDataUpdated.RemoveListener({this, &StartPageProfile::RefreshTotals});
            scenario->PlayerDataUpdated.AddListener({this, &StartPageProfile::RefreshTotals});
        }
    }
}

void StartPageProfile::RefreshPlayer() {
    if (const std::shared_ptr<QuizPlayer>& player = QuizMaster::Instance().Player()) {
        playerName.Set(player->DisplayName());
        store.Set(player->Department());
    }
}

void StartPageProfile::LoadAvatar(const std::string& url) {
    if (!avatarImage) return;
    // The id is set to 0 as the sprite is freed, so that neither a later load nor OnDestroyed
    // frees it a second time.
    if (loadedSpriteId > 0) AvatarSpriteCache::Instance().FreeUpSprite(std::exchange(loadedSpriteId, 0));
    // A learner without a picture has the person in its place, never the picture of the one before.
    avatarImage->Object().SetActive(!url.empty());
    if (!url.empty()) AvatarSpriteCache::Instance().LoadAndSetSpriteInto(url, avatarImage, loadedSpriteId);
}

void StartPageProfile::OnAvatarUpdated(AvatarSelector::UserAvatarUpdated& message) {
    LoadAvatar(message.NewAvatarUrl);
}

// Adds everything up afresh from the active scenarios instead of adjusting the old totals. Without
// a catalogue the list is empty, and the card shows 0/0 and no completion.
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
    // Grouped as the result page and the highscores group their points.
    score.Set(ToText(int64_t{highscores}, "N0"));
    // A scenario counts for five stars at most: three scenarios with 5, 5 and 0 stars show
    // "10/15".
    stars.Set(fmt::format("{}/{}", starCount, 5 * count));
    modules.Set(fmt::format("{}/{}", certified, count));
    // With no scenarios the division would be 0 by 0, which has no whole number to show as a
    // percentage, so completion is 0.
    completion.Set(count == 0 ? 0.0f : static_cast<float>(starCount) / static_cast<float>(5 * count));
    // Reads the completion set just above, so the order matters. The fraction is cut off, not
    // rounded: 10 of 15 stars is 0.667 and shows "66".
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
        .Field("tightened", &StartPage::tightened)
        .Method("OpenModules", &StartPage::OpenModules)
        .Method("ShowMyCertificates", &StartPage::ShowMyCertificates);
}

void StartPage::OnCreated() {
    if (!container) return;
    for (const std::string& name : Resources::List(App::Info::ModuleName() + "/StartPageElements/", ".xml")) {
        const Ref<SceneObject> element = Instantiate(Markup::LoadTemplate(name), container->Object());
        // Each element goes to the front, before what the container already holds, so they end up
        // in reverse: files listed as A, B stand as B, A.
        element->SetSiblingIndex(0);
    }
}

// Runs every frame, but does its work only when the canvas height has changed since the last fit.
void StartPage::FitTheScreen() {
    const float canvasHeight = ShortScreenHeight::CanvasHeightAbove(*this);
    // The exchange stores the new height while comparing it with the old one. A height of 0
    // returns before that, so the last fitted height is kept.
    if (canvasHeight == 0 || canvasHeight == std::exchange(fittedFor, canvasHeight)) return;
    // Taken once, before the first change. Measuring again later would halve room that is already
    // halved. An empty reference still gets an entry, so that both lists keep the same indexes.
    if (roomy.empty()) {
        for (const Ref<LayoutGroup>& layout : tightened) {
            roomy.emplace_back(layout ? std::pair(layout->Padding(), layout->Spacing()) : std::pair(Insets{}, 0.0f));
        }
    }
    const float share = ShortScreenHeight::IsShort(canvasHeight) ? 0.5f : 1;
    for (size_t i = 0; i < tightened.size(); ++i) {
        if (!tightened[i]) continue;
        // Starts from the saved room, so a screen that grows tall again gets it back in full. On a
        // short screen a top padding of 40 becomes 20, while left and right stay.
        Insets padding = roomy[i].first;
        padding.top *= share;
        padding.bottom *= share;
        tightened[i]->SetPadding(padding);
        tightened[i]->SetSpacing(roomy[i].second * share);
    }
}

void StartPage::OnActivated() {
    // Only the vertical position is reset on activation; the horizontal one is kept.
    if (mainScrollView) mainScrollView->SetNormalizedPosition({mainScrollView->NormalizedPosition().x, 1});
}

void StartPage::OpenModules() {
    QuizGUI::Instance().ShowCategories();
}

void StartPage::ShowMyCertificates() {
    // The search includes inactive objects, as the panel may be hidden until it is asked for. If
    // there is none, the press does nothing.
    if (const Ref<MyCertificatesPanel> panel = Scenes::FindComponent<MyCertificatesPanel>(Inactive::Include)) {
        panel->PopulatePanelAndShow();
    }
}

}  // namespace Praxim
