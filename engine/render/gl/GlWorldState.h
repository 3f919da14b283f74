#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/render/gl/GlObject.h"
#include "engine/render/gl/GlTextures.h"
#include "engine/render/gl/GlWorld.h"
#include "engine/render/gl/MergedPieces.h"
#include "engine/render/gl/WorldMeshes.h"
#include "engine/render/gl/WorldPrograms.h"
#include "engine/render/gl/WorldShadows.h"
#include "engine/world/WorldView.h"

namespace Praxim {

namespace WorldGl {

/// The framebuffer of a render texture, and what its depth of field needs.
struct Target {
    GlObject framebuffer = GlObject::NewFramebuffer();
    /// A texture, so that a depth of field can read it.
    GlObject depth;
    /// The depth of field's blur of the picture, at half its size, made on first use.
    GlObject blurred, blurredFramebuffer;
    glm::ivec2 blurredSize{0};
};

}  // namespace WorldGl

/// What the driver keeps of the world between frames, and the work of drawing it, which the files beside this one share
/// out by what they draw: programs, meshes, shadows, merged pieces, the depth of field and the rehearsals.
struct GlWorld::State {
    explicit State(GlTextures& textures) : textures(textures) {}

    GlTextures& textures;
    std::map<WorldGl::ProgramKey, WorldGl::Program> programs;
    std::map<std::weak_ptr<const Mesh3D>, WorldGl::GpuMesh, std::owner_less<>> meshes;
    std::map<std::weak_ptr<const MovedVertices>, WorldGl::GpuMoved, std::owner_less<>> moved;
    std::map<std::weak_ptr<const Texture>, WorldGl::Target, std::owner_less<>> targets;
    std::unique_ptr<WorldGl::ShadowMap> shadow;
    /// What of a view goes to the driver together, in the buffers of its target.
    struct Merge {
        WorldGl::MergedPieces* buffers = nullptr;
        std::vector<WorldGl::PieceBlock> blocks;
        /// For each of the view's draws, the block of its vertices and the batch that draws it, or -1 for one drawn
        /// alone.
        std::vector<int> blockOf, batchOf;
    };
    /// The pieces bent into the world, and the still surfaces, which keep their blocks while they stay in view.
    Merge moving, still;
    std::map<std::weak_ptr<const Texture>, WorldGl::MergedPieces, std::owner_less<>> merged, mergedStill;
    std::vector<WorldGl::ShadowMap> stills;
    /// The map that the view samples.
    const WorldGl::ShadowMap* sampled = nullptr;
    uint64_t shadowUses = 0;
    int shadowResolution = 0;
    /// Two texels of the shadow map in the world: farther than the filtered samples reach beside a lit point, so that a
    /// surface looked up that far in front of itself never shadows itself.
    float shadowOffset = 0;

    /// Runs of the index buffer, as first index and end.
    using Runs = std::vector<std::pair<uint32_t, uint32_t>>;

    GlObject gatherProgram, blendProgram, focusSampler;
    GlObject emptyVertices;
    std::vector<WorldView> rehearsals;
    size_t rehearsed = 0;
    bool rehearsing = true;

    void DrawReceiver(const WorldView& view, const WorldDraw& draw, const Matrix4& viewProjection,
                      const glm::ivec4& area, const WorldGl::ShadowPlan& plan);

    void DrawOne(const WorldView& view, const WorldDraw& draw, const Matrix4& viewProjection, bool shadowed);

    void BindTarget(const std::shared_ptr<RenderTexture>& texture);

    WorldGl::Program& UseProgram(const WorldGl::ProgramKey& key);

    /// The program that draws a material so into the view.
    static WorldGl::ProgramKey KeyOf(const WorldView& view, const Material& material, bool premultiplied,
                                     bool shadowed);

    static Color EmissionOf(const Material& material);

    /// What a program reads besides the vertices, for a material drawn in that colour.
    void SetUniforms(const WorldGl::Program& program, const WorldView& view, const Material& material,
                     const Color& color, const Matrix4& model, const Matrix4& viewProjection) const;

    /// Points an attribute of the vertex array bound at a buffer of floats.
    static void Attribute(unsigned location, unsigned buffer, int count, unsigned type);

    WorldGl::GpuMesh& Upload(const std::shared_ptr<const Mesh3D>& mesh);

    /// Positions and normals are pointed at on every draw, since blend shapes may replace them.
    void BindVertices(const WorldDraw& draw, WorldGl::GpuMesh& gpu);

    /// Adds the runs of indices that the draw's sub-mesh has at that level of detail.
    static void AddRuns(const WorldDraw& draw, const WorldGl::GpuMesh& gpu, int detail, Runs& runs);

    static void DrawRuns(const Runs& runs);

