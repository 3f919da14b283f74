#pragma once

#include <memory>
#include <string>

#include "framework/events/binding/Observable.h"

namespace Praxim {

class Animator;
class AudioSource;
class CanvasGroup;
class Image;
class Ripple;
class Scenario;
class Sprite;
class StarsPanel;

/// The card that stands for one scenario in a list: picture, name, stars, a mark when new, a lock and the certificate
/// badge. It follows the scenario's progress while it lives, opening the lock and stamping the badge when they change.
/// A tap opens the scenario's introduction.
class ScenarioShortcut final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<ScenarioShortcut>& type);

    const std::shared_ptr<Scenario>& GetScenario() const { return scenario; }
    /// Moves the progress listener from the scenario before.
    void SetScenario(std::shared_ptr<Scenario> s);
    /// Refreshes after a change of progress, stamping a new certificate.
    void UpdateScenarioData();
    void OnClickModule();
    void UpdateSprite(const std::shared_ptr<Sprite>& s);
    /// Empties it for the pool; the scenario stays bound.
    void ResetData();

    /// Returns whether a badge was made or shown again; false while one shows, or when the scene gives no template.
    bool CreateCertificationBadge();
    /// Stamps the badge on, unless it stood already or the certificate was shown before.
    void AnimateCertificationBadge();
    /// Shakes the lock off once the tile is in view; it shows locked until then.
    void PlayUnlockAnimation();

    const std::string& ScenarioName() const { return scenarioName; }
    bool IsLocked() const { return isLocked; }
    bool IsNew() const { return isNew; }
    bool ShouldShowStars() const { return shouldShowStars; }

private:
    /// Whether some tile's unlock sound is playing, so that tiles unlocking together play it once.
    struct UnlockSound {
        bool isPlayingUnlockSound = false;
    };
    static bool& IsPlayingUnlockSound();

    void OnCreated() override;
    void OnDestroyed() override;
    void OnLanguageChanged(const std::string& language);
    void SetScenarioDataAndBadge(bool animateBadge);
    Promise FadeOutUnlockSound(Ref<AudioSource> sound);
    Ref<Ripple> FindRipple();

    Ref<Image> image;
    std::shared_ptr<Scenario> scenario;
    Ref<CanvasGroup> lockOverlay;
    Ref<Animator> lockAnimator;
    Ref<SceneObject> certificationBadgeTemplate;
    Ref<RectTransform> certificationAnchor;
    Ref<StarsPanel> starsPanel;

    StringObservable scenarioName{this, "ScenarioName"};
    BoolObservable isLocked{this, "IsLocked"};
    BoolObservable isNew{this, "IsNew"};
    BoolObservable shouldShowStars{this, "ShouldShowStars"};

    Ref<SceneObject> certificationBadge;
    bool certifiedBadgeCreated = false;
    bool isUnlocking = false;
    Ref<Ripple> ripple;
    bool rippleLookedUp = false;
};

}  // namespace Praxim
