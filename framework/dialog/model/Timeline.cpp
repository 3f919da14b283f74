#include "framework/dialog/model/Timeline.h"

#include "framework/foundation/serialization/XmlAnnotations.h"

namespace Praxim {

void TimelineItem::Describe(TypeBuilder<TimelineItem>& type) {
    type.Field("Duration", &TimelineItem::Duration).Field("Start", &TimelineItem::Start);
}

void TimelineItemPlayNPCAnimation::Describe(TypeBuilder<TimelineItemPlayNPCAnimation>& type) {
    type.Base<TimelineItem>()
        .Field("NPCName", &TimelineItemPlayNPCAnimation::NPCName)
        .Field("AnimationName", &TimelineItemPlayNPCAnimation::AnimationName);
}

void TimelineItemPlayNPCFacialAnimation::Describe(TypeBuilder<TimelineItemPlayNPCFacialAnimation>& type) {
    type.Base<TimelineItem>()
        .Field("NPCName", &TimelineItemPlayNPCFacialAnimation::NPCName)
        .Field("AnimationName", &TimelineItemPlayNPCFacialAnimation::AnimationName)
        .Field("BlendTime", &TimelineItemPlayNPCFacialAnimation::BlendTime);
}

void TimelineItemPlayPlayerAnimation::Describe(TypeBuilder<TimelineItemPlayPlayerAnimation>& type) {
    type.Base<TimelineItem>().Field("AnimationName", &TimelineItemPlayPlayerAnimation::AnimationName);
}

void TimelineItemPlayPlayerFacialAnimation::Describe(TypeBuilder<TimelineItemPlayPlayerFacialAnimation>& type) {
    type.Base<TimelineItem>().Field("AnimationName", &TimelineItemPlayPlayerFacialAnimation::AnimationName);
}

void TimelineItemCallback::Describe(TypeBuilder<TimelineItemCallback>& type) {
    type.Base<TimelineItem>().Field("Method", &TimelineItemCallback::Method);
}

void TimelineItemFadeIn::Describe(TypeBuilder<TimelineItemFadeIn>& type) {
    type.Base<TimelineItem>();
}

void TimelineItemFadeOut::Describe(TypeBuilder<TimelineItemFadeOut>& type) {
    type.Base<TimelineItem>();
}

void TimelineItemSetCameraPreset::Describe(TypeBuilder<TimelineItemSetCameraPreset>& type) {
    type.Base<TimelineItem>()
        .Field("CameraAngleName", &TimelineItemSetCameraPreset::CameraAngleName)
        .Field("BlendTime", &TimelineItemSetCameraPreset::BlendTime);
}

void TimelineItemSetLookAt::Describe(TypeBuilder<TimelineItemSetLookAt>& type) {
    type.Base<TimelineItem>()
        .Field("NPCName", &TimelineItemSetLookAt::NPCName)
        .Field("Target", &TimelineItemSetLookAt::Target);
}

void DialogTimeline::Describe(TypeBuilder<DialogTimeline>& type) {
    type.Annotate(Xml::TypeName{"Timeline"})
        .Field(
            "TimelineItems", &DialogTimeline::TimelineItems,
            Xml::Kinds<TimelineItemPlayNPCAnimation, TimelineItemPlayNPCFacialAnimation,
                       TimelineItemPlayPlayerAnimation, TimelineItemPlayPlayerFacialAnimation, TimelineItemCallback,
                       TimelineItemFadeIn, TimelineItemFadeOut, TimelineItemSetCameraPreset, TimelineItemSetLookAt>());
}

}  // namespace Praxim
