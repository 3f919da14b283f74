/*
 * Shows score banners one after another and sends their points to the top bar. Show copies a
 * template and lets the copy enter at once or appends it to a linked list that starts at the
 * active banner. After its entry a banner launches its points through the spawner, and the score
 * rises when they arrive. OnUpdate times the active banner and makes it exit; once hidden, it
 * hands over to the next one and is destroyed.
 */
#include "app/shell/game/effects/Banners.h"

#include "app/shell/chrome/TopBarManager.h"
#include "app/shell/game/PraximScoreHandler.h"
#include "app/shell/game/effects/BezierSpawner.h"
#include "app/shell/game/effects/Effects.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/text/Text.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/scene/audio/AudioManager.h"
#include "framework/styling/cascade/QuorbleElement.h"
#include "framework/ui/panels/FullscreenPanel.h"

namespace Praxim {

void BannerItem::Describe(TypeBuilder<BannerItem>& type) {
    type.Base<Component>()
        .Field("bannerScorePlaceholderText", &BannerItem::bannerScorePlaceholderText)
        .Field("text", &BannerItem::text);
}

FullscreenPanel& BannerItem::Panel() {
    // Looked up on first use and kept, because Show needs the panel before the banner has entered.
    if (!fullscreenPanel) fullscreenPanel = Object().GetComponent<FullscreenPanel>();
    return *fullscreenPanel;
}

void BannerItem::SetText(const std::string& title, int points, const std::string& sound) {
    if (text) text->SetText(title);
    score = points;
    // Kept until the points fly; setting the text plays nothing.
    Sound = sound;
    if (bannerScorePlaceholderText) {
        bannerScorePlaceholderText->SetText(Effects::GetScoreWithValuePrefix(points));
        bannerScorePlaceholderText->SetEnabled(true);
    }
}

void BannerItem::Enter(BannerManager& manager) {
    manager.activeBannerItem = this;
    Panel().Show(nullptr, manager.ItemTweenDuration);
    // Counted from the start of the tween: with a tween of 0.5 and a delay of 0.25 the points
    // leave after 0.75. The manager is looked up again then, as it may be gone by that time.
    flight = Execute::Delayed(manager.ItemTweenDuration + manager.CombatTextInitDelay,
                              {this, [this] {
                                   if (BannerManager::Exists()) FlyPoints(BannerManager::Instance());
                               }});
}

void BannerItem::FlyPoints(BannerManager& manager) {
    // Copied so that the callback below holds the number and not the banner, which may be
    // destroyed before the points arrive.
    const int points = score;
    if (bannerScorePlaceholderText) bannerScorePlaceholderText->SetEnabled(false);
    BezierSpawner* spawner = manager.bezierSpawner.Get();
    if (!spawner) {
        // With no spawner there is no flight to wait for, and the points count at once.
        PraximScoreHandler& handler = PraximScoreHandler::Instance();
        handler.SetCurrentScore(handler.CurrentScore() + points);
    } else {
        spawner->OnItemComplete(Detached([points] {
            PraximScoreHandler& handler = PraximScoreHandler::Instance();
            // Reads the score on arrival, not at launch, so overlapping flights add up: from 100,
            // arrivals of 300 and 20 end at 420.
            handler.SetCurrentScore(handler.CurrentScore() + points);
        }));
        // The template gets its text and style before the run starts; the text is that of the
        // placeholder, which was disabled above so that the points don't show twice.
        if (const Ref<SceneObject>& popup = spawner->Template()) {
            if (const Ref<Text> label = popup->GetComponent<Text>()) {
                label->SetText(bannerScorePlaceholderText ? bannerScorePlaceholderText->GetText() : std::string());
            }
            QuorbleElement::AddComponentInitializedWith(*popup, {"numbers2", "positive-score"});
        }
        const Vector3 from = bannerScorePlaceholderText ? bannerScorePlaceholderText->GetTransform().Position()
                                                        : GetTransform().Position();
        // Without a score text to aim at, the end point equals the start, and the points still go
        // through the same callback.
        const Ref<Graphic> target = TopBarManager::Exists() ? TopBarManager::Instance().GetScoreText(false) : nullptr;
        spawner->SetEndpointsAndRun(from, target ? target->GetTransform().Position() : from);
    }
    if (!Sound.empty()) AudioManager::Instance().PlayClipByName(Sound);
}

void BannerItem::Exit(BannerManager& manager) {
    // A second exit would call Exited twice for one banner and let its successor enter twice.
    if (exiting) return;
    exiting = true;
    Panel().Hide({this,
                  [this] {
                      if (BannerManager::Exists()) BannerManager::Instance().Exited(*this);
                  }},
                 manager.ItemTweenDuration);
}

void BannerManager::Describe(TypeBuilder<BannerManager>& type) {
    type.Base<ObservableBehaviour>()
        .Field("BannerItemTemplate", &BannerManager::BannerItemTemplate)
        .Field("BannerItemParent", &BannerManager::BannerItemParent)
        .Field("ItemVisibilityDuration", &BannerManager::ItemVisibilityDuration)
        .Field("ItemTweenDuration", &BannerManager::ItemTweenDuration)
        .Field("CombatTextInitDelay", &BannerManager::CombatTextInitDelay)
        .Field("bezierSpawner", &BannerManager::bezierSpawner)
        .Field("ignoreMessages", &BannerManager::ignoreMessages)
        .Field("BackgroundFullscreenPanel", &BannerManager::BackgroundFullscreenPanel);
}

void BannerManager::OnStart() {
    if (BackgroundFullscreenPanel) BackgroundFullscreenPanel->Hide(nullptr, PanelTiming::Instant());
}

void BannerManager::Show(const std::string& title, int points, const std::string& sound) {
    // A dropped call queues nothing, and as points are added when a banner flies them, it leaves
    // the top bar's score alone.
    if (ignoreMessages || !BannerItemTemplate) return;
    if (BackgroundFullscreenPanel) BackgroundFullscreenPanel->Show();
    const Ref<SceneObject> copy =
        Instantiate(BannerItemTemplate, BannerItemParent ? BannerItemParent : Ref<SceneObject>(&Object()));
    copy->GetTransform().SetLocalScale(Vector3(1));
    copy->SetActive(true);
    const Ref<BannerItem> item = copy->GetComponent<BannerItem>();
    item->Panel().Init();
    item->SetText(title, points, sound);
    // The active banner stays set while it is hiding, so one shown in that time is still appended
    // and is picked up by Exited.
    if (!activeBannerItem) {
        item->Enter(*this);
        return;
    }
    BannerItem* last = activeBannerItem.Get();
    while (last->nextBannerItem) last = last->nextBannerItem.Get();
    last->nextBannerItem = item;
}

void BannerManager::Hide() {
    if (BackgroundFullscreenPanel) BackgroundFullscreenPanel->Hide();
}

void BannerManager::OnUpdate() {
    if (!activeBannerItem || activeBannerItem->IsExiting()) return;
    // Time runs for the active banner alone, so waiting in the list costs a banner nothing. The
    // entry tween counts: with a visibility of 2 and a tween of 0.5, it stands fully shown for
    // about 1.5.
    activeBannerItem->duration += Time::DeltaTime();
    if (activeBannerItem->duration > ItemVisibilityDuration) activeBannerItem->Exit(*this);
}

void BannerManager::Exited(BannerItem& item) {
    // The successor takes over before this item is destroyed, since the link to it lives in the
    // item. The background stays up between banners and is hidden after the last.
    if (const Ref<BannerItem> next = item.nextBannerItem) {
        next->Enter(*this);
    } else {
        activeBannerItem = nullptr;
        Hide();
    }
    item.Object().Destroy();
}

}  // namespace Praxim
