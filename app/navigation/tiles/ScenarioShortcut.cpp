/*
 * Fills a tile from its scenario and plays the animations that follow a change of progress.
 * SetScenario binds the scenario and refreshes without a stamp; later progress events refresh with
 * the stamp allowed. Both go through SetScenarioDataAndBadge, which compares the lock on show with
 * the lock in the data to decide on the unlock animation. The animations are promise chains that
 * first wait until the tile is active in the hierarchy. One flag in the engine's state, shared by
 * the tiles, tells whether an unlock sound is playing.
 */
#include "app/navigation/tiles/ScenarioShortcut.h"

#include <optional>

#include "app/navigation/scenarios/Badges.h"
#include "app/navigation/scenarios/ScenarioCache.h"
#include "app/shell/assets/QuizAssetPool.h"
#include "app/shell/overlays/UINavigation.h"
#include "app/shell/widgets/StarsPanel.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/kit/Ripple.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/scene/audio/AudioManager.h"
#include "framework/services/config/App.h"

namespace Praxim {

void ScenarioShortcut::Describe(TypeBuilder<ScenarioShortcut>& type) {
    type.Base<ObservableBehaviour>()
        .Field("image", &ScenarioShortcut::image)
        .Field("lockOverlay", &ScenarioShortcut::lockOverlay)
        .Field("lockAnimator", &ScenarioShortcut::lockAnimator)
        .Field("certificationBadgeTemplate", &ScenarioShortcut::certificationBadgeTemplate)
        .Field("certificationAnchor", &ScenarioShortcut::certificationAnchor)
        .Field("starsPanel", &ScenarioShortcut::starsPanel)
        .Property("ScenarioName", &ScenarioShortcut::ScenarioName)
        .Property("IsLocked", &ScenarioShortcut::IsLocked)
        .Property("IsNew", &ScenarioShortcut::IsNew)
        .Property("ShouldShowStars", &ScenarioShortcut::ShouldShowStars)
        .Method("OnClickModule", &ScenarioShortcut::OnClickModule);
}

// Returns a reference into the engine's state, so callers both read and assign the shared flag
// through it.
bool& ScenarioShortcut::IsPlayingUnlockSound() {
    return Engine::Current().State<UnlockSound>().isPlayingUnlockSound;
}

void ScenarioShortcut::OnCreated() {
    App::State::Events::OnLanguageChanged().Subscribe({this, &ScenarioShortcut::OnLanguageChanged});
    // A panel set in the scene takes precedence; the tile's own object is searched only without
    // one.
    if (!starsPanel) starsPanel = GetComponent<StarsPanel>();
    IsPlayingUnlockSound() = false;
}

void ScenarioShortcut::OnDestroyed() {
    App::State::Events::OnLanguageChanged().RemoveListener({this, &ScenarioShortcut::OnLanguageChanged});
    // The scenario is shared and can outlive the tile, so the listener has to be taken off here.
    if (scenario) scenario->PlayerDataUpdated.RemoveListener({this, &ScenarioShortcut::UpdateScenarioData});
}

void ScenarioShortcut::OnLanguageChanged(const std::string& /*language*/) {
    if (scenario) scenarioName.Set(scenario->GetName());
}

// The listener comes off before the pointer is overwritten, as the old scenario can't be reached
// from here afterwards. Binding the same scenario again therefore leaves one listener, not two.
// Null only unbinds: the name, lock and badge on show stay as they are.
void ScenarioShortcut::SetScenario(std::shared_ptr<Scenario> s) {
    if (scenario) scenario->PlayerDataUpdated.RemoveListener({this, &ScenarioShortcut::UpdateScenarioData});
    scenario = std::move(s);
    if (!scenario) return;
    scenario->PlayerDataUpdated.AddListener({this, &ScenarioShortcut::UpdateScenarioData});
    // A certificate that was there before the binding gets its badge without the stamp.
    SetScenarioDataAndBadge(false);
    QuizAssetPool::Instance().GetSprite(scenario->Image, {this, &ScenarioShortcut::UpdateSprite});
}

void ScenarioShortcut::UpdateScenarioData() {
    SetScenarioDataAndBadge(true);
}

// Needs a bound scenario, which it reads at once.
void ScenarioShortcut::SetScenarioDataAndBadge(bool animateBadge) {
    const ScenarioPlayerData& data = scenario->PlayerData;
    scenarioName.Set(scenario->GetName());
    isNew.Set(scenario->IsNew && !data.HasPlayed());
    shouldShowStars.Set(!scenario->DisableScoring);
    // Compares the lock on show with the data. Shown locked but open in the data, the tile starts
    // the animation and isLocked stays true until that ends. A tile fresh from ResetData shows no
    // lock, so a locked scenario goes to the other branch and shows its lock at once. While the
    // animation runs, that branch leaves isLocked alone.
    if (isLocked && !data.IsLocked()) {
        PlayUnlockAnimation();
    } else if (!isUnlocking) {
        isLocked.Set(data.IsLocked());
    }
    if (data.IsCertified() && !scenario->DisableScoring) {
        if (animateBadge) {
            AnimateCertificationBadge();
        } else {
            CreateCertificationBadge();
        }
    }
    if (starsPanel) starsPanel->SetScenario(scenario);
}

void ScenarioShortcut::OnClickModule() {
    if (!scenario) return;
    EventBus::Publish(UINavigation::ShowScenarioIntroduction(scenario));
    if (const Ref<Ripple> touch = FindRipple()) Execute::Delayed(1, {touch.Get(), &Ripple::Clear});
}

void ScenarioShortcut::UpdateSprite(const std::shared_ptr<Sprite>& s) {
    if (!image) return;
    image->SetSprite(s);
    // White replaces any tint that the image had before its sprite arrived.
    image->SetColor(Color::White());
}

// The badge is hidden and not destroyed, so that CreateCertificationBadge can show the same object
// again. Clearing the lock also keeps the next scenario from setting off an unlock animation left
// over from this one.
void ScenarioShortcut::ResetData() {
    scenarioName.Set({});
    isLocked.Set(false);
    isNew.Set(false);
    if (certificationBadge) certificationBadge->SetActive(false);
    IsPlayingUnlockSound() = false;
}

bool ScenarioShortcut::CreateCertificationBadge() {
    if (!certificationBadgeTemplate || !certificationAnchor) {
        Logger::Error("The certification badge's template or its anchor is missing", this);
        return false;
    }
    // While the badge object lives it is reused: one already on show gives false, so a repeated
    // update does not stamp it again.
    if (certificationBadge) {
        if (certificationBadge->ActiveSelf()) return false;
        certificationBadge->SetActive(true);
        return true;
    }
    certificationBadge = Badges::Create(certificationBadgeTemplate, *certificationAnchor);
    certifiedBadgeCreated = true;
    return true;
}

void ScenarioShortcut::AnimateCertificationBadge() {
    // The badge is created or shown first, even if the stamp is then skipped: a certificate that
    // ScenarioCache already knows appears without animation.
    if (!CreateCertificationBadge() || ScenarioCache::IsCertified(scenario->ResourceId)) return;
    const Sequence stamp = Badges::PrepareStamp(*certificationBadge, 2.5f, 1);
    // Held at once, so that the chain below can start it when the tile is active and a further
    // 0.15 seconds have passed.
    stamp.Pause();
    AudioManager::Instance().PlayClipByName("Stamp");
    const Ref<CanvasGroup> fade = certificationBadge->GetComponent<CanvasGroup>();
    Execute::Promise::OnCondition({this, [this] { return Object().ActiveInHierarchy(); }})
        .Then(this, [] { return Execute::Promise::Wait(0.15f); })
        .Then(this,
              [stamp, fade] {
                  AudioManager::Instance().PlayClipByName("Stamp");
                  if (fade) Tweens::Fade(*fade, 1, 0.2f).SetEase(Ease::InQuad);
                  stamp.Play();
              })
        .Done();
}

void ScenarioShortcut::PlayUnlockAnimation() {
    if (isUnlocking) return;
    // Set before the wait, so a tile still out of view counts as unlocking too and further
    // progress updates start no second chain.
    isUnlocking = true;
    // Empty unless this tile took the sound, which it then has to hand back.
    auto sound = std::make_shared<std::optional<Ref<AudioSource>>>();
    Execute::Promise::OnCondition({this, [this] { return Object().ActiveInHierarchy(); }})
        .Then(this, [] { return Execute::Promise::Wait(0.5f); })
        .Then(this,
              [this, sound] {
                  if (lockAnimator) lockAnimator->SetTrigger("Unlock");
                  // When three tiles unlock together, the first plays the clip and sets the flag;
                  // the other two find it set and only shake. Their sound stays empty, so they
                  // skip the fade-out below.
                  if (IsPlayingUnlockSound()) {
                      Logger::Warning("Already playing unlock audio, will not do so again", this);
                  } else {
                      *sound = AudioManager::Instance().PlayClipByName("UnlockScenario");
                      IsPlayingUnlockSound() = true;
                  }
                  return Badges::Shake(GetTransform()).AsPromise();
              })
        .Then(this,
              [this] { return lockOverlay ? Tweens::Fade(*lockOverlay, 0, 0.7f).AsPromise() : Promise::Resolved(); })
        .Then(this, [this, sound] { return *sound ? FadeOutUnlockSound(**sound) : Promise::Resolved(); })
        .Finally(this,
                 [this] {
                     // Runs after a failed step as well, so the tile does not stay marked as
                     // unlocking. The lock property drops only here, after the shake and the fade
                     // of the overlay.
                     isUnlocking = false;
                     isLocked.Set(false);
                 })
        .Done();
}

// Clears the shared flag both on the early return and in the last step, so that a later unlock can
// be heard again.
Promise ScenarioShortcut::FadeOutUnlockSound(Ref<AudioSource> sound) {
    if (!sound || !sound->IsPlaying()) {
        IsPlayingUnlockSound() = false;
        return Promise::Resolved();
    }
    return Execute::Promise::Wait(0.2f)
        .Then(this,
              [sound] {
                  // Asked again because the clip may end during the 0.2 seconds of waiting. The
                  // last step still follows and clears the flag.
                  if (!sound || !sound->IsPlaying()) return Promise::Resolved();
                  // Brings the volume to 0 over 0.4 seconds before the last step stops the clip,
                  // about 0.6 seconds after the call.
                  return Tweens::To(sound.Get(), &AudioSource::Volume, &AudioSource::SetVolume, 0.0f, 0.4f)
                      .SetEase(Ease::Linear)
                      .AsPromise();
              })
        .Then(this, [sound] {
            if (sound && sound->IsPlaying()) sound->Stop();
            IsPlayingUnlockSound() = false;
        });
}

Ref<Ripple> ScenarioShortcut::FindRipple() {
    // The flag also remembers a search that found nothing, so a tile without a ripple searches its
    // children only once.
    if (!rippleLookedUp) {
        ripple = GetComponentInChildren<Ripple>(Inactive::Include);
        rippleLookedUp = true;
    }
    return ripple;
}

}  // namespace Praxim
