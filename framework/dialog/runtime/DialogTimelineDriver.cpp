/*
 * Holds at most one running timeline and advances it on each update by the frame's delta time.
 */
#include "framework/dialog/runtime/DialogTimelineDriver.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Time.h"
#include "framework/dialog/model/Timeline.h"

namespace Praxim {

void DialogTimelineDriver::Describe(TypeBuilder<DialogTimelineDriver>& type) {
    type.Base<Component>();
}

void DialogTimelineDriver::StartTimeline(std::shared_ptr<DialogTimeline> timeline, DialogParser* parser) {
    if (currentTimeline) currentTimeline->Stop();
    // A timeline without items counts as null, so a line without one still ends the previous
    // line's timeline.
    currentTimeline = timeline && !timeline->TimelineItems.empty() ? std::move(timeline) : nullptr;
    if (currentTimeline) currentTimeline->Start(parser);
}

void DialogTimelineDriver::OnUpdate() {
    if (currentTimeline) currentTimeline->Update(Time::DeltaTime());
}

}  // namespace Praxim
