/*
 * Registers the character types with the engine's type system and announces the resources that the
 * character code needs. It only sets things up: the initializers are handed over as function
 * pointers and not called here. Each consumer ties a resource name to the moment of access and to
 * the function that takes the resource in.
 */
#include "framework/characters/CharactersModule.h"

#include "engine/scene/Engine.h"
#include "framework/characters/appearance/CharacterFactory.h"
#include "framework/characters/appearance/CharacterIcons.h"
#include "framework/characters/appearance/CharacterMeshSetup.h"
#include "framework/characters/behaviour/AIAgent.h"
#include "framework/characters/behaviour/AIEvents.h"
#include "framework/characters/behaviour/AIKernel.h"
#include "framework/characters/behaviour/PackagedKernels.h"
#include "framework/characters/face/AudioLipSync.h"
#include "framework/characters/face/CharacterAnimations.h"
#include "framework/characters/face/CharacterFace.h"
#include "framework/characters/face/CharacterHandsControllerIK.h"
#include "framework/characters/face/Expressions.h"
#include "framework/characters/face/EyeAndHeadGaze.h"
#include "framework/characters/face/HeadController.h"
#include "framework/characters/face/LipSync.h"
#include "framework/characters/model/Character.h"
#include "framework/characters/model/CharacterInDialog.h"
#include "framework/characters/model/CharacterIndex.h"
#include "framework/characters/model/Mindsets.h"
#include "framework/characters/navigation/NavigationNode.h"
#include "framework/characters/rig/CharacterSetup.h"
#include "framework/characters/rig/FuseCharacterSetup.h"
#include "framework/characters/rig/RocketBoxCharacterSetup.h"
#include "framework/services/resources/ResourceConsumers.h"

namespace Praxim {

// The engine parameter has no name because the registrations do not use it.
void RegisterCharacters(Engine&) {
    // Nested and helper types, such as `AIEventCallback::CallbackResult`, are listed by themselves
    // beside the components. A new character type has to be added to one of these two lists to be
    // registered here.
    RegisterTypes<Model, Character, CharacterInDialog, Mindsets, MindsetView, CharacterSetup, AIAgent, PackagedKernels,
                  NavigationNode, QueueNavigationNode, NavigationNodes, CharacterFactory, SpawnPoint,
                  CharacterMeshSetup, MeshPart, MaterialSet, CharacterIcons, CharacterIcon,
                  AIEventCallback::CallbackResult, FuseCharacterSetup, RocketBoxCharacterSetup>();
    RegisterTypes<Expression, Expression::BlendShape, Expressions, CharacterFace, CharacterAnimations,
                  CharacterFacialAnimation, LipSync, HeadController, CharacterHandsControllerIK, EyeAndHeadGaze,
                  AudioLipSync>();
    // The kernels are declared for access on demand after the login, whereas the character index
    // below is tied to the login itself.
    ResourceConsumers::Add(
        {"AIKernels",
         AIKernels::ConsumerGuid,
         {{AIKernels::ResourceName, AccessMoment::AfterLoginOnDemand, &AIKernels::InitializeAIKernels}}});
    ResourceConsumers::Add({"CharacterIndex",
                            CharacterIndex::ConsumerGuid,
                            {{CharacterIndex::ResourceName, AccessMoment::OnLoggedIn, &CharacterIndex::Initialize}}});
}

}  // namespace Praxim
