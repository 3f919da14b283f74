/*
 * Holds the tweens that play by themselves and advances them in the animation phase, by scaled or
 * unscaled time. Members of a sequence are left to it and leave the list after an update, as dead
 * tweens do.
 */
#include "engine/tween/TweenRunner.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/tween/Timeline.h"

namespace Praxim {

TweenRunner::TweenRunner(Engine& engine) {
    engine.On(FramePhase::Animation, {this, [this] { Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); }});
}

TweenRunner::~TweenRunner() {
    for (const auto& tween : std::exchange(tweens, {})) tween->Discard();
}

void TweenRunner::Add(std::shared_ptr<Timeline> tween) {
    tweens.push_back(std::move(tween));
}

void TweenRunner::Update(float scaledSeconds, float unscaledSeconds) {
    // A copy, as callbacks may add tweens; those first move in the next update.
    for (const auto& tween : std::vector(tweens)) {
        if (!tween->inSequence) tween->Advance(tween->unscaled ? unscaledSeconds : scaledSeconds);
    }
    std::erase_if(tweens, [](const auto& tween) { return tween->dead || tween->inSequence; });
}

std::vector<Tween> TweenRunner::OfTarget(const Trackable& target) const {
    std::vector<Tween> found;
    for (const auto& tween : tweens) {
        // A tween put into a sequence since the last update is still listed.
        if (tween->target == target.GetLifetime() && tween->IsActive() && !tween->inSequence) found.emplace_back(tween);
    }
    return found;
}

}  // namespace Praxim
