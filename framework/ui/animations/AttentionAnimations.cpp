/*
 * Animates objects to catch the eye: a swelling font, a rocking or steadily turning object, and a
 * blinking panel. The swelling, the rocking and the blinking each keep their tween in a field and
 * kill it before starting another, so that two runs do not drive the same value at once. The
 * steady rotation has no tween and advances on each update. The blinking starts itself from the
 * panel's events, while the swelling and the rocking wait for a call.
 */
#include "framework/ui/animations/AttentionAnimations.h"

#include <algorithm>

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/text/TextGraphic.h"
#include "framework/ui/panels/ISupervisedPanel.h"

namespace Praxim {

void BulgeTextEffect::Describe(TypeBuilder<BulgeTextEffect>& type) {
    type.Base<Component>()
        .Field("bulgeAmount", &BulgeTextEffect::bulgeAmount)
        .Field("duration", &BulgeTextEffect::duration)
        .Method("OnChanged", &BulgeTextEffect::OnChanged);
}

void BulgeTextEffect::OnChanged() {
    const auto text = GetComponent<TextGraphic>();
    // Not read at creation, since the style sheet sets the size later.
    if (!bulge) startSize = text->FontSize();
    // While `bulge` tests true the stored size is kept, so a restart halfway does not take a
    // swollen font as its base. From 20 with the default amount of 8, the font goes to 28 and back
    // in 0.6 seconds.
    bulge.Kill();
    Tweens::Kill(*text);
    bulge = Tweens::FromTo(text, &TextGraphic::SetFontSize, startSize, startSize + bulgeAmount, duration)
                .SetLoops(2, LoopType::Yoyo)
                .SetSnapping();
}

void RockingAnimation::Describe(TypeBuilder<RockingAnimation>& type) {
    type.Base<Component>()
        .Field("periodDuration", &RockingAnimation::periodDuration)
        .Field("angleDelta", &RockingAnimation::angleDelta)
        .Field("rockingTimes", &RockingAnimation::rockingTimes)
        .Field("easingType", &RockingAnimation::easingType)
        .Field("debug", &RockingAnimation::debug)
        .Method("Play", &RockingAnimation::Play);
}

void RockingAnimation::Play() {
    rocking.Kill();
    // Half a swing out, full swings between the two sides, then half a swing back to 0. With the
    // defaults this is 0.005 s to 15 degrees, four legs of 0.01 s and 0.005 s back, 0.05 s in all,
    // which is `rockingTimes` periods. At least one full leg is played, even when `rockingTimes`
    // is 1 or less.
    rocking = Tweens::NewSequence(this)
                  .Append(TurnTo(angleDelta, periodDuration / 2))
                  .Append(TurnTo(-angleDelta, periodDuration).SetLoops(std::max(rockingTimes - 1, 1), LoopType::Yoyo))
                  .Append(TurnTo(0, periodDuration / 2));
    if (!debug) return;
    Logger::Info("Starting Rocking Animation");
    rocking.OnComplete([] { Logger::Info("Rocking Animation Complete"); });
}

Tween RockingAnimation::TurnTo(float degrees, float duration) {
    // Signed, or coming back from the right would be nearly a whole turn.
    const auto angle = [this] { return std::remainder(GetTransform().EulerAngles().z, 360.0f); };
    // Sets the other two angles to 0, so any tilt about x or y is lost once the rocking starts.
    const auto setAngle = [this](float z) { GetTransform().SetEulerAngles({0, 0, z}); };
    return Tweens::To(this, angle, setAngle, degrees, duration).SetEase(easingType);
}

void ConstantRotation::Describe(TypeBuilder<ConstantRotation>& type) {
    type.Base<Component>()
        .Field("rotationAxis", &ConstantRotation::rotationAxis)
        .Field("degreesPerSecond", &ConstantRotation::DegreesPerSecond);
}

void ConstantRotation::OnUpdate() {
    const float degrees = DegreesPerSecond * Time::DeltaTime();
    // A zero axis has no direction, and normalizing it would put NaN into the rotation.
    if (degrees == 0 || rotationAxis == Vector3()) return;
    const Quaternion turn = glm::angleAxis(glm::radians(degrees), glm::normalize(rotationAxis));
    // Multiplying on the right turns about the object's own axis. The result is normalized so that
    // rounding errors do not build up over many frames.
    GetTransform().SetLocalRotation(glm::normalize(GetTransform().LocalRotation() * turn));
}

void PresentationBlink::Describe(TypeBuilder<PresentationBlink>& type) {
    type.Base<Component>()
        .Field("alphaAmount", &PresentationBlink::alphaAmount)
        .Field("loops", &PresentationBlink::loops)
        .Field("totalTime", &PresentationBlink::totalTime);
}

void PresentationBlink::OnCreated() {
    // Needs a supervised panel on the same object, since the result is used without a check.
    PanelTransitionEvents& events = GetComponent<ISupervisedPanel>()->Events();
    events.OnShowComplete.AddListener({this, &PresentationBlink::Blink});
    events.OnHideStart.AddListener({this, [this] { blinking.Kill(true); }});
}

void PresentationBlink::Blink() {
    // Also keeps the division by `legs` below from dividing by zero.
    if (loops <= 0) return;
    blinking.Kill(true);
    // Each blink is one leg out and one back, so the count is even and the alpha ends where it
    // began. The default 3 loops give 6 legs of about 0.067 s.
    const int legs = 2 * loops;
    blinking = Tweens::Fade(GetComponent<ISupervisedPanel>()->GetCanvasGroup(), alphaAmount,
                            totalTime / static_cast<float>(legs))
                   .SetLoops(legs, LoopType::Yoyo);
}

}  // namespace Praxim
