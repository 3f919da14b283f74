#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/MotionPose.h"
#include "engine/scene/SceneObject.h"

namespace Praxim {

/// Plays named clips on its object and the objects below it, one at a time, without a controller: a camera's glide, a
/// door's swing. A clip that does not loop stops on its last pose.
class MotionPlayer final : public Component {
public:
    static void Describe(TypeBuilder<MotionPlayer>& type);

    MotionPlayer();
    ~MotionPlayer() override;

    /// Takes the place of a clip of that name.
    void AddClip(std::shared_ptr<MotionClip> clip, std::string name);
    /// Null when it has none of that name.
    std::shared_ptr<MotionClip> GetClip(std::string_view name) const;
    int ClipCount() const { return static_cast<int>(clips.size()); }

    /// The clip that `Play()` plays and that may play when the component starts.
    const std::string& DefaultClip() const { return defaultClip; }
    void SetDefaultClip(std::string name) { defaultClip = std::move(name); }

    /// Starts the default clip from its beginning; false when there is none.
    bool Play();
    /// Starts a clip from its beginning; false, and a warning, when there is no clip of that name.
    bool Play(std::string_view name);
    /// Leaves the objects where they are.
    void Stop();
    bool IsPlaying() const { return !playing.empty(); }
    bool IsPlaying(std::string_view name) const { return playing == name; }

    /// Called once a frame.
    void Advance(float deltaTime);

private:
    void OnEnabled() override;
    void OnDisabled() override;

    std::map<std::string, std::shared_ptr<MotionClip>, std::less<>> clips;
    std::string defaultClip;
    bool playAutomatically = false;

    std::unique_ptr<MotionPose> pose;
    std::string playing;
    float seconds = 0;
    bool started = false;
};

}  // namespace Praxim
