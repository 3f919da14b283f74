#include "engine/world/WorldModule.h"

#include "engine/scene/Engine.h"
#include "engine/world/DepthOfField.h"
#include "engine/world/Light.h"
#include "engine/world/Renderers.h"
#include "engine/world/SkinnedMeshRenderer.h"
#include "engine/world/VirtualCamera.h"
#include "engine/world/WorldParticles.h"
#include "engine/world/WorldSystem.h"

namespace Praxim {

void RegisterWorld(Engine& engine) {
    RegisterTypes<Material, MeshFilter, WorldRenderer, MeshRenderer, SkinnedMeshRenderer, Light, VirtualCamera,
                  VirtualCameraBrain, WorldParticleSystem, DepthOfField>();
    // After the canvases, so that the world canvases have their places and textures.
    engine.On(FramePhase::Draw, {&engine.State<WorldSystem>(), &WorldSystem::UpdateFrame});
}

}  // namespace Praxim
