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

    /// Lets the pieces that are bent into the world each frame, such as a character's skin, hair and clothes, go to the
    /// driver together: in one draw for each program into the view, with each piece's colour given by its vertices,
    /// and in one draw into the shadow map. They do unless a test that compares them with pieces drawn one by one says
    /// not.
    static void LetPiecesMerge(bool merge);
    /// How many draws this process has asked the driver for, into views and shadow maps: each costs the driver's fixed
    /// work for a draw, which a software driver does on the calling thread.
    static uint64_t DriverDraws();

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace Praxim
