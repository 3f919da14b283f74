#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"

namespace Praxim {

class Canvas;
class Graphic;
class Renderer;
class SceneObject;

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
    void Draw(Renderer& renderer);

    /// The graphics that take hits at a screen point, the topmost first.
    std::vector<Ref<Graphic>> GraphicsAt(Vector2 point);
    /// What the screen and the masks leave of an object's rectangle, in screen pixels. Empty also when the object is
    /// inactive, faded out by its groups, or under no enabled canvas.
    Rect VisibleArea(const SceneObject& object) const;

private:
    friend class Canvas;
    struct Layer;

    void Add(Canvas& canvas);
    void Remove(const Canvas& canvas);
    /// Sorts the layers and brings their trees up to date. Any change makes the frame outdated.
    void Synchronize();
    void SortLayers();
    /// Returns false when a graphic wants to be drawn again in the next frame.
    bool Build();

    Vector2 screenSize{540, 960};
    std::vector<Ref<Canvas>> canvases;
    /// The canvases that are drawn on their own, the lowest first.
    std::vector<Layer> layers;
    bool layersOutdated = false;
    bool frameOutdated = true;
    bool walking = false;

    DrawList frame, previousFrame;
    bool frameDrawn = false;
    uint64_t drawnTextureRevision = 0;
};

}  // namespace Praxim
