/*
 * Connects the dialog code to the engine in one call: it registers the types, queues the start of
 * selection tracking and declares the dialog resource. Only the type registration is carried out
 * directly; the other two steps hand over functions to be run at a later moment. RegisterDialog
 * therefore has to be called before the first scene starts, or the queued tracking start would
 * come too late.
 */
#include "framework/dialog/DialogModule.h"

#include "engine/scene/Engine.h"
#include "framework/dialog/analytics/DialogNodeSelectionTracking.h"
#include "framework/dialog/bench/BenchCharacter.h"
#include "framework/dialog/bench/DeferredReflections.h"
#include "framework/dialog/bench/DialogTester.h"
#include "framework/dialog/bench/RequirementPropertyExposer.h"
#include "framework/dialog/bench/ScrollRectScrollTweener.h"
#include "framework/dialog/feedback/FeedbackHandlerPanel.h"
#include "framework/dialog/model/Dialog.h"
#include "framework/dialog/model/Dialogs.h"
#include "framework/dialog/panels/DialogPanel.h"
#include "framework/dialog/panels/DialogReflectionPanel.h"
#include "framework/dialog/runtime/DialogManager.h"
#include "framework/dialog/runtime/DialogTimelineDriver.h"
#include "framework/dialog/runtime/PackagedDialogs.h"
#include "framework/services/resources/ResourceConsumers.h"

namespace Praxim {

void RegisterDialog(Engine& engine) {
    RegisterTypes<Dialog, DialogNode, DialogNPC, DialogScore, DialogTag, LanguageSpecification, RequirementRecord,
                  DialogNodeLinks, DialogNodeMeta, DialogMeta, CameraTransformMeta, GameAction,
                  GameActionSetCharacterPortraitText, GameActionSetProperty, GameActionContainer, DialogTimeline,
                  TimelineItem, TimelineItemNPCBase, TimelineItemPlayNPCAnimation, TimelineItemPlayNPCFacialAnimation,
                  TimelineItemPlayPlayerAnimation, TimelineItemPlayPlayerFacialAnimation, TimelineItemCallback,
                  TimelineItemFadeIn, TimelineItemFadeOut, TimelineItemSetCameraPreset, TimelineItemSetLookAt,
                  DialogSettings, DialogCameraSettings, DialogAnalyticsSettings, DialogManager, DialogTimelineDriver,
                  PackagedDialogs, FeedbackHandlerPanel, DialogReflectionPanel, ReflectionPanelBase, DialogPanel,
                  NPCDialogPanel, DialogAlternativeSelectionView, SelectableDialogNodeAlternative, BenchCharacter,
                  DialogTester, DeferredReflections, DeferredReflectionViewModel, RequirementPropertyExposer,
                  RequirementPropertyBehavior, ScrollRectScrollTweener>();
    // AutoInit decides from the settings whether to track at all, so it is passed as a callback
    // and not called here.
    engine.BeforeFirstScene(&DialogNodeSelectionTracking::AutoInit);
    // Dialogs::Initialize is bound to the OnLoggedIn moment, so code that runs before login can't
    // count on it having been called.
    ResourceConsumers::Add(
        {"Dialogs", Dialogs::ConsumerGuid, {{Dialogs::ResourceName, AccessMoment::OnLoggedIn, &Dialogs::Initialize}}});
}

}  // namespace Praxim
