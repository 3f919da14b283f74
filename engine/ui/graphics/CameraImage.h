#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Praxim {

class Camera;
class RenderTexture;

/// Shows what a camera sees in the raw image on its object: the camera draws into a texture as large as the image is
/// on the screen, in pixels, made again whenever that size changes, or into one of a fixed size.
class CameraImage final : public Component {
public:
    static void Describe(TypeBuilder<CameraImage>& type);

    const std::shared_ptr<RenderTexture>& Texture() const { return texture; }

    Ref<Praxim::Camera> camera;
    /// In pixels; 0 follows the image.
    Vector2 textureSize{0};

protected:
    void OnEnabled() override { Refresh(); }
    void OnLateUpdate() override { Refresh(); }

private:
    void Refresh();

    std::shared_ptr<RenderTexture> texture;
};

}  // namespace Praxim
