#pragma once

#include <memory>

#include "engine/render/Bitmap.h"

namespace Praxim {

class DrawList;
class RenderTexture;
struct WorldView;

/// Turns draw lists into pixels.
class Renderer {
public:
    /// Draws into the window of the current OpenGL ES 3 context, which needs no depth or stencil buffer and must stay
    /// current for as long as the renderer lives. Throws `InvalidOperationException` when it cannot be used.
    static std::unique_ptr<Renderer> CreateForOpenGl();

    virtual ~Renderer() = default;

    /// Replaces the whole picture. Showing it is up to the window.
    virtual void Draw(const DrawList& list) = 0;
    /// The same, for a list that differs from the one this renderer drew last only within `changed`, in pixels from
    /// the bottom left corner: as when only what a texture shows has changed. Only that area is drawn again.
    virtual void Draw(const DrawList& list, const Rect& changed) = 0;
    /// The picture just drawn, into `picture`, whose memory serves again while it is large enough: a reader of every
    /// frame keeps one picture, so that no frame allocates the window's pixels anew. Call it before the window's
    /// buffers are swapped.
    virtual void ReadPixels(Bitmap& picture) = 0;
    Bitmap ReadPixels() {
        Bitmap picture;
        ReadPixels(picture);
        return picture;
    }

    /// Draws what a camera sees into its target, or under the next `Draw` when it has none.
    virtual void DrawWorld(const WorldView& view) = 0;
    /// Draws a list into a texture instead of the window; the list's size should be the texture's.
    virtual void Draw(const DrawList& list, const std::shared_ptr<RenderTexture>& target) = 0;
    /// What was last drawn into the texture; rows from the top.
    virtual Bitmap ReadPixels(const std::shared_ptr<RenderTexture>& texture) = 0;

    /// What `Prepare` readies.
    enum class Kinds {
        /// The kinds of batch that the pages draw.
        Batches,
        /// Those and the kinds of the 3D world's materials, whose code costs the driver tens of megabytes that a
        /// learner who stays in the pages never needs: for when a 3D view is on its way (see `WorldAhead`).
        BatchesAndWorld,
    };

    /// Draws one kind of batch that it has not drawn before, over the picture just shown, which the next `Draw`
    /// replaces; or one kind of the 3D world's materials, into a small texture that nobody shows. A driver that draws
    /// in software compiles its code for each kind on first use, which would otherwise stall the frame that first
    /// shows one, such as the first of a 3D stage or set. The first call instead lets go of what the loader alone
    /// needed of the driver's libraries, unless a frame after the first already did. Returns whether kinds of those
    /// asked for remain. Call it between frames, after the picture has been shown or read.
    virtual bool Prepare(Kinds) { return false; }

    /// After the first frame, which shows a page's background alone and takes the driver no code: lets go of the
    /// loader's tables and readies the kind that pages draw first, text, in the time that such a frame leaves before
    /// the next, the first to show text.
    void PrepareAfterFirstFrame(Kinds kinds) {
        for (int call = 0; call < 2 && Prepare(kinds); ++call) {
        }
    }
};

}  // namespace Praxim
