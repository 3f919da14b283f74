/*
 * Draws the current engine's canvases into an off-screen window and reads the pixels back into one
 * reused bitmap. The first Take opens the window and its renderer, and a later change of screen
 * size replaces both; until then the two preparing methods do nothing. Save draws the cursor into
 * a copy, so the bitmap that Take returns stays without it.
 */
#include "tools/drive/Photographer.h"

#include "engine/platform/Cursor.h"
#include "engine/platform/Files.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/PictureFiles.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/world/WorldAhead.h"
#include "engine/world/WorldSystem.h"

namespace Praxim {
namespace {

/// The program's own cursor picture where the mouse is, as the display would show it over the window.
void DrawCursor(Bitmap& picture) {
    const SystemCursor& cursor = SystemCursor::Current();
    if (!cursor.IsVisible() || cursor.IsLocked() || !cursor.Image()) return;
    const Bitmap& image = cursor.Image()->Pixels();
    if (image.Width() == 0 || image.Format() != PixelFormat::Rgba) return;
    const Vector2 pointer = Input::Current().PointerPosition();
    // The pointer's y counts from the bottom and the picture's from the top. In a picture 600
    // high, a pointer at 100, 450 with the hot spot at 4, 2 puts the image's corner at 96, 148.
    const glm::ivec2 origin = glm::ivec2(pointer.x, picture.Height() - pointer.y) - cursor.HotSpot();
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const glm::ivec2 at = origin + glm::ivec2(x, y);
            if (at.x < 0 || at.y < 0 || at.x >= picture.Width() || at.y >= picture.Height()) continue;
            const Color32 over = image.Pixel(x, y), under = picture.Pixel(at.x, at.y);
            // Alpha blending in whole numbers: with alpha 51, 200 over 100 gives (10200 + 20400) /
            // 255 = 120.
            const auto mix = [&](uint8_t a, uint8_t b) {
                return static_cast<uint8_t>((a * over.a + b * (255 - over.a)) / 255);
            };
            picture.SetPixel(at.x, at.y, {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), 255});
        }
    }
}

}  // namespace

Photographer::Photographer() = default;
Photographer::~Photographer() = default;

const Bitmap& Photographer::Take() {
    CanvasSystem& canvases = CanvasSystem::Current();
    const glm::ivec2 size = canvases.ScreenSize();
    if (!window || window->PixelSize() != size) {
        // The renderer goes while its window still exists, and the new one is made after the new
        // window, since OpenGL needs a context to work in.
        renderer.reset();
        window.reset();
        window = std::make_unique<Window>(Window::Options{.Size = size, .OffScreen = true});
        renderer = Renderer::CreateForOpenGl();
    }
    // A world that is not updated every frame would otherwise appear as it was at its last update.
    if (WorldSystem& world = WorldSystem::Current(); !world.IsUpdatedEveryFrame()) world.Update();
    canvases.Update();
    canvases.Draw(*renderer);
    renderer->ReadPixels(picture);
    return picture;
}

bool Photographer::Prepare() {
    return renderer && renderer->Prepare(WorldAhead::KindsToPrepare());
}

void Photographer::PrepareAfterFirstFrame() {
    if (renderer) renderer->PrepareAfterFirstFrame(WorldAhead::KindsToPrepare());
}

void Photographer::Save(const std::filesystem::path& file) {
    Bitmap shown = Take();
    DrawCursor(shown);
    Files::Write(file, PictureFiles::EncodePng(shown));
}

}  // namespace Praxim
