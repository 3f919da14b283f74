#include "framework/dialog/DialogModule.h"

#include "framework/dialog/model/Dialog.h"

namespace Praxim {

void RegisterDialog(Engine&) {
    RegisterTypes<Dialog, DialogNode, DialogNPC, DialogScore, DialogTag, LanguageSpecification, RequirementRecord,
                  DialogNodeLinks, DialogNodeMeta, DialogMeta, CameraTransformMeta, GameAction,
                  GameActionSetCharacterPortraitText, GameActionSetProperty, GameActionContainer, DialogTimeline,
                  TimelineItem, TimelineItemPlayNPCAnimation, TimelineItemPlayNPCFacialAnimation,
                  TimelineItemPlayPlayerAnimation, TimelineItemPlayPlayerFacialAnimation, TimelineItemCallback,
                  TimelineItemFadeIn, TimelineItemFadeOut, TimelineItemSetCameraPreset, TimelineItemSetLookAt,
                  DialogSettings, DialogCameraSettings, DialogAnalyticsSettings>();
}

}  // namespace Praxim
