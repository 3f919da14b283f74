/*
 * Runs the markers of the category map, which first show the remembered progress and then animate
 * to the live one. `SetCategory` or `SetScenario` names and places a marker and fills it from the
 * scenario cache. `Draw` compares that cache entry with the live progress, starts the stamp, the
 * star count or the unlocking for what has changed, and writes the live state back last. The cache
 * is thus the baseline for the next comparison, and a change that has been drawn once is not
 * animated again. Taps are passed on as events carrying the category or scenario, and only while
 * the marker is unlocked.
 */
#include "app/navigation/map/ScenarioMapMarkers.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "app/navigation/scenarios/Badges.h"
#include "app/navigation/scenarios/Progress.h"
#include "app/shell/widgets/StarsPanel.h"
#include "engine/animation/Animator.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/scene/audio/AudioManager.h"
#include "framework/services/config/App.h"
#include "framework/services/content/VersionedResource.h"

namespace Praxim {

namespace {

/// A third of a second for each star counted.
constexpr float SecondsPerStar = 1.0f / 3;

}  // namespace

void ScenarioMapMarker::Describe(TypeBuilder<ScenarioMapMarker>& type) {
    type.Base<ObservableBehaviour>()
        .Field("certificationBadgeTemplate", &ScenarioMapMarker::certificationBadgeTemplate)
        .Field("certificationAnchor", &ScenarioMapMarker::certificationAnchor)
        .Field("lockOverlay", &ScenarioMapMarker::lockOverlay)
        .Field("lockAnimator", &ScenarioMapMarker::lockAnimator)
        .Property("IsLocked", &ScenarioMapMarker::IsLocked)
        .Method("OnClick", &ScenarioMapMarker::OnClick)
        .Method("Draw", &ScenarioMapMarker::Draw);
}

void ScenarioMapMarker::OnCreated() {
    // The language can change before a category or scenario is set, which is why both versions of
    // `ShowName` check for null.
    App::State::Events::OnLanguageChanged().Subscribe({this, [this](const std::string&) { ShowName(); }});
}

void ScenarioMapMarker::Place(double x, double y) {
    RectTransform& rect = GetRectTransform();
    // Map positions count down from the top while anchors count up from the bottom, so a point at
    // (0.25, 0.1) is anchored at (0.25, 0.9). With both anchors on one point and no offset, the
    // marker keeps its place on the picture at whatever size that is shown.
    const Vector2 point(static_cast<float>(x), static_cast<float>(1 - y));
    rect.SetAnchorMin(point);
    rect.SetAnchorMax(point);
    rect.SetAnchoredPosition({0, 0});
}

void ScenarioMapMarker::CreateBadge() {
    if (!certificationBadgeTemplate || !certificationAnchor) {
        Logger::Error("The certification badge's template or its anchor is missing", this);
        return;
    }
    certificationBadge = Badges::Create(certificationBadgeTemplate, *certificationAnchor);
}

void ScenarioMapMarker::AddCertificationBadge(bool wasCertified, bool withSound) {
    // A remembered certificate already got its plain badge in `FillFromCache`, so it is not
    // stamped again. The second test covers a badge that `CreateBadge` could not make.
    if (wasCertified || !certificationBadge) return;
    Badges::PrepareStamp(*certificationBadge, 3, 1.2f);
    // The badge template has to carry a `CanvasGroup`, through which the badge fades in.
    Tweens::Fade(*certificationBadge->GetComponent<CanvasGroup>(), 1, 0.5f);
    if (withSound) AudioManager::Instance().PlayClipByName("Stamp");
}

Routine ScenarioMapMarker::PlayUnlockAnimation() {
    if (lockAnimator) lockAnimator->SetTrigger("Unlock");
    AudioManager::Instance().PlayClipByName("UnlockScenario");
    Badges::Shake(GetTransform());
    co_await WaitForSeconds(0.3f);
    if (lockOverlay) co_await Tweens::Fade(*lockOverlay, 0, 0.7f);
    // Cleared only after the wait and the fade, about one second in all, so taps are ignored until
    // the lock has gone from view.
    isLocked.Set(false);
}

void ScenarioMapMarker::Unlock() {
    // `Draw` writes the unlocked state into the cache straight away, so for a hidden marker this
    // flag is all that remembers the animation still to be played.
    unlockWaiting = !Object().ActiveInHierarchy();
    if (!unlockWaiting) StartRoutine(PlayUnlockAnimation());
}

void ScenarioMapMarker::OnEnabled() {
    // The flag is cleared as it is read, so hiding and showing the marker again does not replay
    // the unlocking.
    if (std::exchange(unlockWaiting, false)) StartRoutine(PlayUnlockAnimation());
}

void ScenarioMapCategory::Describe(TypeBuilder<ScenarioMapCategory>& type) {
    type.Base<ScenarioMapMarker>()
        .Property("NumCompleted", &ScenarioMapCategory::NumCompleted)
        .Property("CategoryName", &ScenarioMapCategory::CategoryName)
        .Property("HasCompletedAllContent", &ScenarioMapCategory::HasCompletedAllContent)
        .Property("PercentComplete", &ScenarioMapCategory::PercentComplete);
}

void ScenarioMapCategory::SetCategory(std::shared_ptr<ScenarioCategory> value) {
    category = std::move(value);
    ShowName();
    Place(category->X, category->Y);
    FillFromCache();
}

void ScenarioMapCategory::ShowName() {
    if (category) categoryName.Set(category->Name.Value());
}

void ScenarioMapCategory::FillFromCache() {
    const int scenarios = static_cast<int>(category->GetAllScenarios().size());
    const ScenarioCacheEntry remembered = ScenarioCache::GetEntry(category->ResourceId).value_or(ScenarioCacheEntry{});
    // Set before `SetCountedStars`, which prints it. Four scenarios make 20 possible stars, so 15
    // remembered ones show as "15/20" and a fraction of 0.75. A category without scenarios gets a
    // fraction of 0 instead of a division by zero.
    maxStars = 5 * scenarios;
    SetCountedStars(remembered.Stars);
    percentComplete.Set(maxStars > 0 ? static_cast<float>(remembered.Stars) / maxStars : 0);
    isLocked.Set(remembered.IsLocked);
    hasCompletedAllContent.Set(maxStars > 0 && remembered.Stars == maxStars);
    // Without `AddCertificationBadge` the badge appears with no stamping, as the learner has
    // earned it before.
    if (remembered.IsCertified) CreateCertificationBadge();
}

void ScenarioMapCategory::SetCountedStars(int stars) {
    countedStars = stars;
    numCompleted.Set(fmt::format("{}/{}", stars, maxStars));
}

void ScenarioMapCategory::Draw() {
    const CategoryProgress live = CategoryProgress::Of(*category);
    // Read before the cache is updated at the end, since every step between compares the live
    // progress with this entry. A category never cached counts as the default entry.
    const ScenarioCacheEntry remembered = ScenarioCache::GetEntry(category->ResourceId).value_or(ScenarioCacheEntry{});
    maxStars = live.MaxStars();

    // The test on the remembered state also keeps this to one badge, because
    // `CreateCertificationBadge` makes a new one at each call here and the update below records
    // the certificate.
    if (!remembered.IsCertified && live.AllCertified()) {
        CreateCertificationBadge();
        AddCertificationBadge(remembered.IsCertified, false);
    }
    if (live.Stars != remembered.Stars) {
        // Fewer stars than remembered count down at the same pace.
        const float duration = std::abs(live.Stars - remembered.Stars) * SecondsPerStar;
        // The earlier tweens are stopped so that two never write the same count or fraction at
        // once. Going from 6 remembered stars to 9 takes 3 / 3 = 1 second, and the number and the
        // fraction share that duration so that they finish together.
        counting.Kill();
        filling.Kill();
        counting = Tweens::To(this, &ScenarioMapCategory::CountedStars, &ScenarioMapCategory::SetCountedStars,
                              live.Stars, duration);
        filling = Tweens::To(this, &ScenarioMapCategory::PercentComplete, &ScenarioMapCategory::SetPercentComplete,
                             maxStars > 0 ? static_cast<float>(live.Stars) / maxStars : 0.0f, duration);
    }
    // One open scenario is enough to unlock the category: with 3 of 4 still locked, 3 < 4 holds. A
    // category without scenarios stays as it was.
    if (remembered.IsLocked && live.Locked < live.Scenarios) Unlock();
    hasCompletedAllContent.Set(maxStars > 0 && live.Stars == maxStars);
    ScenarioCache::UpdateEntry(category->ResourceId, live.CacheEntry());
}

void ScenarioMapCategory::OnClick() {
    if (!isLocked && category) categorySelected.Invoke(category);
}

void ScenarioMapScenario::Describe(TypeBuilder<ScenarioMapScenario>& type) {
    type.Base<ScenarioMapMarker>()
        .Field("starsPanel", &ScenarioMapScenario::starsPanel)
        .Field("picture", &ScenarioMapScenario::picture)
        .Property("ScenarioName", &ScenarioMapScenario::ScenarioName)
        .Property("Icon", &ScenarioMapScenario::Icon)
        .Property("IsCertified", &ScenarioMapScenario::IsCertified);
}

void ScenarioMapScenario::ShowName() {
    if (scenario) scenarioName.Set(scenario->GetName());
}

void ScenarioMapScenario::SetScenario(std::shared_ptr<Praxim::Scenario> value) {
    scenario = std::move(value);
    ShowName();
    // Shown in a small disc, the picture is decoded no larger than the disc shows it, never whole.
    const Ref<Canvas> canvas = picture ? picture->Object().GetComponentInParent<Canvas>() : nullptr;
    // The picture's size in canvas units times the root canvas's scale gives screen pixels,
    // rounded up so the result is never too small: 45.5 units at a scale of 1.5 are 68.25, hence
    // 69 pixels. If either side is 0, or there is no canvas, the picture is requested without a
    // size.
    const glm::ivec2 covering =
        canvas ? glm::ivec2(glm::ceil(picture->Size() * canvas->RootCanvas()->ScaleFactor())) : glm::ivec2();
    if (glm::all(glm::greaterThan(covering, glm::ivec2()))) {
        VersionedSprite::GetCovering(scenario->Image, covering, {this, &ScenarioMapScenario::OnUpdateIcon});
    } else {
        VersionedSprite::Get(scenario->Image, {this, &ScenarioMapScenario::OnUpdateIcon});
    }
    Place(scenario->X, scenario->Y);
    FillFromCache();
    // This property is live from the start, whereas the lock and the badge wait at the remembered
    // state for `Draw`.
    isCertified.Set(scenario->PlayerData.IsCertified());
}

void ScenarioMapScenario::OnUpdateIcon(std::shared_ptr<Sprite> sprite) {
    // A null sprite leaves the current icon in place.
    if (sprite) icon.Set(std::move(sprite));
}

void ScenarioMapScenario::FillFromCache() {
    if (starsPanel) starsPanel->SetScenario(scenario);
    isLocked.Set(ScenarioCache::IsLocked(scenario->ResourceId));
    if (ScenarioCache::IsCertified(scenario->ResourceId)) CreateCertificationBadge();
}

void ScenarioMapScenario::CreateCertificationBadge() {
    if (certifiedBadgeCreated) return;
    CreateBadge();
    // Stays false when the badge could not be made, so a later call tries again.
    certifiedBadgeCreated = static_cast<bool>(certificationBadge);
}

void ScenarioMapScenario::Draw() {
    const ScenarioPlayerData& data = scenario->PlayerData;
    const ScenarioCacheEntry remembered = ScenarioCache::GetEntry(scenario->ResourceId).value_or(ScenarioCacheEntry{});
    isCertified.Set(data.IsCertified());
    if (isCertified) {
        // Does nothing if the badge is already there, from the cache or an earlier `Draw`; only a
        // certificate not yet remembered is then stamped, with its sound.
        CreateCertificationBadge();
        AddCertificationBadge(remembered.IsCertified, true);
    }
    if (starsPanel) starsPanel->SetScenario(scenario);
    if (remembered.IsLocked && !data.IsLocked()) Unlock();
    ScenarioCacheEntry live = CacheEntryOf(*scenario);
    // The cache takes the count held by the stars panel when there is one, otherwise that of the
    // scenario's own entry.
    if (starsPanel) live.Stars = starsPanel->Stars();
    ScenarioCache::UpdateEntry(scenario->ResourceId, live);
}

void ScenarioMapScenario::OnClick() {
    // `isLocked` turns false only at the end of the unlock animation, so a tap during it has no
    // effect.
    if (!isLocked && scenario) scenarioSelected.Invoke(scenario);
}

}  // namespace Praxim
