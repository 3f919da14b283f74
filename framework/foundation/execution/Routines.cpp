#include "framework/foundation/execution/Routines.h"

#include <cstdlib>

#include "engine/scene/Time.h"

namespace Praxim {

Routine Routines::WaitSecondsThen(float seconds, Action action) {
    co_await WaitForSeconds(seconds);
    action();
}

Routine Routines::WaitUntilThen(Condition condition, Action action) {
    co_await WaitUntil([&] { return !condition || condition(); });
    if (condition) action();
}

Routine Routines::WaitForEndOfFrameThen(Action action) {
    co_await WaitForEndOfFrame();
    action();
}

Routine Routines::ExecuteOnFrameIndex(Action action, int64_t frameIndex) {
    while (Time::FrameCount() < frameIndex) co_await NextFrame();
    action();
}

RoutineHandle BehaviourExtensions::WaitSecondsThenInvoke(Component& behaviour, float delaySeconds, Action action) {
    return behaviour.StartRoutine(Routines::WaitSecondsThen(delaySeconds, std::move(action)));
}

RoutineHandle BehaviourExtensions::ExecuteOnEndOfFrame(Component& behaviour, Action action) {
    return behaviour.StartRoutine(Routines::WaitForEndOfFrameThen(std::move(action)));
}

RoutineHandle BehaviourExtensions::ExecuteAfterFrames(Component& behaviour, Action action, int frameFuture) {
    const int64_t frameIndex = Time::FrameCount() + std::abs(int64_t{frameFuture});
    return behaviour.StartRoutine(Routines::ExecuteOnFrameIndex(std::move(action), frameIndex));
}

}  // namespace Praxim
