/*
 * Reads the current world's clock afresh on each call and keeps no state of its own. The scaled
 * readings switch to the fixed step's values while one runs; the unscaled ones do not.
 */
#include "engine/scene/Time.h"

#include "engine/scene/Engine.h"
#include "engine/scene/World.h"

namespace Praxim {

int64_t Time::FrameCount() {
    return World::Current().clock.frame;
}

float Time::DeltaTime() {
    const Clock& clock = World::Current().clock;
    return clock.inFixedStep ? FixedDeltaTime : clock.delta;
}

float Time::UnscaledDeltaTime() {
    return World::Current().clock.unscaledDelta;
}

double Time::SinceSceneLoad() {
    return World::Current().clock.sinceSceneLoad;
}

double Time::Now() {
    const Clock& clock = World::Current().clock;
    // However many frames the steps fall in, each sees its own time.
    return clock.inFixedStep ? static_cast<double>(clock.fixedSteps) * FixedDeltaTime : clock.now;
}

double Time::UnscaledNow() {
    return World::Current().clock.unscaledNow;
}

float Time::Scale() {
    return World::Current().clock.scale;
}

void Time::SetScale(float scale) {
    // The next frame is the first to use it, since this frame's delta is already worked out. At 0,
    // scaled time stands still while unscaled time goes on.
    World::Current().clock.scale = std::clamp(scale, 0.0f, 100.0f);
}

std::chrono::system_clock::time_point Time::UtcNow() {
    using namespace std::chrono;
    if (!Engine::Current().Options().fakeClock) return system_clock::now();
    const Clock& clock = World::Current().clock;
    return clock.startedAt + duration_cast<system_clock::duration>(duration<double>(clock.unscaledNow));
}

}  // namespace Praxim
