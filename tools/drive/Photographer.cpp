#include "tools/drive/Photographer.h"

#include "engine/platform/Files.h"
#include "engine/platform/Window.h"
#include "engine/render/PictureFiles.h"
#include "engine/render/Renderer.h"
#include "engine/ui/graphics/CanvasSystem.h"

namespace Praxim {

Photographer::Photographer() = default;
Photographer::~Photographer() = default;

Bitmap Photographer::Take() {
    CanvasSystem& canvases = CanvasSystem::Current();
    const glm::ivec2 size = canvases.ScreenSize();
    if (!window || window->PixelSize() != size) {
        renderer.reset();
        window.reset();
        window = std::make_unique<Window>(Window::Options{.Size = size, .OffScreen = true});
        renderer = Renderer::CreateForOpenGl();
    }
    canvases.Update();
    canvases.Draw(*renderer);
    return renderer->ReadPixels();
}

bool Photographer::Prepare() {
    return renderer && renderer->Prepare();
}

void Photographer::Save(const std::filesystem::path& file) {
    Files::Write(file, PictureFiles::EncodePng(Take()));
}

}  // namespace Praxim
