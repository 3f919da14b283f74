#include "framework/ui/effects/FloatyNotificationHandler.h"

#include <cmath>
#include <utility>

#include "engine/core/Random.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/text/TextGraphic.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/geometry/ScreenPositionUtility.h"

namespace Praxim {

namespace {

void DestroyAfter(const Tween& tween, SceneObject& object) {
    if (!tween) return object.Destroy();
    tween.OnKill({&object, [&object] { object.Destroy(); }});
}

Vector2 ScreenPointOf(const EventLocation& location) {
    if (location.Type() == EventLocation::LocationType::Screen) return location.Position();
    Ref<Camera> camera = Camera::Main();
    if (!camera) camera = Scenes::FindComponent<Camera>();
    return camera ? Vector2(camera->WorldToScreenPoint(location.Position()))
                  : ScreenPositionUtility::ScreenPixelCenter();
}

}  // namespace

void FloatingTextAnimationSettings::Describe(TypeBuilder<FloatingTextAnimationSettings>& type) {
    using Self = FloatingTextAnimationSettings;
    type.Field("fade", &Self::fade)
        .Field("applyMovement", &Self::applyMovement)
        .Field("movement", &Self::movement)
        .Field("verticalRange", &Self::verticalRange)
        .Field("horizontalRange", &Self::horizontalRange)
        .Field("applyRotation", &Self::applyRotation)
        .Field("rotation", &Self::rotation)
        .Field("rotationRange", &Self::rotationRange)
        .Field("applyScalePunch", &Self::applyScalePunch)
        .Field("scalePunch", &Self::scalePunch)
        .Field("punchFactor", &Self::punchFactor)
        .Field("punchVibrato", &Self::punchVibrato)
        .Field("punchElasticity", &Self::punchElasticity);
}

void FloatingTextAnimationSettings::ApplyTo(SceneObject& target, bool invert) const {
    Ref<CanvasGroup> group = target.GetComponent<CanvasGroup>();
    if (!group) {
        group = target.AddComponent<CanvasGroup>();
        group->SetBlocksRaycasts(false);
        group->SetIgnoreParentGroups(true);
    }
    DestroyAfter(fade.ApplyTo(Tweens::Fade(*group, 0, fade.CalculateDuration(1))), target);

    Random& random = Engine::Current().State<Random>();
    Transform& transform = target.GetTransform();
    if (applyMovement) {
        const Vector3 way(random.Range(-horizontalRange, horizontalRange), invert ? -verticalRange : verticalRange, 0);
        movement.ApplyTo(Tweens::LocalMove(transform, way, movement.CalculateDuration(glm::length(way))).SetRelative());
    }
    if (applyRotation) {
        const float angle = random.Range(-rotationRange, rotationRange);
        rotation.ApplyTo(
            Tweens::LocalRotate(transform, Vector3(0, 0, angle), rotation.CalculateDuration(std::abs(angle))));
    }
    if (applyScalePunch) {
        scalePunch.ApplyTo(Tweens::PunchScale(transform, Vector3(punchFactor),
                                              scalePunch.CalculateDuration(punchFactor),
                                              {punchVibrato, punchElasticity}));
    }
}

void FloatyNotificationHandler::Describe(TypeBuilder<FloatyNotificationHandler>& type) {
    using Self = FloatyNotificationHandler;
    type.Base<Component>()
        .Field("debugLevel", &Self::debugLevel)
        .Field("defaultPrototype", &Self::defaultPrototype)
        .Field("defaultSpawnPosition", &Self::DefaultSpawnPosition)
        .Field("screenEdgePadding", &Self::screenEdgePadding)
        .Field("coolDown", &Self::coolDown)
        .Field("defaultAnimationSettings", &Self::defaultAnimationSettings);
}

void FloatyNotificationHandler::OnEnabled() {
    EventBus::Subscribe(this, &FloatyNotificationHandler::HandleTextNotification);
    if (defaultPrototype) defaultPrototype->SetActive(false);
    for (const Ref<SceneObject>& child : Object().Children()) child->SetActive(false);
}

void FloatyNotificationHandler::HandleTextNotification(FloatyNotification& notification) {
    if (!Enabled()) return;
    if (Allow(debugLevel, DebugLevel::Verbose)) Logger::Info("Received Text Notification: " + notification.TextContent);
    notificationQueue.push_back(EventBus::Share(notification));
}

void FloatyNotificationHandler::OnUpdate() {
    if (notificationQueue.empty() || Time::Now() < nextSpawnTime) return;
    nextSpawnTime = Time::Now() + coolDown;
    const auto notification = std::move(notificationQueue.front());
    notificationQueue.pop_front();
    Spawn(*notification);
}

void FloatyNotificationHandler::Spawn(const FloatyNotification& notification) {
    if (Object().Parent()) GetRectTransform().SetPlacement(RectPlacement::Stretched());

    const Ref<SceneObject>& wanted = notification.PrototypeOverride();
    const bool isValid = wanted && wanted->GetComponentInChildren<TextGraphic>(Inactive::Include);
    const Ref<SceneObject> clone = Instantiate(isValid ? wanted : defaultPrototype, Object());
    RectTransform& rect = clone->GetRectTransform();
    rect.SetAnchorMin({});
    rect.SetAnchorMax({});
    clone->SetActive(true);

    if (const auto text = clone->GetComponentInChildren<TextGraphic>(Inactive::Include)) {
        text->SetText(notification.TextContent);
    } else {
        Logger::Error("Text object has no component capable of receiving text content", this);
    }
    // Its size may follow its text, and decides how near to the edge it can be.
    Layout::RebuildNow();
    rect.SetPosition({ScreenPointOf(ResolveLocation(notification.Location)), 0});
    EnsureTextIsOnScreen(rect);

    if (notification.TweenOverride()) return DestroyAfter(notification.TweenOverride()(rect), *clone);
    const auto* score = dynamic_cast<const FloatyScoreNotification*>(&notification);
    defaultAnimationSettings.ApplyTo(*clone, score && score->Score < 0);
}

EventLocation FloatyNotificationHandler::ResolveLocation(const std::optional<EventLocation>& location) const {
    if (location) return *location;
    if (const auto resolved = LocationResolverOverride()) return *resolved;
    return DefaultSpawnPosition ? EventLocation::Screen(Vector2(DefaultSpawnPosition->Position()))
                                : EventLocation::ScreenCenter();
}

void FloatyNotificationHandler::EnsureTextIsOnScreen(RectTransform& rect) const {
    const float scale = GetComponentInParent<Canvas>()->ScaleFactor();
    const Vector2 screen = ScreenPositionUtility::ScreenPixelCenter() * 2.0f;
    const Vector2 position = rect.Position();
    const Vector2 before = (rect.Size() * rect.Pivot() + screenEdgePadding) * scale;
    const Vector2 after = (rect.Size() * (1.0f - rect.Pivot()) + screenEdgePadding) * scale;
    rect.SetPosition({glm::min(glm::max(position, before), screen - after), 0});
}

}  // namespace Praxim
