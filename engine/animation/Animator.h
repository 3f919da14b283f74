#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace Praxim {

/// Plays one of its key-frame clips at a time, on its object and others. Disabling it holds the pose.
class Animator final : public Component {
public:
    static void Describe(TypeBuilder<Animator>& type);

    /// Starts the clip of that name at the next update. A clip that it interrupts is put back to its first pose.
    /// An unknown name is logged as a warning.
    void SetTrigger(std::string_view name);

    /// Empty when none is playing.
    std::string CurrentClip() const { return playing ? playing->Name : std::string(); }

private:
    void OnCreated() override;
    void OnUpdate() override;
    void Advance(float deltaTime);

    std::vector<AnimationClip> clips;
    /// The clip that plays from the start, if any.
    std::string initial;

    // Into `clips`, which does not change once loaded.
    AnimationClip* triggered = nullptr;
    AnimationClip* playing = nullptr;
    float seconds = 0;
};

}  // namespace Praxim
