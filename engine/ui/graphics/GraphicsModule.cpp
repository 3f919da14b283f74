/*
 * Connects the graphics to the engine: it registers the component types, the loaders for picture
 * files and the canvas system's update in the draw phase.
 */
#include "engine/ui/graphics/GraphicsModule.h"

#include "engine/platform/Files.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/ui/graphics/CameraImage.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Masks.h"
#include "engine/ui/graphics/Polyline.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/graphics/SoftShadow.h"

namespace Praxim {
namespace {

std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& path) {
    auto texture = Texture::Unread(Files::Read(path));
    // The name is the file's without folder or extension: "icons/star.png" becomes "star".
    texture->SetName(path.stem().string());
    return texture;
}

std::shared_ptr<Sprite> LoadSprite(const std::filesystem::path& path) {
    // Loads a texture of its own, apart from one that `LoadTexture` made for the same path.
    return std::make_shared<Sprite>(LoadTexture(path));
}

}  // namespace

void RegisterGraphics(Engine& engine) {
    RegisterTypes<Camera, Canvas, CanvasGroup, CanvasScaler, Graphic, Image, Polyline, RawImage, RectMask, ShapeMask,
                  SoftShadow, CameraImage>();
    const std::vector<std::string> extensions{".png", ".jpg", ".jpeg"};
    Resources::AddLoader(extensions, &LoadTexture);
    // The same extensions are registered twice, with loaders that differ in what they return: a
    // texture or a sprite.
    Resources::AddLoader(extensions, &LoadSprite);
    engine.On(FramePhase::Draw, {&engine.State<CanvasSystem>(), &CanvasSystem::Update});
}

}  // namespace Praxim
