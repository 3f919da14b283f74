/*
 * Keeps the playing clip's name and time and turns them into a pose each frame. Play sets both and
 * poses the objects at once, the motion system's calls to Advance move the time on while the
 * component is enabled, and Stop clears both without touching the objects. An empty `playing` is
 * what marks it as stopped.
 */
#include "engine/animation/MotionPlayer.h"

#include <fmt/format.h>

#include "engine/animation/MotionSystem.h"
#include "engine/core/Logger.h"
#include "engine/scene/Engine.h"

namespace Praxim {

void MotionPlayer::Describe(TypeBuilder<MotionPlayer>& type) {
    type.Base<Component>()
        .Field("clips", &MotionPlayer::clips)
        .Field("defaultClip", &MotionPlayer::defaultClip)
        .Field("playAutomatically", &MotionPlayer::playAutomatically)
        .Method("Play", static_cast<bool (MotionPlayer::*)(std::string_view)>(&MotionPlayer::Play))
        .Method("Stop", &MotionPlayer::Stop);
}

MotionPlayer::MotionPlayer() = default;
MotionPlayer::~MotionPlayer() = default;

void MotionPlayer::AddClip(std::shared_ptr<MotionClip> clip, std::string name) {
    // Must come before `name` is moved from, and keeps the new clip from being taken up at the old
    // one's time.
    if (name == playing) Stop();
    clips[std::move(name)] = std::move(clip);
}

std::shared_ptr<MotionClip> MotionPlayer::GetClip(std::string_view name) const {
    const auto found = clips.find(name);
    return found == clips.end() ? nullptr : found->second;
}

bool MotionPlayer::Play() {
    return !defaultClip.empty() && Play(defaultClip);
}

bool MotionPlayer::Play(std::string_view name) {
    if (!GetClip(name)) {
        Logger::Warning(fmt::format("The clip player of '{}' has no clip named '{}'", Object().Name(), name), this);
        return false;
    }
    playing = name;
    seconds = 0;
    Advance(0);
    return true;
}

void MotionPlayer::Stop() {
    playing.clear();
    seconds = 0;
}

void MotionPlayer::OnEnabled() {
    Engine::Current().State<MotionSystem>().Add(*this);
    // Plays by itself on the first enabling only. A later one goes on from the kept clip and time,
    // since disabling clears neither.
    if (!std::exchange(started, true) && playAutomatically) Play();
}

void MotionPlayer::OnDisabled() {
    Engine::Current().State<MotionSystem>().Remove(*this);
}

void MotionPlayer::Advance(float deltaTime) {
    const std::shared_ptr<MotionClip> clip = playing.empty() ? nullptr : GetClip(playing);
    if (!clip) return Stop();
    if (!pose) pose = std::make_unique<MotionPose>(Object(), std::string());
    seconds += deltaTime;
    // With a Length of 2, 1.9 seconds plus 0.2 gives 2.1: the clip has ended, `at` is held to 2,
    // and the last pose is written before Stop.
    const bool ended = !clip->Loop && seconds >= clip->Length;
    const float at = clip->Loop && clip->Length > 0 ? Repeat(seconds, clip->Length) : std::min(seconds, clip->Length);
    pose->BeginLayer();
    pose->Add(clip, at, 1, false);
    pose->EndLayer(0, 1, {});
    pose->Apply();
    if (ended) Stop();
}

}  // namespace Praxim
