#include "engine/world/WorldModule.h"

#include "engine/world/Renderers.h"

namespace Praxim {

void RegisterWorld(Engine&) {
    RegisterTypes<MeshFilter, WorldRenderer, MeshRenderer, SkinnedMeshRenderer>();
}

}  // namespace Praxim
