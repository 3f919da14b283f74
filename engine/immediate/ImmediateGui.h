#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"

namespace Praxim {

class Component;
class Texture;

/// A component that draws with the immediate-mode interface (Immediate.h) in every frame while it is added.
class IImmediateGui {
public:
    virtual void OnImmediateGui() = 0;
    /// Lower depths draw on top of higher ones.
    virtual int ImmediateGuiDepth() const { return 0; }

protected:
    ~IImmediateGui() = default;
};

/// The immediate-mode interface of one run: it feeds the frame's input to the library, has the components that draw
/// with it draw after the late update, and hands the triangles to the canvases, which draw them over everything. It
/// costs nothing while no component draws with it.
///
/// Its coordinates are screen pixels from the top left corner, as a screenshot's.
class ImmediateGui : public Trackable {
public:
    static ImmediateGui& Current();

    ImmediateGui();
    ~ImmediateGui();
    ImmediateGui(const ImmediateGui&) = delete;
    ImmediateGui& operator=(const ImmediateGui&) = delete;

    /// The component must implement `IImmediateGui`. Adding it twice adds it once.
    void Add(Component& drawer);
    void Remove(const Component& drawer);

    /// Runs this frame's drawing. The engine calls it after the late update.
    void Update();
    /// Puts the last frame's triangles on top of a frame.
    void AddTo(DrawList& frame);

    /// Whether a press at that place lands on something drawn here in the last frame, which the interface beneath
    /// then does not see.
    bool Claims(Vector2 screenPosition) const;

    /// A text drawn in the last frame, and where: what a person reading the screen sees of it.
    struct Shown {
        std::string Text;
        Rect Area;
    };
    const std::vector<Shown>& ShownTexts() const { return shownTexts; }

    /// For the drawing functions: the id the library knows a texture by, valid until the frame is drawn.
    void* TextureId(std::shared_ptr<const Texture> texture);
    void Record(std::string text, const Rect& area);
    void Claim(const Rect& area);
    /// Whether the components are drawing, which is when the drawing functions may be called.
    bool IsDrawing() const;

    /// The library's state, for the drawing functions.
    struct Context;
    Context& LibraryContext() { return *context; }

private:
    void FeedInput();
    void CollectTriangles();

    std::unique_ptr<Context> context;
    std::vector<Ref<Component>> drawers;
    std::vector<std::pair<Mesh, Clip>> meshes;
    std::vector<Shown> shownTexts, nextShownTexts;
    std::vector<Rect> claimed, nextClaimed;
    std::vector<std::shared_ptr<const Texture>> frameTextures;
};

}  // namespace Praxim
