/*
 * Builds timelines for value, punch, shake and sequence tweens, hands them to the current engine's
 * `TweenRunner`, and wraps them in handles. Punch and shake first work out a list of turning
 * points, which `SwingTimeline` then plays. The lookups by target at the end go through the same
 * runner, so a tween that is part of a sequence is not found by them.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "engine/tween/SequenceTimeline.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/ValueTimeline.h"

namespace Praxim::Tweens {
namespace {

template <class Kind, class... Args>
std::shared_ptr<Timeline> Launch(Args&&... args) {
    const auto tween = std::make_shared<Kind>(std::forward<Args>(args)...);
    Engine::Current().State<TweenRunner>().Add(tween);
    return tween;
}

/// The turning points of a swinging motion, from `offset(index, strength)` with a strength that falls from 1.
std::vector<Vector3> Swings(int vibrato, float duration, FunctionRef<Vector3(int, float)> offset) {
    // At 10 swings a second, half a second makes 5 swings and 4 turning points of strength 1, 0.8,
    // 0.6 and 0.4. The last swing leads back to rest, which `SwingTimeline` adds itself.
    const int swings = std::clamp(RoundToInt(std::floor(vibrato * duration)), 2, 1000);
    std::vector<Vector3> offsets;
    for (int i = 0; i < swings - 1; ++i) offsets.push_back(offset(i, 1 - static_cast<float>(i) / swings));
    return offsets;
}

}  // namespace

Tween Erased::To(Getter getter, Setter setter, const TweenValue& end, float duration, Path path) {
    return Tween(Launch<ValueTimeline>(std::move(getter), std::move(setter), end, duration, std::move(path)));
}

Tween Erased::Punch(Getter getter, Setter setter, Vector3 punch, float duration, PunchSettings settings) {
    auto offsets = Swings(settings.Vibrato, duration, [&](int swing, float strength) {
        // Even swings go out along the punch, odd ones to the other side. An elasticity of 0
        // brings the odd ones back just to the start.
        return punch * strength * (swing % 2 == 0 ? 1 : -Clamp01(settings.Elasticity));
    });
    return Tween(Launch<SwingTimeline>(std::move(getter), std::move(setter), std::move(offsets), duration));
}

Tween Erased::Shake(Getter getter, Setter setter, Vector3 strength, float duration, ShakeSettings settings) {
    auto& random = Engine::Current().State<Random>();
    // The least share of the strength that an axis gets: a randomness of 90 draws from 0.5 to 1,
    // and 0 gives full strength.
    const auto share = [&] { return random.Range(1 - Clamp01(settings.Randomness / 180), 1.0f); };
    Vector3 side = glm::sign(random.OnUnitSphere());
    auto offsets = Swings(settings.Vibrato, duration, [&](int, float fade) {
        // Flipping the signs sends successive swings to opposite sides, however the shares fall.
        side = -side;
        return strength * side * Vector3{share(), share(), share()} * (settings.FadeOut ? fade : 1);
    });
    return Tween(Launch<SwingTimeline>(std::move(getter), std::move(setter), std::move(offsets), duration));
}

Sequence Erased::NewSequence(Detail::Owner owner) {
    return Sequence(Launch<SequenceTimeline>(std::move(owner)));
}

std::vector<Tween> OfTarget(const Trackable& target) {
    return Engine::Current().State<TweenRunner>().OfTarget(target);
}

bool IsTweening(const Trackable& target) {
    return !OfTarget(target).empty();
}

void Complete(const Trackable& target) {
    // The list is a separate copy, so callbacks that add or end tweens do not disturb the loop.
    for (const Tween& tween : OfTarget(target)) tween.Complete();
}

void Kill(const Trackable& target, bool complete) {
    for (const Tween& tween : OfTarget(target)) tween.Kill(complete);
}

}  // namespace Praxim::Tweens
