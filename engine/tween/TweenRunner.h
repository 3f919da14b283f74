#pragma once

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace Praxim {

class Engine;

/// Owns a run's tweens and advances them once a frame, oldest first. A state of the engine.
class TweenRunner : public Trackable {
public:
    explicit TweenRunner(Engine& engine);
    ~TweenRunner();

    void Add(std::shared_ptr<Timeline> tween);
    /// Tweens made meanwhile wait for the next update.
    void Update(float scaledSeconds, float unscaledSeconds);

    /// Those that are alive and not part of a sequence.
    std::vector<Tween> OfTarget(const Trackable& target) const;

private:
    std::vector<std::shared_ptr<Timeline>> tweens;
};

}  // namespace Praxim
