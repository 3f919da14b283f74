/*
 * Keeps a render texture at the wanted pixel size, gives it to the raw image on the same object
 * and makes it the camera's target. Refresh runs on enabling and in each late update, so a resized
 * rectangle or a newly assigned camera is picked up without any call from outside.
 */
#include "engine/ui/graphics/CameraImage.h"

#include <cmath>

#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/RawImage.h"

namespace Praxim {

void CameraImage::Describe(TypeBuilder<CameraImage>& type) {
    type.Base<Component>().Field("camera", &CameraImage::camera).Field("textureSize", &CameraImage::textureSize);
}

void CameraImage::Refresh() {
    if (!camera) return;
    Vector2 size = textureSize;
    // One side at zero or below drops the fixed size: (512, 0) follows the rectangle, whose units
    // times the canvas scale give pixels.
    if (size.x <= 0 || size.y <= 0) {
        const Ref<Canvas> canvas = GetComponentInParent<Canvas>();
        size = Object().GetRectTransform().Size() * (canvas ? canvas->ScaleFactor() : 1.0f);
    }
    const int width = static_cast<int>(std::round(size.x)), height = static_cast<int>(std::round(size.y));
    if (width < 1 || height < 1) return;
    if (!texture || texture->Size() != Vector2(width, height)) {
        texture = std::make_shared<RenderTexture>(width, height);
        if (const Ref<RawImage> image = GetComponent<RawImage>()) image->SetTexture(texture);
    }
    // Tested apart from the resize, so that a camera assigned later still receives the existing
    // texture.
    if (camera->TargetTexture() != texture) camera->SetTargetTexture(texture);
}

}  // namespace Praxim
