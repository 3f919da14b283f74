#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/world/Material.h"
#include "engine/world/Mesh3D.h"

namespace Praxim {

class RenderTexture;

/// A running hash of the bytes of whatever a view is made of, to tell whether it changed.
class RunningHash {
public:
    template <class T>
    void Add(const T& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (size_t i = 0; i < sizeof(T); ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    uint64_t Result() const { return hash; }

private:
    uint64_t hash = 14695981039346656037ull;
};

/// Positions and normals that replace a mesh's own, as blend shapes move them.
struct MovedVertices {
    std::vector<Vector3> Positions, Normals;
    /// Around the positions.
    Bounds Box;
    /// Grows with every change.
    uint64_t Revision = 0;
};

/// One sub-mesh with one material, as the driver draws it.
struct WorldDraw {
    std::shared_ptr<const Mesh3D> Mesh;
    int SubMesh = 0;
    std::shared_ptr<const Material> Material;
    /// From the mesh's space, or that of `Moved`, to the world.
    Matrix4 Model{1};
    /// Null for the mesh's own vertices; a skinned mesh's, bent by its bones, are in the world already.
    std::shared_ptr<const MovedVertices> Moved;
    bool CastsShadows = true;
    /// Which of the mesh's `Details` it draws, and casts its shadow with: 0 for the mesh itself, n for the n-th.
    int Detail = 0, ShadowDetail = 0;
    /// Runs of the mesh's own indices that it leaves out, in order and apart: those that others cover. The coarser
    /// levels are drawn whole, since what they leave out is too small to see.
    std::vector<Praxim::SubMesh> Hidden;
    /// Its colours are already multiplied by alpha, as a canvas drawn into a texture is.
    bool Premultiplied = false;
    /// Around what it draws, in the world.
    Bounds Box;
};

/// The sun: one directional light, with the light that comes from everywhere.
struct WorldLight {
    /// Where the light travels, a unit vector.
    Vector3 Direction{0, -1, 0};
    Color Tint = Color::White();
    float Intensity = 1;
    /// From above and from below; normals between get a mix.
    Color SkyAmbient{0.55f, 0.58f, 0.65f}, GroundAmbient{0.35f, 0.33f, 0.32f};
    /// 0 for none.
    float ShadowStrength = 0.5f;
};

/// How shadows are drawn; a resolution of 0 draws none.
struct ShadowQuality {
    int Resolution = 0;
    /// Samples of the shadow map for each pixel, each itself filtered over four texels.
    int Taps = 1;
};

/// Blur by distance from the camera, drawn over a view once it is whole.
struct FocusBlur {
    /// Sharp from `Distance` - `Range` to `Distance` + `Range`.
    float Distance = 0, Range = 0;
    /// The widest reach, in pixels of the target.
    float Radius = 0;
};

/// What one camera sees in a frame: plain data that the driver draws.
struct WorldView {
    Matrix4 View{1}, Projection{1};
    /// Null for the screen.
    std::shared_ptr<RenderTexture> Target;
    /// In pixels from the bottom left corner of the target.
    glm::ivec4 Viewport{0};
    bool ClearsColor = true;
    Color Background = Color::Black();
    bool HasLight = false;
    WorldLight Light;
    ShadowQuality Shadows;
    /// From the world to the shadow map's clip space.
    Matrix4 LightViewProjection{1};
    /// The lit shader draws as its simple twin.
    bool SimpleShading = false;
    /// Whether and how its camera's depth of field blurs it.
    std::optional<FocusBlur> Focus;
    /// Parts of the target that opaque graphics over the screen cover, so that nothing drawn there shows: the driver
    /// shades there only what a blur reaches from what shows, and the depth of field leaves them out. In the target's
    /// pixels, from the corner of its first row.
    std::vector<Rect> Unseen;
    /// Opaque ones first, grouped by material, then the blended ones from back to front.
    std::vector<WorldDraw> Draws;
};

}  // namespace Praxim
