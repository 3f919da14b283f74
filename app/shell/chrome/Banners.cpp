/*
 * Banners form a linked list through nextBannerItem, headed by the manager's activeBannerItem.
 * Show appends to it, or enters the banner at once when there is no head. OnUpdate times the head
 * and tells it to exit; when its panel has been hidden, Gone enters the next banner or hides the
 * background. Each banner's points are sent off by FlyPoints, which Enter schedules.
 */
#include "app/shell/chrome/Banners.h"

#include "app/shell/chrome/TopBarManager.h"
#include "app/shell/game/PraximScoreHandler.h"
#include "app/shell/game/effects/BezierSpawner.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/text/TextGraphic.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/scene/audio/AudioManager.h"
#include "framework/styling/cascade/QuorbleElement.h"
#include "framework/ui/panels/FullscreenPanel.h"

namespace Praxim {

void BannerManager::Describe(TypeBuilder<BannerManager>& type) {
    type.Base<ObservableBehaviour>()
        .Field("BannerItemTemplate", &BannerManager::bannerItemTemplate)
        .Field("BannerItemParent", &BannerManager::bannerItemParent)
        .Field("ItemVisibilityDuration", &BannerManager::ItemVisibilityDuration)
        .Field("ItemTweenDuration", &BannerManager::ItemTweenDuration)
        .Field("CombatTextInitDelay", &BannerManager::CombatTextInitDelay)
        .Field("bezierSpawner", &BannerManager::bezierSpawner)
        .Field("ignoreMessages", &BannerManager::ignoreMessages)
        .Field("BackgroundFullscreenPanel", &BannerManager::backgroundFullscreenPanel);
}

void BannerManager::OnStart() {
    Hide();
}

void BannerManager::Hide() {
    if (backgroundFullscreenPanel) backgroundFullscreenPanel->Hide();
}

void BannerManager::Show(const std::string& title, int score, const std::string& sound) {
    // A banner ignored here takes its points with it, as they are added to the score from
    // FlyPoints.
    if (ignoreMessages || !bannerItemTemplate) return;
    if (backgroundFullscreenPanel) backgroundFullscreenPanel->Show();
    const Ref<SceneObject> copy = Instantiate(bannerItemTemplate, bannerItemParent ? bannerItemParent : Ref(Object()));
    copy->GetTransform().SetLocalScale({1, 1, 1});
    const Ref<BannerItem> banner = copy->GetComponent<BannerItem>();
    if (!banner) return copy->Destroy();
    copy->SetActive(true);
    banner->SetText(title, score, sound);
    banner->Panel().Init();

    // Enter makes the banner the head at once, so a second Show in the same frame queues behind
    // it. With A active and B waiting, a new C is hung on B.
    if (!activeBannerItem) return banner->Enter();
    Ref<BannerItem> last = activeBannerItem;
    while (last->nextBannerItem) last = last->nextBannerItem;
    last->nextBannerItem = banner;
}

void BannerManager::OnUpdate() {
    if (!activeBannerItem) return;
    // Only the head's time runs, and it includes the entrance. With the defaults of 1 second each
    // for visibility and tween, a banner starts to leave about when it has finished coming in.
    activeBannerItem->duration += Time::DeltaTime();
    if (activeBannerItem->duration > ItemVisibilityDuration) activeBannerItem->Exit();
}

void BannerItem::Describe(TypeBuilder<BannerItem>& type) {
    type.Base<Component>()
        .Field("bannerScorePlaceholderText", &BannerItem::bannerScorePlaceholderText)
        .Field("text", &BannerItem::text)
        .Field("Sound", &BannerItem::sound);
}

FullscreenPanel& BannerItem::Panel() {
    if (!fullscreenPanel) fullscreenPanel = GetComponent<FullscreenPanel>();
    return Require(fullscreenPanel);
}

void BannerItem::SetText(const std::string& title, int points, const std::string& clip) {
    if (text) text->SetText(title);
    score = points;
    sound = clip;
    if (!bannerScorePlaceholderText) return;
    bannerScorePlaceholderText->SetText(points > 0 ? "+" + std::to_string(points) : std::to_string(points));
    bannerScorePlaceholderText->SetEnabled(true);
}

void BannerItem::Enter() {
    BannerManager& manager = BannerManager::Instance();
    manager.activeBannerItem = this;
    Panel().Show(nullptr, manager.ItemTweenDuration);
    // With the defaults the points set off 1 + 0.1 = 1.1 seconds after the banner starts to enter.
    Execute::Delayed(manager.ItemTweenDuration + manager.CombatTextInitDelay, {this, &BannerItem::FlyPoints});
}

void BannerItem::FlyPoints() {
    if (bannerScorePlaceholderText) bannerScorePlaceholderText->SetEnabled(false);
    const Ref<BezierSpawner> spawner = BannerManager::Instance().bezierSpawner;
    // Copied so that the action need not reach back into the banner, which may be destroyed before
    // the points land.
    const int points = score;
    // Counted when they arrive, so that the score in the bar grows as they land.
    const Action arrive = Detached([points] {
        if (!PraximScoreHandler::Exists()) return;
        PraximScoreHandler& handler = PraximScoreHandler::Instance();
        handler.SetCurrentScore(handler.CurrentScore() + points);
    });
    // With nothing to fly, the points are counted right away and not lost.
    if (!spawner || !spawner->Template()) return arrive();
    spawner->OnItemComplete(arrive);
    if (const auto popup = spawner->Template()->GetComponent<TextGraphic>(); popup && bannerScorePlaceholderText) {
        popup->SetText(bannerScorePlaceholderText->GetText());
    }
    QuorbleElement::AddComponentInitializedWith(*spawner->Template(), {"score-content", "positive-score"});
    const Vector3 from =
        bannerScorePlaceholderText ? bannerScorePlaceholderText->GetTransform().Position() : GetTransform().Position();
    // Without a score text to aim at, the flight ends where it starts.
    const Ref<Graphic> target = TopBarManager::Exists() ? TopBarManager::Instance().GetScoreText(false) : nullptr;
    spawner->SetEndpointsAndRun(from, target ? target->GetTransform().Position() : from);
    if (!sound.empty()) AudioManager::Instance().PlayClipByName(sound);
}

void BannerItem::Exit() {
    // OnUpdate calls this again every frame while the panel is hiding, because the duration stays
    // above the limit. The flag keeps the hiding from being started anew.
    if (exiting) return;
    exiting = true;
    Panel().Hide({this, &BannerItem::Gone}, BannerManager::Instance().ItemTweenDuration);
}

void BannerItem::Gone() {
    BannerManager& manager = BannerManager::Instance();
    // Cleared before the next banner enters and makes itself the head. After the last one it stays
    // null, so the next Show enters its banner directly.
    if (manager.activeBannerItem == this) manager.activeBannerItem = nullptr;
    if (nextBannerItem) {
        nextBannerItem->Enter();
    } else {
        manager.Hide();
    }
    // Comes last, since the steps above still read this banner's link to the next.
    Object().Destroy();
}

}  // namespace Praxim
