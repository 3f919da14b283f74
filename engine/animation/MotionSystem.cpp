/*
 * Keeps the enabled animators and players in two lists and visits them in each animation phase,
 * the animators before the players. Items may come and go during a visit: Drop leaves an empty
 * entry in place, and Walk erases such entries once it is through.
 */
#include "engine/animation/MotionSystem.h"

#include <algorithm>

#include "engine/animation/MotionAnimator.h"
#include "engine/animation/MotionPlayer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"

namespace Praxim {
namespace {

template <class T>
void Drop(std::vector<Ref<T>>& list, T& item) {
    // Only cleared, so that a removal during the frame's walk moves nothing under it.
    const auto found = std::ranges::find(list, &item);
    if (found != list.end()) *found = nullptr;
}

template <class T>
void Walk(std::vector<Ref<T>>& list, FunctionRef<void(T&)> visit) {
    // Goes by index and checks the current size, since a visit may add items and so reallocate the
    // list; those are still reached in the same walk.
    for (size_t index = 0; index < list.size(); ++index) {
        if (T* item = list[index].Get()) visit(*item);
    }
    std::erase_if(list, [](const Ref<T>& item) { return !item; });
}

}  // namespace

MotionSystem::MotionSystem(Engine& engine) {
    engine.On(FramePhase::Animation, {this, &MotionSystem::Update});
}

void MotionSystem::Add(MotionAnimator& animator) {
    animators.emplace_back(animator);
}

void MotionSystem::Remove(MotionAnimator& animator) {
    Drop(animators, animator);
}

void MotionSystem::Add(MotionPlayer& player) {
    players.emplace_back(player);
}

void MotionSystem::Remove(MotionPlayer& player) {
    Drop(players, player);
}

void MotionSystem::Update() {
    Walk<MotionAnimator>(animators, [](MotionAnimator& animator) {
        // Only animators can choose unscaled time; players always get Time::DeltaTime.
        const float seconds =
            animator.UpdateMode() == MotionUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        Guarded([&] { animator.Evaluate(seconds); }, &animator);
    });
    Walk<MotionPlayer>(players,
                       [](MotionPlayer& player) { Guarded([&] { player.Advance(Time::DeltaTime()); }, &player); });
}

}  // namespace Praxim
