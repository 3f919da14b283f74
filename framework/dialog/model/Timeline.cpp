/*
 * Plays the timed items of a dialog line against one clock and describes their fields for reading
 * from documents. DialogTimeline::Start resets the items and hands them the parser and its NPC;
 * Update then advances the clock and lets an item begin once its time has come, and Stop ends
 * them. The item base keeps the running state and a delayed stop, while the kinds that act put
 * their effect in OnStart. NPC items get their character only from Start, so that call has to come
 * first.
 */
#include "framework/dialog/model/Timeline.h"

#include "engine/core/Logger.h"
#include "engine/scene/SceneObject.h"
#include "framework/characters/face/AudioLipSync.h"
#include "framework/characters/face/CharacterHandsControllerIK.h"
#include "framework/characters/face/EyeAndHeadGaze.h"
#include "framework/dialog/runtime/DialogParser.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/serialization/XmlAnnotations.h"
#include "framework/ui/effects/Fader.h"

namespace Praxim {

void TimelineItem::Describe(TypeBuilder<TimelineItem>& type) {
    type.Field("Duration", &TimelineItem::Duration).Field("Start", &TimelineItem::Start);
}

// An item starts at the first tick that reaches Start, and OnUpdate runs in that same tick. With
// Start 2, Duration 3 and ticks at 1.9 and 2.1, it begins at 2.1, and the stop is due 3 seconds
// from then, at about 5.1.
void TimelineItem::Update(float timelineTime) {
    if (Finished) return;
    if (!Running && timelineTime >= Start) StartItem();
    if (Running) OnUpdate();
}

void TimelineItem::StartItem() {
    Running = true;
    OnStart();
    if (Duration > 0) stopDelay = Execute::Delayed(Duration, {this, &TimelineItem::StopItem});
}

// Reached from the delayed stop and from DialogTimeline::Stop, without asking whether the item
// runs, so an OnStop must bear being called for an item that never started or has already
// finished. Cancelling the timer keeps it from ending a later run of the same item.
void TimelineItem::StopItem() {
    if (stopDelay) stopDelay->Cancel();
    stopDelay = nullptr;
    Running = false;
    Finished = true;
    OnStop();
}

void TimelineItemNPCBase::Describe(TypeBuilder<TimelineItemNPCBase>& type) {
    type.Base<TimelineItem>().Field("NPCName", &TimelineItemNPCBase::NPCName);
}

void TimelineItemPlayNPCAnimation::Describe(TypeBuilder<TimelineItemPlayNPCAnimation>& type) {
    type.Base<TimelineItemNPCBase>().Field("AnimationName", &TimelineItemPlayNPCAnimation::AnimationName);
}

void TimelineItemPlayNPCAnimation::OnStart() {
    Logger::Info("START NPC ANIMATION: " + AnimationName);
    if (!NPC) return;
    // The flag carries the full name and goes up before the trigger is fired; a name without an
    // underscore raises the flag alone.
    NPC->SetAnimatorFlag(AnimationName, true);
    if (const size_t underscore = AnimationName.find('_'); underscore != std::string::npos) {
        NPC->FireAnimatorTrigger(AnimationName.substr(0, underscore));
    }
}

void TimelineItemPlayNPCAnimation::OnStop() {
    if (!NPC) return;
    Logger::Info("ON STOP NPC AIMATION (" + AnimationName + ")");
    NPC->SetAnimatorFlag(AnimationName, false);
}

void TimelineItemPlayNPCFacialAnimation::Describe(TypeBuilder<TimelineItemPlayNPCFacialAnimation>& type) {
    type.Base<TimelineItemNPCBase>()
        .Field("AnimationName", &TimelineItemPlayNPCFacialAnimation::AnimationName)
        .Field("BlendTime", &TimelineItemPlayNPCFacialAnimation::BlendTime);
}

void TimelineItemPlayNPCFacialAnimation::OnStart() {
    Logger::Info("START FACIAL ANIMATION:" + AnimationName);
    // A BlendTime of 0, which is also the field's default, becomes 1.
    if (NPC) NPC->PlayFacialAnimation(AnimationName, Start, Duration, BlendTime == 0 ? 1 : BlendTime);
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

void TimelineItemCallback::OnStart() {
    EventBus::Publish<TimelineItemCallbackEvent>(Method);
}

void TimelineItemFadeIn::Describe(TypeBuilder<TimelineItemFadeIn>& type) {
    type.Base<TimelineItem>();
}

void TimelineItemFadeIn::OnStart() {
    Fader::Instance().FadeIn(Duration);
}

void TimelineItemFadeOut::Describe(TypeBuilder<TimelineItemFadeOut>& type) {
    type.Base<TimelineItem>();
}

void TimelineItemFadeOut::OnStart() {
    Fader::Instance().FadeOut(Duration);
}

void TimelineItemSetCameraPreset::Describe(TypeBuilder<TimelineItemSetCameraPreset>& type) {
    type.Base<TimelineItem>()
        .Field("CameraAngleName", &TimelineItemSetCameraPreset::CameraAngleName)
        .Field("BlendTime", &TimelineItemSetCameraPreset::BlendTime);
}

void TimelineItemSetLookAt::Describe(TypeBuilder<TimelineItemSetLookAt>& type) {
    type.Base<TimelineItemNPCBase>().Field("Target", &TimelineItemSetLookAt::Target);
}

void TimelineItemSetLookAt::OnStart() {
    // The scene object is reached through Component, so a null NPC, or one that is not a
    // component, ends here.
    const auto* npc = dynamic_cast<const Component*>(NPC.Get());
    if (!npc) return;
    SceneObject& object = npc->Object();
    const Ref<EyeAndHeadGaze> gaze = object.GetComponent<EyeAndHeadGaze>();
    const Ref<AudioLipSync> mouth = object.GetComponent<AudioLipSync>();
    const auto hands = [&](bool holding) {
        if (const Ref<CharacterHandsControllerIK> ik = object.GetComponent<CharacterHandsControllerIK>()) {
            ik->ikEnabled = holding;
        }
    };
    // The head looks at the player as quickly as this.
    constexpr float HeadLatency = 0.075f;
    // Names are compared exactly, and an unknown one changes nothing. This kind has no OnStop, so
    // the end of a PhoneCall item does not lower the hands; that takes a PhoneHangup.
    if (Target == "Camera") {
        Logger::Info("NPC looks at camera");
        if (gaze) gaze->LookAtPlayer(Duration, HeadLatency);
    } else if (Target == "Away") {
        Logger::Info("Look away");
        if (gaze) gaze->LookAround();
    } else if (Target == "Nervous") {
        if (gaze) {
            gaze->LookAround();
            gaze->SetStyle(0.1f, 10, 1);
        }
    } else if (Target == "Normal") {
        if (gaze) gaze->SetStyle(0.7f, 0.3f, 0.4f);
    } else if (Target == "Confident") {
        if (gaze) {
            gaze->LookAtPlayer(Duration, HeadLatency);
            gaze->SetStyle(1, 0, 0.2f);
        }
    } else if (Target == "LipsyncHigh") {
        // High and Medium hand the current update delay back as it is; Low gives its own, 0.04.
        if (mouth) mouth->SetLevels(0.0001f, 0.00095f, 90, mouth->audioUpdateDelay);
    } else if (Target == "LipsyncMedium") {
        if (mouth) mouth->SetLevels(0.0003f, 0.00153f, 70, mouth->audioUpdateDelay);
    } else if (Target == "LipsyncLow") {
        if (mouth) mouth->SetLevels(0.0011f, 0.0024f, 40, 0.04f);
    } else if (Target == "PhoneCall") {
        hands(true);
    } else if (Target == "PhoneHangup") {
        hands(false);
    }
}

// A null parser leaves the NPC items without an NPC. CurrentNpc is read once here, so a later
// change of it reaches the items only at the next Start.
void DialogTimeline::Start(DialogParser* parser) {
    currentTime = 0;
    for (const std::shared_ptr<TimelineItem>& item : TimelineItems) {
        item->Running = false;
        item->Finished = false;
        if (auto* npcItem = dynamic_cast<TimelineItemNPCBase*>(item.get())) {
            npcItem->NPC = parser ? parser->CurrentNpc : nullptr;
        }
        item->Parser = parser;
    }
}

// The clock moves before the items look at it; an item with Start 0 thus begins at the first
// Update, not in Start.
void DialogTimeline::Update(float deltaTime) {
    currentTime += deltaTime;
    for (const std::shared_ptr<TimelineItem>& item : TimelineItems) item->Update(currentTime);
}

void DialogTimeline::Stop() {
    for (const std::shared_ptr<TimelineItem>& item : TimelineItems) item->StopItem();
}

// Kinds names the concrete items that the list may hold; a new kind has to be added here to be
// read from documents.
void DialogTimeline::Describe(TypeBuilder<DialogTimeline>& type) {
    type.Annotate(Xml::TypeName{"Timeline"})
        .Field(
            "TimelineItems", &DialogTimeline::TimelineItems,
            Xml::Kinds<TimelineItemPlayNPCAnimation, TimelineItemPlayNPCFacialAnimation,
                       TimelineItemPlayPlayerAnimation, TimelineItemPlayPlayerFacialAnimation, TimelineItemCallback,
                       TimelineItemFadeIn, TimelineItemFadeOut, TimelineItemSetCameraPreset, TimelineItemSetLookAt>());
}

}  // namespace Praxim
