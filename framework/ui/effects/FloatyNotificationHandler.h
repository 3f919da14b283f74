#pragma once

#include <deque>
#include <memory>
#include <optional>

#include "engine/scene/Component.h"
#include "framework/foundation/log/DebugLevel.h"
#include "framework/foundation/tweening/TweenPreset.h"
#include "framework/ui/effects/FloatyNotification.h"

namespace Praxim {

/// How a floating text fades and, unless they are switched off, drifts, turns and pulses.
struct FloatingTextAnimationSettings {
    static void Describe(TypeBuilder<FloatingTextAnimationSettings>& type);

    /// The target is destroyed when it has faded. Inverted, it sinks.
    void ApplyTo(SceneObject& target, bool invert) const;

    TweenPreset fade;

    bool applyMovement = true;
    TweenPreset movement;
    float verticalRange = 200;
    int horizontalRange = 50;

    bool applyRotation = true;
    TweenPreset rotation;
    float rotationRange = 30;

    bool applyScalePunch = true;
    TweenPreset scalePunch;
    float punchFactor = 0.5f;
    int punchVibrato = 2;
    float punchElasticity = 1.5f;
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
    void Spawn(const FloatyNotification& notification);
    EventLocation ResolveLocation(const std::optional<EventLocation>& location) const;
    void EnsureTextIsOnScreen(RectTransform& rect) const;

    DebugLevel debugLevel = DebugLevel::Info;
    Ref<SceneObject> defaultPrototype;
    float screenEdgePadding = 15;
    float coolDown = 0.2f;
    FloatingTextAnimationSettings defaultAnimationSettings;

    std::deque<std::shared_ptr<FloatyNotification>> notificationQueue;
    double nextSpawnTime = 0;
};

}  // namespace Praxim
