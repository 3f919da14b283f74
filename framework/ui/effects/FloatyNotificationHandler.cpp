/*
 * Turns text notifications from the event bus into short-lived clones of a template. Arriving
 * notifications are only queued, and the update loop takes them from the front, one per cool-down.
 * Each clone is then filled with its text, laid out, placed and animated in that order, because
 * placing needs the final size and the movement starts from the final place. The animation
 * settings build the tweens, and the fade among them decides how long a clone lives.
 */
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
#include "engine/ui/text/Text.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/geometry/ScreenPositionUtility.h"

namespace Praxim {

namespace {

// Without a tween nothing would ever end the object, so it goes at once. OnKill also covers a
// tween that is cut short, where a completion callback would not run.
void DestroyAfter(const Tween& tween, SceneObject& object) {
    if (!tween) return object.Destroy();
    tween.OnKill({&object, [&object] { object.Destroy(); }});
}

}  // namespace

void FloatingTextAnimationSettings::FadeTweenSettings::Describe(TypeBuilder<FadeTweenSettings>& type) {
    type.Field("tweenSettings", &FadeTweenSettings::tweenSettings);
}

Tween FloatingTextAnimationSettings::FadeTweenSettings::Apply(Transform& transform) const {
    Ref<CanvasGroup> group = transform.Object().GetComponent<CanvasGroup>();
    // A group already on the template keeps its own settings. A new one lets input through and
    // ignores the alpha of groups above it.
    if (!group) {
        group = transform.Object().AddComponent<CanvasGroup>();
        group->SetBlocksRaycasts(false);
        group->SetIgnoreParentGroups(true);
    }
    // Fades from the present alpha to 0. Each of these settings passes the size of its change to
    // CalculateDuration, here 1 for the full alpha range.
    return tweenSettings.ApplyTo(Tweens::Fade(*group, 0, tweenSettings.CalculateDuration(1)));
}

void FloatingTextAnimationSettings::MovementTweenSettings::Describe(TypeBuilder<MovementTweenSettings>& type) {
    type.Field("verticalRange", &MovementTweenSettings::verticalRange)
        .Field("horizontalRange", &MovementTweenSettings::horizontalRange)
        .Field("tweenSettings", &MovementTweenSettings::tweenSettings);
}

Tween FloatingTextAnimationSettings::MovementTweenSettings::ApplyTo(SceneObject& target, bool invert) const {
    Random& random = Engine::Current().State<Random>();
    // The sideways part is random and the vertical part fixed. With a vertical range of 40 and a
    // roll of 30 the way is (30, 40, 0) and its length 50; inverted it is (30, -40, 0), with the
    // same length.
    const Vector3 way(random.Range(-horizontalRange, horizontalRange), invert ? -verticalRange : verticalRange, 0);
    // Relative, so the way is added to the place the text already has. The text must therefore be
    // placed before this runs.
    return tweenSettings.ApplyTo(
        Tweens::LocalMove(target.GetTransform(), way, tweenSettings.CalculateDuration(glm::length(way))).SetRelative());
}

void FloatingTextAnimationSettings::RotationTweenSettings::Describe(TypeBuilder<RotationTweenSettings>& type) {
    type.Field("rotationRange", &RotationTweenSettings::rotationRange)
        .Field("tweenSettings", &RotationTweenSettings::tweenSettings);
}

Tween FloatingTextAnimationSettings::RotationTweenSettings::Apply(Transform& transform) const {
    const float angle = Engine::Current().State<Random>().Range(-rotationRange, rotationRange);
    // The roll can be negative, but the distance given for the duration must not be: an angle of
    // -10 counts as 10.
    return tweenSettings.ApplyTo(
        Tweens::LocalRotate(transform, Vector3(0, 0, angle), tweenSettings.CalculateDuration(std::abs(angle))));
}

void FloatingTextAnimationSettings::PunchTweenSettings::Describe(TypeBuilder<PunchTweenSettings>& type) {
    type.Field("punchFactor", &PunchTweenSettings::punchFactor)
        .Field("punchVibrato", &PunchTweenSettings::punchVibrato)
        .Field("punchElasticity", &PunchTweenSettings::punchElasticity)
        .Field("tweenSettings", &PunchTweenSettings::tweenSettings);
}

Tween FloatingTextAnimationSettings::PunchTweenSettings::Apply(Transform& transform) const {
    // One factor serves all three axes, so the text keeps its proportions, and it is also the
    // distance for the duration.
    return tweenSettings.ApplyTo(Tweens::PunchScale(transform, Vector3(punchFactor),
                                                    tweenSettings.CalculateDuration(punchFactor),
                                                    {punchVibrato, punchElasticity}));
}

void FloatingTextAnimationSettings::Describe(TypeBuilder<FloatingTextAnimationSettings>& type) {
    using Self = FloatingTextAnimationSettings;
    type.Field("fade", &Self::fade)
        .Field("applyMovement", &Self::applyMovement)
        .Field("movement", &Self::movement)
        .Field("applyRotation", &Self::applyRotation)
        .Field("rotation", &Self::rotation)
        .Field("applyScalePunch", &Self::applyScalePunch)
        .Field("scalePunch", &Self::scalePunch);
}

void FloatingTextAnimationSettings::ApplyTo(SceneObject& target, bool invert) const {
    Transform& transform = target.GetTransform();
    // Only the fade is tied to the object's life. It has no switch of its own like the other
    // three, and a movement, turn or punch that lasts longer ends with the object.
    DestroyAfter(fade.Apply(transform), target);
    if (applyMovement) movement.ApplyTo(target, invert);
    if (applyRotation) rotation.Apply(transform);
    if (applyScalePunch) scalePunch.Apply(transform);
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
    // The default template may lie outside this object, so it is hidden separately from the
    // children. Clones are switched on when they are made.
    if (defaultPrototype) defaultPrototype->SetActive(false);
    for (const Ref<SceneObject>& child : Object().Children()) child->SetActive(false);
}

void FloatyNotificationHandler::HandleTextNotification(FloatyNotification& notification) {
    // Notifications that arrive while the handler is disabled are dropped, not kept for later.
    if (!Enabled()) return;
    if (Allow(debugLevel, DebugLevel::Verbose)) Logger::Info("Received Text Notification: " + notification.TextContent);
    // The text is spawned in a later update, after this call has returned, so the queue holds what
    // Share gives and not the bare reference.
    notificationQueue.push_back(EventBus::Share(notification));
}

void FloatyNotificationHandler::OnUpdate() {
    // Checked before the queue, so the next text can appear in the very update that ends the
    // cool-down. With a cool-down of 0.5, three texts queued at 10.0 appear at about 10.0, 10.5
    // and 11.0.
    if (isSpawning && Time::Now() >= coolDownEnd) isSpawning = false;
    if (!notificationQueue.empty() && !isSpawning) StartSpawning();
}

void FloatyNotificationHandler::StartSpawning() {
    isSpawning = true;
    coolDownEnd = Time::Now() + coolDown;
    // Taken off the queue before Spawn, so a notification whose spawning throws is not tried
    // again.
    const auto notification = std::move(notificationQueue.front());
    notificationQueue.pop_front();
    Spawn(*notification);
}

RectTransform& FloatyNotificationHandler::Container() {
    if (!container) container = &GetRectTransform();
    return *container;
}

// Makes the container fill its parent: with the anchors in opposite corners, a size delta of zero
// leaves no difference in size.
void FloatyNotificationHandler::ConfigureContainer(RectTransform* container) {
    if (!container) throw ArgumentNullException("container");
    container->SetPivot({0.5f, 0.5f});
    container->SetAnchoredPosition({});
    container->SetAnchorMin({});
    container->SetAnchorMax({1, 1});
    container->SetAnchoredPosition({});
    container->SetSizeDelta({});
}

// The search includes inactive texts, but at least one must be active in the hierarchy for the
// template to count. Spawn puts only a notification's own template to this test, since OnEnabled
// has switched the default one off.
bool FloatyNotificationHandler::IsTextPrototypeValid(const Ref<SceneObject>& prototypeCandidate) {
    if (!prototypeCandidate) return false;
    const auto texts = prototypeCandidate->GetComponentsInChildren<TextGraphic>(Inactive::Include);
    return std::ranges::any_of(texts, [](const Ref<TextGraphic>& text) { return text->Object().ActiveInHierarchy(); });
}

Ref<SceneObject> FloatyNotificationHandler::CreateTextObjectUsingPrototype(SceneObject& prototype,
                                                                           RectTransform& parent) {
    const Ref<SceneObject> clone = Instantiate(Ref<SceneObject>(&prototype), parent.Object());
    RectTransform& rect = clone->GetRectTransform();
    // Both anchors in one corner, so the clone keeps its own size and does not stretch with the
    // container.
    rect.SetAnchorMin({});
    rect.SetAnchorMax({});
    // The clone may come from a template that OnEnabled has switched off.
    clone->SetActive(true);
    return clone;
}

// Prefers a Text to a RichText wherever they lie below the object, and gives null if there is
// neither.
Ref<TextGraphic> FloatyNotificationHandler::GetTextSetter(SceneObject& textObject) {
    if (const auto text = textObject.GetComponentInChildren<Text>(Inactive::Include)) return text;
    return textObject.GetComponentInChildren<RichText>(Inactive::Include);
}

void FloatyNotificationHandler::SetTextContent(SceneObject& textObject, const std::string& text) {
    if (const auto setter = GetTextSetter(textObject)) return setter->SetText(text);
    // The clone is still shown and animated, with whatever the template contains.
    Logger::Error("Text object has no component capable of receiving text content", &textObject);
}

// May be null when the scene has no camera, which ApplyLocation handles.
Ref<Camera> FloatyNotificationHandler::GetCamera() {
    if (Ref<Camera> camera = Camera::Main()) return camera;
    return Scenes::FindComponent<Camera>();
}

void FloatyNotificationHandler::Spawn(const FloatyNotification& floatingNotificationEvent) {
    const FloatyNotification& notification = floatingNotificationEvent;
    if (Object().Parent() || container) ConfigureContainer(&Container());
    const Ref<SceneObject>& wanted = notification.PrototypeOverride();
    const Ref<SceneObject> clone =
        CreateTextObjectUsingPrototype(IsTextPrototypeValid(wanted) ? *wanted : *defaultPrototype, Container());
    RectTransform& rect = clone->GetRectTransform();
    SetTextContent(*clone, notification.TextContent);
    // Its size may follow its text, and decides how near to the edge it can be.
    Layout::RebuildNow();
    ApplyLocation(notification, rect);

    // A tween of its own replaces the whole default animation, including the sinking of a loss,
    // and its end destroys the clone.
    if (notification.TweenOverride()) return DestroyAfter(notification.TweenOverride()(rect), *clone);
    ApplyDefaultAnimation(notification, rect);
}

void FloatyNotificationHandler::ApplyLocation(const FloatyNotification& notification, RectTransform& rect) const {
    const EventLocation location = ResolveLocation(notification.Location);
    Vector2 at = location.Position();
    // Screen locations are already in pixels. Others are projected through the camera, or put in
    // the middle of the screen when there is none.
    if (location.Type() != EventLocation::LocationType::Screen) {
        const Ref<Camera> camera = GetCamera();
        at = camera ? Vector2(camera->WorldToScreenPoint(location.Position()))
                    : ScreenPositionUtility::ScreenPixelCenter();
    }
    rect.SetPosition({at, 0});
    EnsureTextIsOnScreen(rect);
}

void FloatyNotificationHandler::ApplyDefaultAnimation(const FloatyNotification& notification,
                                                      RectTransform& rect) const {
    // The cast gives null for a plain text, which therefore moves like a gain. Only a score below
    // zero inverts the movement.
    const auto* score = dynamic_cast<const FloatyScoreNotification*>(&notification);
    defaultAnimationSettings.ApplyTo(rect.Object(), score && score->Score < 0);
}

// The first source that has an answer wins: the notification's own location, the override, the
// default spawn position, then the centre. The spawn position is read as screen pixels and not
// projected.
EventLocation FloatyNotificationHandler::ResolveLocation(const std::optional<EventLocation>& location) const {
    if (location) return *location;
    if (const auto resolved = LocationResolverOverride()) return *resolved;
    return DefaultSpawnPosition ? EventLocation::Screen(Vector2(DefaultSpawnPosition->Position()))
                                : EventLocation::ScreenCenter();
}

void FloatyNotificationHandler::EnsureTextIsOnScreen(RectTransform& rect) const {
    const float scale = Canvas()->ScaleFactor();
    const Vector2 screen = ScreenPositionUtility::ScreenPixelCenter() * 2.0f;
    const Vector2 position = rect.Position();
    // The room needed on either side of the pivot, in pixels. A width of 100, a pivot of 0.5, a
    // padding of 10 and a scale of 2 give (50 + 10) * 2 = 120.
    const Vector2 before = (rect.Size() * rect.Pivot() + screenEdgePadding) * scale;
    const Vector2 after = (rect.Size() * (1.0f - rect.Pivot()) + screenEdgePadding) * scale;
    // On a screen 1000 wide, 120 on both sides keeps x between 120 and 880, so 950 becomes 880.
    // The upper limit is applied last and wins when the text is too large to fit, so the overhang
    // is at the low edge.
    rect.SetPosition({glm::min(glm::max(position, before), screen - after), 0});
}

}  // namespace Praxim