    static void DrawElements(const WorldDraw& draw, const WorldGl::GpuMesh& gpu, int detail);

    /// The sub-meshes of one mesh in one place go into the map together, as one run of indices where they follow one
    /// another: the map needs none of their materials, and a character is made of many.
    /// A sub-mesh drawn again with another material casts once.
    static Runs Joined(Runs runs);

    /// How many indices the draw's sub-mesh has at its level of detail.
    static uint32_t DrawnIndices(const WorldDraw& draw);

    static bool CastsShadow(const WorldDraw& draw);

    /// How many triangles the still casters draw into the shadow map.
    static size_t StillTriangles(const WorldView& view);

    /// What the still casters are: those whose vertices are their meshes' own, whose places and meshes tell all.
    static uint64_t SignStill(const WorldView& view);

    void BeginDepth(const WorldGl::ShadowMap& map);

    static bool CastTogether(const WorldDraw& a, const WorldDraw& b);

    void DrawCasters(const WorldView& view, bool moving);

    /// Still casters are drawn once into a map of their own, which each frame copies before it adds the moving ones:
    /// a set of racks costs its triangles only when it or the light changes.
    void DrawShadows(const WorldView& view);

    /// The squares of the shadow map that the moving casters cover, a texel beyond for the driver's rounding.
    void FindMovingSquares(const WorldView& view, std::vector<glm::ivec4>& squares) const;

    /// The boxes of the casters, each grown by how far the shadow map's filter and the offset of a lookup reach.
    std::vector<Bounds> CasterBoxes(const WorldView& view) const;

    /// `area` is the viewport in the target's pixels.
    static WorldGl::ShadowPlan PlanReceiver(const WorldView& view, const WorldDraw& draw, const Matrix4& viewProjection,
                                            const glm::ivec4& area, std::span<const Bounds> casters);

    /// Whether a draw can go to the driver with others: an opaque lit surface without a picture, either a piece of a
    /// skinned mesh whose vertices are bent into the world each frame or a mesh with its own vertices.
    static bool Mergeable(const WorldDraw& draw, bool moving);

    /// Finds what of the view goes to the driver together and uploads its vertices, a block for each mesh in each of
    /// its colours: the pieces' places whenever they moved, still surfaces' in the world once they come into view, and
    /// the colours whenever the blocks change.
    void PrepareMerge(const WorldView& view, Merge& merge, bool moving);

    /// Adds a still block's vertices in the world, as the program places them; the normals turned, for it to make them
    /// unit long.
    static void Place(const WorldGl::PieceBlock& block, const WorldGl::GpuMesh& gpu, std::vector<Vector3>& positions,
                      std::vector<Vector3>& normals);

    /// Places again, over their old places, the still blocks that a script moved since they were placed, as a door
    /// that opens: the others stay where they are.
    void PlaceMoved(std::span<const WorldGl::PieceBlock> blocks, WorldGl::MergedPieces& buffers);

    /// The values of the runs of a mesh's indices, moved to its block.
    static void AppendIndices(const WorldGl::GpuMesh& gpu, const Runs& runs, uint32_t base, std::vector<uint32_t>& to);

    static uint32_t CountOf(const Runs& runs);

    /// The merged pieces that cast shadows, in one draw into the shadow map that `BeginDepth` made ready.
    void DrawPieceShadows(const WorldView& view);

    /// Gathers what the view draws of the merge into batches, one for each program, at the place of the first of
    /// each, and uploads their indices when they changed. A surface drawn in parts, shadowed where shadows can fall and
    /// plain elsewhere, is drawn alone.
    static std::vector<WorldGl::PieceBatch> Batches(const WorldView& view, std::span<const WorldGl::ShadowPlan> plans,
                                                    Merge& merge);

    std::vector<WorldGl::PieceBatch> BatchMerge(const WorldView& view, std::span<const WorldGl::ShadowPlan> plans,
                                                Merge& merge);

    /// One batch of what goes together, each mesh in its colour, which its vertices carry.
    void DrawBatch(const WorldView& view, const WorldGl::PieceBatch& batch, const Matrix4& viewProjection,
                   const WorldGl::MergedPieces& buffers);

    /// Blurs what the view drew by its distance from the focus.
    void DrawFocus(const WorldView& view, const Matrix4& projection);

    /// A view for each kind of program that the views will need, each of one small closed mesh, drawn as a camera's
    /// view into a texture with depth: the shadow maps' program first, then the lit ones with the shadow filtering of
    /// the middle quality before the others, then the rest.
    std::vector<WorldView> Rehearsals() const;

    /// Whether pieces bent into the world go to the driver together: tests turn it off to compare.
    static inline bool piecesMayMerge = true;
    static inline uint64_t driverDraws = 0, stillVerticesPlaced = 0;
};

}  // namespace Praxim
