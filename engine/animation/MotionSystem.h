#pragma once

#include <vector>

#include "engine/scene/SceneObject.h"

namespace Praxim {

class Engine;
class MotionAnimator;
class MotionPlayer;

/// Evaluates the enabled animators and clip players once a frame, in the animation step after the tweens. A state of
/// the engine.
class MotionSystem : public Trackable {
public:
    explicit MotionSystem(Engine& engine);

    void Add(MotionAnimator& animator);
    void Remove(MotionAnimator& animator);
    void Add(MotionPlayer& player);
    void Remove(MotionPlayer& player);

    void Update();

private:
    std::vector<Ref<MotionAnimator>> animators;
    std::vector<Ref<MotionPlayer>> players;
};

}  // namespace Praxim
