#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/world/SideBySide.h"
#include "engine/world/WorldView.h"

namespace Praxim {

class Camera;
class Engine;
class Light;
class RenderTexture;
class Texture;
class WorldRenderer;

/// Turns what the enabled cameras see into views for the renderer, in each frame after the layout.
///
/// Every camera draws into a texture: its own, or the screen's, which the canvas system shows under every canvas. So
/// the 3D world fits the 2D frame: a world that stands still draws nothing, and the frame is drawn again only when a
/// view differs from the one last drawn. Cameras with textures draw first, then the screen's from the lowest depth.
class WorldSystem : public Trackable, private Painter {
public:
    static WorldSystem& Current();

    explicit WorldSystem(Engine& engine);
    ~WorldSystem() override;

    void Add(WorldRenderer& renderer);
    void Remove(const WorldRenderer& renderer);
    void Add(Light& light);
    void Remove(const Light& light);
    Ref<Light> Sun() const;

    /// Builds the views of this frame.
    void Update();
    /// The frame's own call: `Update`, unless that is switched off.
    void UpdateFrame() {
        if (updatedEveryFrame) Update();
    }
    /// Whether every frame builds its views, as a program that draws its frames needs. One that draws a picture only
    /// now and then, as a test does, switches it off and calls `Update` before it draws: for a 3D world the views
    /// cost more than all the rest of a frame.
    void SetUpdatedEveryFrame(bool value) { updatedEveryFrame = value; }
    bool IsUpdatedEveryFrame() const { return updatedEveryFrame; }
    /// As of the last update, in the order they draw.
    const std::vector<WorldView>& Views() const { return views; }
    /// What the screen's cameras draw into; null while none does.
    const std::shared_ptr<RenderTexture>& ScreenTexture() const { return screen; }

private:
    bool NeedsPainting() const override { return signature != drawnSignature; }
    void Paint(Renderer& renderer) override;

    /// Bends the skins that the cameras will gather, several at once.
    void BendSkins(std::span<const Ref<Camera>> cameras) const;
    /// Adds what the camera sees, and returns the box around it.
    Bounds Gather(const Camera& camera, WorldView& view) const;
    void AddCanvases(const Camera& camera, WorldView& view) const;
    static void Sort(const Camera& camera, WorldView& view);
    void Illuminate(WorldView& view, const Bounds& seen) const;
    /// The revisions of the textures drawn elsewhere that a view shows, as world canvases.
    uint64_t SignShownTextures(const WorldView& view) const;
    static bool Shows(const WorldView& view, const Texture& texture);
    static uint64_t Sign(const WorldView& view);
    /// Of all the views.
    uint64_t Sign() const;

    std::vector<Ref<WorldRenderer>> renderers;
    std::vector<Ref<Praxim::Light>> lights;
    std::vector<WorldView> views;
    std::vector<Ref<Camera>> viewCameras;
    std::shared_ptr<RenderTexture> screen;
    std::vector<uint64_t> viewSignatures, drawnViewSignatures, drawnShown;
    std::vector<std::vector<Rect>> drawnUnseen;
    uint64_t signature = 0, drawnSignature = 0;
    bool updatedEveryFrame = true;
    /// The main thread and three more bend the skins.
    mutable SideBySide bending{3};
};

}  // namespace Praxim
