/*
 * Validates a render texture's size and depth, and reports each drawing as a change of its whole
 * area.
 */
#include "engine/render/RenderTexture.h"

#include <fmt/format.h>

#include "engine/core/Exceptions.h"

namespace Praxim {
namespace {

glm::ivec2 CheckedSize(int width, int height, int depthBits) {
    if (width < 1 || height < 1) {
        throw ArgumentOutOfRangeException(fmt::format("A render texture cannot be {} by {} pixels", width, height));
    }
    if (depthBits != 0 && depthBits != 16 && depthBits != 24) {
        throw ArgumentOutOfRangeException(fmt::format("A render texture cannot have a depth of {} bits", depthBits));
    }
    return {width, height};
}

}  // namespace

// The check runs while the base's arguments are evaluated, so a bad size or depth throws before
// `Texture` is constructed.
RenderTexture::RenderTexture(int width, int height, int depthBits)
    : Texture(CheckedSize(width, height, depthBits), TextureFilter::Linear), depthBits(depthBits) {}

void RenderTexture::MarkDrawn() {
    created = true;
    Changed({0, 0, Width(), Height()});
}

}  // namespace Praxim
