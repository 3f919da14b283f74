#pragma once

#include <memory>
#include <string>

#include "engine/tween/Tween.h"
#include "framework/events/binding/Observable.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"

namespace Praxim {

class Animator;
class CanvasGroup;
class Scenario;
class ScenarioCategory;
class Sprite;
class StarsPanel;

using ScenarioEngineEvent = InterfacedEngineEventOf<std::shared_ptr<Scenario>>;
using ScenarioCategoryEngineEvent = InterfacedEngineEventOf<std::shared_ptr<ScenarioCategory>>;

/// What the two kinds of marker on the category map share: a place on the map picture, a lock that opens with a
/// shake and a sound, and a certificate badge that is stamped on. A marker first shows what the scenario cache
/// remembers, and `Draw` then moves it to the live state and remembers that.
class ScenarioMapMarker : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<ScenarioMapMarker>& type);

    bool IsLocked() const { return isLocked; }
    /// Animates to the live state, and writes it into the scenario cache.
    virtual void Draw() = 0;
    /// A locked marker ignores taps.
    virtual void OnClick() = 0;

protected:
    ScenarioMapMarker() = default;

    /// A marker names its scenario or category in the language chosen, also when it changes.
    void OnCreated() override;
    virtual void ShowName() = 0;

    /// Anchors the marker at a point of the picture, given as fractions from its top left.
    void Place(double x, double y);
    /// A new badge at the anchor.
    void CreateBadge();
    /// Stamps the badge on unless the cache remembers the certificate: large and invisible, then pressed into place.
    void AddCertificationBadge(bool wasCertified, bool withSound);
    /// Opens the lock, which shows until the fade is over.
    Routine PlayUnlockAnimation();
    /// Opens the lock now, or as soon as the marker shows, for a map that is drawn while another page is shown.
    void Unlock();
    void OnEnabled() override;

    Ref<SceneObject> certificationBadgeTemplate;
    Ref<RectTransform> certificationAnchor;
    Ref<CanvasGroup> lockOverlay;
    Ref<Animator> lockAnimator;
    Ref<SceneObject> certificationBadge;
    BoolObservable isLocked{this, "IsLocked"};

private:
    bool unlockWaiting = false;
};

/// A sub-category on the map: its name, the stars earned of those possible, how far it is done, and whether all of it
/// is. A tap on it descends into it.
class ScenarioMapCategory final : public ScenarioMapMarker {
public:
    static void Describe(TypeBuilder<ScenarioMapCategory>& type);

    void SetCategory(std::shared_ptr<ScenarioCategory> category);
    void FillFromCache();
    /// Makes another badge at each call.
    void CreateCertificationBadge() { CreateBadge(); }
    void Draw() override;
    void OnClick() override;

    const std::shared_ptr<ScenarioCategory>& Category() const { return category; }
    ScenarioCategoryEngineEvent& CategorySelected() { return categorySelected; }

    const std::string& NumCompleted() const { return numCompleted; }
    const std::string& CategoryName() const { return categoryName; }
    bool HasCompletedAllContent() const { return hasCompletedAllContent; }
    float PercentComplete() const { return percentComplete; }
    void SetPercentComplete(float value) { percentComplete.Set(value); }

private:
    int CountedStars() const { return countedStars; }
    /// Shows that many stars of those possible.
    void SetCountedStars(int stars);
    void ShowName() override;

    StringObservable numCompleted{this, "NumCompleted"};
    StringObservable categoryName{this, "CategoryName"};
    BoolObservable hasCompletedAllContent{this, "HasCompletedAllContent"};
    FloatObservable percentComplete{this, "PercentComplete"};
    std::shared_ptr<ScenarioCategory> category;
    ScenarioCategoryEngineEvent categorySelected;
    int countedStars = 0;
    int maxStars = 0;
    Tween counting;
    Tween filling;
};

/// A scenario on the map: its name, picture and stars. A tap on it opens its introduction.
class ScenarioMapScenario final : public ScenarioMapMarker {
public:
    static void Describe(TypeBuilder<ScenarioMapScenario>& type);

    void SetScenario(std::shared_ptr<Scenario> scenario);
    void FillFromCache();
    /// Makes the badge once.
    void CreateCertificationBadge();
    void Draw() override;
    void OnClick() override;

    const std::shared_ptr<Praxim::Scenario>& Scenario() const { return scenario; }
    ScenarioEngineEvent& ScenarioSelected() { return scenarioSelected; }

    const std::string& ScenarioName() const { return scenarioName; }
    const std::shared_ptr<Sprite>& Icon() const { return icon; }
    bool IsCertified() const { return isCertified; }

private:
    void OnUpdateIcon(std::shared_ptr<Sprite> sprite);
    void ShowName() override;

    Ref<StarsPanel> starsPanel;
    /// Where its picture shows, fitted to cover it: the picture is decoded no larger than that.
    Ref<RectTransform> picture;
    StringObservable scenarioName{this, "ScenarioName"};
    SpriteObservable icon{this, "Icon"};
    BoolObservable isCertified{this, "IsCertified"};
    bool certifiedBadgeCreated = false;
    std::shared_ptr<Praxim::Scenario> scenario;
    ScenarioEngineEvent scenarioSelected;
};

}  // namespace Praxim
