#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"

namespace Praxim {

class Canvas;
class Graphic;
class Renderer;
class RenderTexture;
class SceneObject;
class Texture;

/// Draws into textures that the frame shows, just before the frame is drawn: the 3D world does.
class Painter {
public:
    virtual ~Painter() = default;
    /// Whether it would draw something other than what it drew last.
    virtual bool NeedsPainting() const = 0;
    virtual void Paint(Renderer& renderer) = 0;
};

/// A canvas that the 3D world shows: its texture, and where that lies.
struct WorldCanvas {
    Ref<Praxim::Canvas> Canvas;
    std::shared_ptr<RenderTexture> Texture;
    /// From the square of texture coordinates, (0, 0) to (1, 1) at z = 0, to the world.
    Matrix4 QuadToWorld{1};
    /// The layer whose cameras see it; a camera canvas is seen by its camera alone.
    int Layer = 0;
};

/// Turns the enabled canvases into a draw list, in each frame in which one of them has changed, and finds what lies
/// under a pointer. It needs no graphics context.
class CanvasSystem : public Trackable {
public:
    static CanvasSystem& Current();

    CanvasSystem();
    ~CanvasSystem();

    /// In pixels; at first 540 by 960. Setting it resizes the root canvases at once.
    Vector2 ScreenSize() const { return screenSize; }
    void SetScreenSize(Vector2 value);

    /// Brings the draw list up to date. The engine calls it in every frame, after the layout.
    void Update();
    const DrawList& Frame() const { return frame; }
    /// Whether the frame differs from the one last given to a renderer.
    bool NeedsDrawing() const;
    /// Draws the world canvases and the painters' textures, and then the frame.
    void Draw(Renderer& renderer);

    /// Drawn first, under every canvas, over the whole screen: what the screen's cameras see. The frame is brought up
    /// to date at once.
    void SetBackdrop(std::shared_ptr<const Texture> texture);
    void AddPainter(Painter& painter) { painters.push_back(&painter); }
    /// Adds triangles over every canvas whenever the frame is built: the immediate-mode interface does.
    void SetOverlay(ActionOf<DrawList&> value) { overlay = std::move(value); }
    /// Whoever draws the frames says how the screen is read as it is drawn now, for a screenshot that the application
    /// takes itself.
    void SetScreenReader(Delegate<Bitmap()> reader) { screenReader = std::move(reader); }
    /// The screen as the frame now shows it; nothing where frames are not drawn, as in a test without a window.
    std::optional<Bitmap> ReadScreen();
    /// The screen keeps the picture that it shows through this frame, and what changed is drawn in the next one: for
    /// a frame that has much else to do, such as the one that loads a 3D set, whose first drawing then waits a frame.
    void KeepPictureThisFrame();
    /// Has the frame built again at the next update, for what the canvases do not know of.
    void Invalidate() { frameOutdated = true; }
    void RemovePainter(const Painter& painter) { std::erase(painters, &painter); }
    /// The camera and world canvases, as of the last update.
    std::vector<WorldCanvas> WorldCanvases() const;

    /// The graphics that take hits at a screen point, the topmost first.
    std::vector<Ref<Graphic>> GraphicsAt(Vector2 point);
    /// What the screen and the masks leave of an object's rectangle, in screen pixels. Empty also when the object is
    /// inactive, faded out by its groups, or under no enabled canvas.
    Rect VisibleArea(const SceneObject& object) const;

private:
    friend class Canvas;
    struct Layer;
    struct WorldLayer;

    void Add(Canvas& canvas);
    void Remove(const Canvas& canvas);
    /// Sorts the layers and brings their trees up to date. Any change makes the frame outdated.
    void Synchronize();
    void SortLayers();
    void SynchronizeWorldLayer(WorldLayer& layer);
    /// Where a screen point meets a world layer, in its texture's pixels; none when it misses.
    std::optional<Vector2> PointOnLayer(const WorldLayer& layer, Vector2 screen) const;
    /// Returns false when a graphic wants to be drawn again in the next frame.
    bool Build();
    /// Calls `visit` with each texture of the frame and the area that it may change, in the frame's order.
    template <class Visit>
    void ForEachTexturedArea(const Visit& visit) const;
    /// Where the frame differs from the one that the renderer drew last, when that differs only in what its textures
    /// show; none when more changed.
    std::optional<Rect> ChangedArea(const Renderer& renderer) const;

    Vector2 screenSize{540, 960};
    std::vector<Ref<Canvas>> canvases;
    /// The canvases that are drawn on their own, the lowest first.
    std::vector<Layer> layers;
    /// The camera and world canvases, drawn into textures of their own.
    std::vector<WorldLayer> worldLayers;
    std::shared_ptr<const Texture> backdrop;
    std::vector<Painter*> painters;
    ActionOf<DrawList&> overlay;
    Delegate<Bitmap()> screenReader;
    /// The frame in which the screen keeps its picture; 0 for none.
    int64_t keptFrame = 0;
    bool layersOutdated = false;
    bool frameOutdated = true;
    bool walking = false;

    DrawList frame, previousFrame;
    bool frameDrawn = false;
    uint64_t drawnTextureRevision = 0;
    /// Of each texture of the frame, in its order, when it was drawn, and by which renderer.
    std::vector<uint64_t> drawnRevisions;
    const Renderer* lastRenderer = nullptr;
};

}  // namespace Praxim
