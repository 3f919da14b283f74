#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

/// One timed step of a line's timeline: an animation, a camera move, a fade or a callback, from `Start` for
/// `Duration` seconds.
struct TimelineItem {
    static void Describe(TypeBuilder<TimelineItem>& type);
    virtual ~TimelineItem() = default;

    float Duration = 0;
    float Start = 0;
};

struct TimelineItemPlayNPCAnimation : TimelineItem {
    static void Describe(TypeBuilder<TimelineItemPlayNPCAnimation>& type);
    std::string NPCName;
    std::string AnimationName;
};

struct TimelineItemPlayNPCFacialAnimation : TimelineItem {
    static void Describe(TypeBuilder<TimelineItemPlayNPCFacialAnimation>& type);
    std::string NPCName;
    std::string AnimationName;
    float BlendTime = 0;
};

struct TimelineItemPlayPlayerAnimation : TimelineItem {
    static void Describe(TypeBuilder<TimelineItemPlayPlayerAnimation>& type);
    std::string AnimationName;
};

struct TimelineItemPlayPlayerFacialAnimation : TimelineItem {
    static void Describe(TypeBuilder<TimelineItemPlayPlayerFacialAnimation>& type);
    std::string AnimationName;
};

struct TimelineItemCallback : TimelineItem {
    static void Describe(TypeBuilder<TimelineItemCallback>& type);
    std::string Method;
};

struct TimelineItemFadeIn : TimelineItem {
    static void Describe(TypeBuilder<TimelineItemFadeIn>& type);
};

struct TimelineItemFadeOut : TimelineItem {
    static void Describe(TypeBuilder<TimelineItemFadeOut>& type);
};

struct TimelineItemSetCameraPreset : TimelineItem {
    static void Describe(TypeBuilder<TimelineItemSetCameraPreset>& type);
    std::string CameraAngleName;
    float BlendTime = 0;
};

struct TimelineItemSetLookAt : TimelineItem {
    static void Describe(TypeBuilder<TimelineItemSetLookAt>& type);
    std::string NPCName;
    std::string Target;
};

/// The timed steps of a line; the engine's tween timelines are another thing.
struct DialogTimeline {
    static void Describe(TypeBuilder<DialogTimeline>& type);
    std::vector<std::shared_ptr<TimelineItem>> TimelineItems;
};

}  // namespace Praxim
