#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/characters/face/Expressions.h"
#include "framework/events/bus/EventMessage.h"
#include "framework/foundation/execution/IDeferredExecution.h"

namespace Praxim {

class DialogCharacter;
class DialogParser;

/// One timed step of a line's timeline: an animation, a camera move, a fade or a callback, from `Start` for
/// `Duration` seconds (0 or less: until the timeline stops).
struct TimelineItem : Trackable {
    static void Describe(TypeBuilder<TimelineItem>& type);
    virtual ~TimelineItem() = default;

    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnStop() {}

    /// Starts it at the first time at or past `Start`, and updates it while it runs.
    void Update(float timelineTime);
    void StartItem();
    /// Also marks an item that never started finished.
    void StopItem();
    void Stop() { StopItem(); }

    ExecutionHandle stopDelay;
    Ref<DialogParser> Parser;
    float Duration = 0;
    float Start = 0;
    bool Running = false;
    bool Finished = false;
};

/// An item that stages the NPC of the line.
struct TimelineItemNPCBase : TimelineItem {
    static void Describe(TypeBuilder<TimelineItemNPCBase>& type);
    /// Written in documents, but the line's NPC is the one staged.
    std::string NPCName;
    Ref<DialogCharacter> NPC;
};

/// Raises the animator flag of the name and, for a name such as "point_left", fires the trigger "point".
struct TimelineItemPlayNPCAnimation : TimelineItemNPCBase {
    static void Describe(TypeBuilder<TimelineItemPlayNPCAnimation>& type);
    void OnStart() override;
    void OnStop() override;
    std::string AnimationName;
};

struct TimelineItemPlayNPCFacialAnimation : TimelineItemNPCBase {
    static void Describe(TypeBuilder<TimelineItemPlayNPCFacialAnimation>& type);
    void OnStart() override;
    /// The feeling that the animation shows, by its name.
    FacialExpression GetFacialExpression() const { return FacialExpressionOf(AnimationName); }
    std::string AnimationName;
    float BlendTime = 0;
};

struct TimelineItemPlayPlayerAnimation : TimelineItem {
    static void Describe(TypeBuilder<TimelineItemPlayPlayerAnimation>& type);
    std::string AnimationName;
};

struct TimelineItemPlayPlayerFacialAnimation : TimelineItem {
    static void Describe(TypeBuilder<TimelineItemPlayPlayerFacialAnimation>& type);
    /// The player shows no feelings.
    FacialExpression GetFacialExpression() const { return FacialExpression::None; }
    std::string AnimationName;
};

/// Publishes a `TimelineItemCallbackEvent` with `Method`, for whatever listener a scene has.
struct TimelineItemCallback : TimelineItem {
    static void Describe(TypeBuilder<TimelineItemCallback>& type);
    void OnStart() override;
    std::string Method;
};

/// Fades the screen in over `Duration`.
struct TimelineItemFadeIn : TimelineItem {
    static void Describe(TypeBuilder<TimelineItemFadeIn>& type);
    void OnStart() override;
};

struct TimelineItemFadeOut : TimelineItem {
    static void Describe(TypeBuilder<TimelineItemFadeOut>& type);
    void OnStart() override;
};

struct TimelineItemSetCameraPreset : TimelineItem {
    static void Describe(TypeBuilder<TimelineItemSetCameraPreset>& type);
    std::string CameraAngleName;
    float BlendTime = 0;
};

/// Steers the NPC's gaze, tunes how its mouth follows its voice, or has its hands hold a phone, by `Target`.
struct TimelineItemSetLookAt : TimelineItemNPCBase {
    static void Describe(TypeBuilder<TimelineItemSetLookAt>& type);
    void OnStart() override;
    std::string Target;
};

/// The timed steps of a line; the engine's tween timelines are another thing.
struct DialogTimeline {
    static void Describe(TypeBuilder<DialogTimeline>& type);

    /// From the time 0, every item idle and given the parser and its current NPC; starts none.
    void Start(DialogParser* parser);
    void Update(float deltaTime);
    void Stop();
    void Add(std::shared_ptr<TimelineItem> item) { TimelineItems.push_back(std::move(item)); }

    float currentTime = 0;
    std::vector<std::shared_ptr<TimelineItem>> TimelineItems;
};

/// The base of the messages of timelines.
class TimelineEvent : public EventBus::EventMessage {};

class TimelineItemCallbackEvent final : public TimelineEvent {
public:
    explicit TimelineItemCallbackEvent(std::string method) : Method(std::move(method)) {}
    std::string Method;
};

}  // namespace Praxim
