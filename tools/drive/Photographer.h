#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/Bitmap.h"

namespace Praxim {

class Renderer;
class Window;

/// Draws the current engine's screen with no display. Until the first picture it costs nothing.
class Photographer {
public:
    Photographer();
    ~Photographer();

    /// Waits until the picture is drawn, which a timing of it needs: the driver may draw in the background. The
    /// picture lasts until the next; it is read into the same memory every time.
    const Bitmap& Take();
    /// As the application's main loop does in a frame with nothing new to show: see `Renderer::Prepare`.
    bool Prepare();
    /// As the main loop does after its first frame: see `Renderer::PrepareAfterFirstFrame`.
    void PrepareAfterFirstFrame();
    /// Whether the first picture has been taken, which opens a window off screen.
    bool IsOpen() const { return window != nullptr; }
    /// As a PNG file.
    void Save(const std::filesystem::path& file);

private:
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    Bitmap picture;
};

}  // namespace Praxim
