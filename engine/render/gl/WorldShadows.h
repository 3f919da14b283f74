#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/gl/GlObject.h"

namespace Praxim::WorldGl {

/// A depth map of the light's view.
struct ShadowMap {
    GlObject texture = GlObject::NewTexture();
    GlObject framebuffer = GlObject::NewFramebuffer();
    int resolution = 0;
    /// Of the still casters drawn into it.
    uint64_t signature = 0;
    uint64_t lastUse = 0;
    /// For the frame's map: the signature of the kept map that it holds a copy of, and the squares of texels, as x, y,
    /// width and height, where moving casters were drawn over that copy since.
    std::optional<uint64_t> copyOf;
    std::vector<glm::ivec4> drawnOver;

    explicit ShadowMap(int side);
};

/// Where a lit surface samples the shadow map: only where the casters' shadows can fall on it. A floor or a wall
/// that fills much of the view is drawn with shadows within the rectangles where they may lie, and without
/// elsewhere, so that each pixel is still drawn once.
struct ShadowPlan {
    bool shadowed = false;
    /// In the target's pixels; none for everywhere.
    std::vector<glm::ivec4> within;
};

}  // namespace Praxim::WorldGl
