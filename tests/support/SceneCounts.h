#pragma once

#include <cstddef>
#include <ostream>

#include "engine/audio/AudioListener.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/world/Material.h"
#include "engine/world/Mesh3D.h"
#include "framework/scene/cameras/VirtualCameraContext.h"
#include "framework/scene/cursor/MouseCursor.h"

namespace Praxim {

/// What loading a scene and unloading it again must leave as it found it: the live objects, textures, meshes and
/// materials, the camera contexts and the one on top, the cursor and the volume heard.
struct SceneCounts {
    size_t objects, textures, meshes, materials, contexts;
    VirtualCameraContext::Pointer context;
    MouseCursor::Cursor cursor;
    float volume;

    static SceneCounts Now() {
        return {Scenes::ObjectCount(),
                Texture::LiveCount(),
                Mesh3D::LiveCount(),
                Material::LiveCount(),
                VirtualCameraContext::All().size(),
                VirtualCameraContext::Current(),
                MouseCursor::Current(),
                AudioListener::Volume()};
    }

    bool operator==(const SceneCounts&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const SceneCounts& counts) {
        return out << counts.objects << " objects, " << counts.textures << " textures, " << counts.meshes << " meshes, "
                   << counts.materials << " materials, " << counts.contexts << " camera contexts, volume "
                   << counts.volume;
    }
};

}  // namespace Praxim
