/*
 * Plays one key-frame clip at a time. SetTrigger only notes the clip; the next update makes it the
 * playing one, and Advance moves its time on, applies its pose and, at its end, queues the clip
 * named by Next.
 */
#include "engine/animation/Animator.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/scene/Time.h"

namespace Praxim {

void Animator::Describe(TypeBuilder<Animator>& type) {
    type.Base<Component>()
        .Field("clips", &Animator::clips)
        .Field("initial", &Animator::initial)
        .Method("SetTrigger", &Animator::SetTrigger);
}

void Animator::SetTrigger(std::string_view name) {
    const auto clip = std::ranges::find(clips, name, &AnimationClip::Name);
    if (clip == clips.end()) return Logger::Warning(fmt::format("The animator has no clip named '{}'", name), this);
    triggered = &*clip;
}

void Animator::OnCreated() {
    // A trigger set before creation wins over the initial clip.
    if (!triggered && !initial.empty()) SetTrigger(initial);
}

void Animator::OnUpdate() {
    // A clip that fails is given up, or it would fail again in every frame.
    if ((playing || triggered) && !Guarded([this] { Advance(Time::DeltaTime()); }, this)) playing = nullptr;
}

void Animator::Advance(float deltaTime) {
    if (triggered) {
        // Clears `triggered` before OnStart is raised, so that a handler can trigger another clip
        // for the next update.
        AnimationClip* interrupted = std::exchange(playing, std::exchange(triggered, nullptr));
        seconds = 0;
        if (interrupted) interrupted->Apply(Object(), 0);
        playing->OnStart.Invoke();
        // A handler of OnStart may have disabled the animator.
        if (!IsActiveAndEnabled()) return;
    }

    AnimationClip& clip = *playing;
    const float duration = clip.Duration();
    seconds += deltaTime;
    if (clip.Loop && duration > 0) seconds = Repeat(seconds, duration);
    clip.Apply(Object(), seconds);
    if (clip.Loop || seconds < duration) return;

    // Next is queued before OnEnd is raised, so a trigger set by a handler replaces it.
    playing = nullptr;
    if (!triggered && !clip.Next.empty()) SetTrigger(clip.Next);
    clip.OnEnd.Invoke();
}

}  // namespace Praxim
