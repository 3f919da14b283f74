#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/tween/Tween.h"
#include "framework/events/bus/Notification.h"
#include "framework/events/relays/EventLocation.h"

namespace Praxim {

class SceneObject;
class ScoreEventMessage;

/// Animates a floating text, which is destroyed when the returned tween ends.
using RectTransformTweenApplier = Delegate<Tween(RectTransform&)>;

/// What a floating text may bring in place of the handler's own animation and template.
class IFloatyNotificationOverride {
public:
    virtual const RectTransformTweenApplier& TweenOverride() const = 0;
    virtual const Ref<SceneObject>& PrototypeOverride() const = 0;

protected:
    ~IFloatyNotificationOverride() = default;
};

/// Asks for a short text that pops up where something happened, and drifts away.
class FloatyNotification : public UserNotification, public IFloatyNotificationOverride {
public:
    explicit FloatyNotification(std::string textContent, std::optional<EventLocation> location = {},
                                Ref<SceneObject> prototypeOverride = nullptr,
                                RectTransformTweenApplier tweenOverride = nullptr);

    FloatyNotification& UsingPrototype(Ref<SceneObject> prototype);
    FloatyNotification& UsingTween(RectTransformTweenApplier tweenApplier);
    const Ref<SceneObject>& PrototypeOverride() const final { return prototypeOverride; }
    const RectTransformTweenApplier& TweenOverride() const final { return tweenOverride; }

    std::string ToString() const override { return TextContent; }

    /// None is the handler's default place.
    std::optional<EventLocation> Location;

private:
    Ref<SceneObject> prototypeOverride;
    RectTransformTweenApplier tweenOverride;
};

/// A text with a signed score, in the theme's positive or negative colour. A loss sinks.
class FloatyScoreNotification : public FloatyNotification {
public:
    explicit FloatyScoreNotification(const ScoreEventMessage& message);
    FloatyScoreNotification(std::string_view text, int value, std::optional<EventLocation> location = {},
                            std::optional<Color> color = {});

    int Score;
};

}  // namespace Praxim
