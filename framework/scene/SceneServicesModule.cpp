/*
 * Registers the types of the scene services in one call and arranges for the default camera
 * context to exist ahead of the first scene. The call has to come before that scene starts, or the
 * hook would be too late to serve it. The types are passed as template arguments, so a renamed
 * class fails to compile here, while a new class that is left out of the lists gives no error at
 * this place.
 */
#include "framework/scene/SceneServicesModule.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "framework/scene/animation/ClipPlayback.h"
#include "framework/scene/audio/AudioClipCatalog.h"
#include "framework/scene/audio/AudioCollections.h"
#include "framework/scene/audio/AudioManager.h"
#include "framework/scene/audio/FootstepAudio.h"
#include "framework/scene/audio/UIButtonSoundEffect.h"
#include "framework/scene/bugreport/BugReportHandler.h"
#include "framework/scene/cameras/PointOfInterest.h"
#include "framework/scene/cameras/VirtualCameraContext.h"
#include "framework/scene/cameras/VirtualCameraManager.h"
#include "framework/scene/console/Console.h"
#include "framework/scene/contacts/TriggerRelays.h"
#include "framework/scene/cursor/MouseCursor.h"
#include "framework/scene/hover/FlashColor.h"
#include "framework/scene/hover/HoverCursor.h"
#include "framework/scene/hover/HoverEffects.h"
#include "framework/scene/hover/HoverTextSettings.h"
#include "framework/scene/input/KeyEventListener.h"
#include "framework/scene/input/TouchInput.h"
#include "framework/scene/loading/SceneLoadingManager.h"
#include "framework/scene/materials/Blinks.h"
#include "framework/scene/objects/ComponentProxy.h"
#include "framework/scene/objects/ObjectUtilities.h"
#include "framework/scene/objects/Rotator.h"
#include "framework/scene/objects/SceneObjectFilter.h"
#include "framework/scene/objects/SceneObjectProxy.h"
#include "framework/scene/objects/TransformKeyFrameTween.h"
#include "framework/scene/pins/MapPin.h"
#include "framework/scene/pointer/DragAndDrop.h"
#include "framework/scene/pointer/InteractionGroups.h"
#include "framework/scene/pointer/MouseInWorldDisabler.h"
#include "framework/scene/pointer/PointerInteractable.h"
#include "framework/scene/pools/ObjectPoolManager.h"
#include "framework/scene/quality/FPSMaintainer.h"
#include "framework/scene/reactions/Reaction.h"
#include "framework/scene/walking/NavMeshAgentController.h"

namespace Praxim {

// The engine is used only for the hook; the registrations are free function calls that do not
// receive it. The hook's lambda captures nothing, so it can run long after this function has
// returned. It drops the context that Default returns, because the call is made only to bring it
// into being.
void RegisterSceneServices(Engine& engine) {
    // The default camera context is there before the first scene, so that it gathers that scene's cameras.
    engine.BeforeFirstScene([] { VirtualCameraContext::Default(); });
    RegisterTypes<AudioClipCatalog, AudioCollection, AudioCollectionAsset, AudioManager, FootstepAudio,
                  UIButtonSoundEffect, VersionedAudioCollection>();
    RegisterTypes<DragDropTargetUI, DragEventExposer, DragEventFilterEvent, DraggableUIElement, DropEventExposer,
                  InteractionGroupsSettings, PointerInteractable>();
    RegisterTypes<ComponentProxy, ObjectPoolManager, Rotator, SceneObjectActivationEvents, SceneObjectProxy,
                  SceneObjectFilter, SceneObjectFilterBase>();
    RegisterTypes<CollisionEventExposer, CompoundTrigger, CompoundTriggerPart, TriggerEventExposer, TriggerEventPipe,
                  TriggerEventSource>();
    RegisterTypes<CursorAsset, MouseCursor, MouseCursorSettings, TestMouseCursor>();
    RegisterTypes<FlashColor, FlashColorUi, GraphicBlinkHoverEffect, HoverBehaviourBase, HoverCursor, HoverScaleObject,
                  HoverTextSettings, KeyEventListener>();
    RegisterTypes<PointOfInterest, VirtualCameraContextHelper, VirtualCameraManager>();
    RegisterTypes<ReloadCurrentScene, SceneLoadingManager, NavMeshAgentController>();
    RegisterTypes<FPSMaintainer, FPSMaintainerSettings, MapPin>();
    RegisterTypes<LockedCursorInput, LockedCursorInputModule, MouseInWorldDisabler, TouchInput>();
    RegisterTypes<BoolPropertyToggler, Enveloper, PlatformDependent, SceneObjectRandomizer, TransformPropertyExposer>();
    // The keyframe type is nested in the tween, so it is written with its outer class, and it has
    // an entry of its own beside the tween's.
    RegisterTypes<TransformKeyFrameTween, TransformKeyFrameTween::TransformAnimationKeyframe>();
    // Of the classes in ClipPlayback.h only the component is listed. ClipController is a graph
    // node that MotionGraph::AddBehaviour makes, not a component that sits on an object.
    RegisterTypes<CustomAnimationClipBehaviour>();
    RegisterTypes<StandardShaderTweenBase, StandardShaderTween, ProxiableBlinkControl, StandardShaderBlink,
                  MultiBlinkController>();
    RegisterTypes<Console, ConsoleCommandExecutor, ConsoleCommandToEvent, BugReportHandler>();
    RegisterTypes<Reaction, CollisionTrigger, Trigger, LoopSoundTrigger, MaterialSwapTrigger, PickupTrigger>();
}

}  // namespace Praxim
