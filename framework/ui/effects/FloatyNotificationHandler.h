#pragma once

#include <deque>
#include <memory>
#include <optional>

#include "engine/scene/Component.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/text/TextGraphic.h"
#include "framework/foundation/log/DebugLevel.h"
#include "framework/foundation/tweening/TweenPreset.h"
#include "framework/ui/effects/FloatyNotification.h"

namespace Praxim {

/// How a floating text fades and, unless they are switched off, drifts, turns and pulses. Each part is timed and eased
/// by its own preset.
struct FloatingTextAnimationSettings {
    /// The target's canvas group goes to nothing over the preset's duration.
    struct FadeTweenSettings {
        static void Describe(TypeBuilder<FadeTweenSettings>& type);
        Tween Apply(Transform& transform) const;
        TweenPreset tweenSettings;
    };
    /// Up by `verticalRange` (down when inverted), sideways by a whole number within `horizontalRange`.
    struct MovementTweenSettings {
        static void Describe(TypeBuilder<MovementTweenSettings>& type);
        Tween ApplyTo(SceneObject& target, bool invert) const;
        float verticalRange = 200;
        int horizontalRange = 50;
        TweenPreset tweenSettings;
    };
    /// To an angle within `rotationRange` degrees either way.
    struct RotationTweenSettings {
        static void Describe(TypeBuilder<RotationTweenSettings>& type);
        Tween Apply(Transform& transform) const;
        float rotationRange = 30;
        TweenPreset tweenSettings;
    };
    struct PunchTweenSettings {
        static void Describe(TypeBuilder<PunchTweenSettings>& type);
        Tween Apply(Transform& transform) const;
        float punchFactor = 0.5f;
        int punchVibrato = 2;
        float punchElasticity = 1.5f;
        TweenPreset tweenSettings;
    };

    static void Describe(TypeBuilder<FloatingTextAnimationSettings>& type);

    /// The target is destroyed when it has faded. Inverted, it sinks.
    void ApplyTo(SceneObject& target, bool invert) const;

    FadeTweenSettings fade;
    bool applyMovement = true;
    MovementTweenSettings movement;
    bool applyRotation = true;
    RotationTweenSettings rotation;
    bool applyScalePunch = true;
    PunchTweenSettings scalePunch;
};

/// Shows the `FloatyNotification`s on the bus, one for each cool-down. Those that come while its object is inactive
/// wait. The template effects/FloatingTexts is one.
class FloatyNotificationHandler final : public Component {
public:
    static void Describe(TypeBuilder<FloatyNotificationHandler>& type);

    // For a notification without a location: the first of these that gives one, or else the middle of the screen.
    Delegate<std::optional<EventLocation>()> LocationResolverOverride;
    Ref<RectTransform> DefaultSpawnPosition;

private:
    void OnEnabled() override;
    void OnUpdate() override;

    void HandleTextNotification(FloatyNotification& notification);
    /// Shows the first one waiting, and holds the next back for the cool-down.
    void StartSpawning();
    void Spawn(const FloatyNotification& floatingNotificationEvent);
    EventLocation ResolveLocation(const std::optional<EventLocation>& location) const;
    /// Where the location is when the text appears; one that follows an object is not followed.
    void ApplyLocation(const FloatyNotification& notification, RectTransform& rect) const;
    void EnsureTextIsOnScreen(RectTransform& rect) const;
    static void SetTextContent(SceneObject& textObject, const std::string& text);
    /// A plain text under it, inactive ones too, or else a rich one.
    static Ref<TextGraphic> GetTextSetter(SceneObject& textObject);
    void ApplyDefaultAnimation(const FloatyNotification& notification, RectTransform& rect) const;
    /// It covers its parent. A missing one is refused.
    static void ConfigureContainer(RectTransform* container);
    /// It has a text on an active object.
    static bool IsTextPrototypeValid(const Ref<SceneObject>& prototypeCandidate);
    static Ref<SceneObject> CreateTextObjectUsingPrototype(SceneObject& prototype, RectTransform& parent);
    /// The main one, or else any.
    static Ref<Camera> GetCamera();
    RectTransform& Container();
    Ref<Praxim::Canvas> Canvas() const { return GetComponentInParent<Praxim::Canvas>(); }

    DebugLevel debugLevel = DebugLevel::Info;
    Ref<SceneObject> defaultPrototype;
    float screenEdgePadding = 15;
    float coolDown = 0.2f;
    FloatingTextAnimationSettings defaultAnimationSettings;

    Ref<RectTransform> container;
    /// Until the cool-down after a spawn is over.
    bool isSpawning = false;
    std::deque<std::shared_ptr<FloatyNotification>> notificationQueue;
    double coolDownEnd = 0;
};

}  // namespace Praxim
