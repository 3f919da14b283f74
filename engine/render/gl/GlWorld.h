#pragma once

#include <memory>

#include "engine/render/Bitmap.h"

namespace Praxim {

class GlTextures;
class RenderTexture;
struct WorldView;

/// The driver's side of the 3D world: meshes in buffers, one small program for each kind of material, the sun's
/// shadow map and the framebuffers of render textures. It leaves the context's state for the caller to restore.
class GlWorld {
public:
    explicit GlWorld(GlTextures& textures);
    ~GlWorld();

    void Draw(const WorldView& view);
    /// Makes the texture's framebuffer current, with a depth buffer when it has one, and sets the viewport to it.
    void BindTarget(const std::shared_ptr<RenderTexture>& target);
    Bitmap ReadPixels(const std::shared_ptr<RenderTexture>& target);
    /// Frees what belonged to meshes and textures that nobody holds any more.
    void ReleaseUnused();
    /// Draws one more kind of material that it has not drawn, lit and shadowed as each quality draws it, into a small
    /// target that nobody shows. A driver that draws in software compiles its code for each kind on first use, which
    /// would otherwise stall the frame that first shows a stage or a set. Returns whether kinds remain.
    bool Prepare();

    /// Whether the four pixels of each 2x2 quad share the samples of their shadows, each taking one of the four and
    /// all their mean: where the driver's derivatives let them, which the first shadows drawn find out.
    static bool SharesShadowSamples();
    /// Lets quads share their work, as they do unless a test that compares it with the work of each pixel says not.
    static void LetQuadsShare(bool share);

    /// Lets the opaque lit surfaces without a picture go to the driver together, each mesh's colour given by its
    /// vertices: the pieces bent into the world each frame, such as a character's skin, hair and clothes, in one draw
    /// for each program into the view and one into the shadow map; the still ones, such as a set's racks and boxes,
    /// placed in the world once while they stay in view, in one draw for each program. They do unless a test that
    /// compares them with surfaces drawn one by one says not.
    static void LetPiecesMerge(bool merge);
    /// How many vertices of still surfaces this process has placed in the world to draw them together.
    static uint64_t StillVerticesPlaced();
    /// How many draws this process has asked the driver for, into views and shadow maps: each costs the driver's fixed
    /// work for a draw, which a software driver does on the calling thread.
    static uint64_t DriverDraws();

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace Praxim
