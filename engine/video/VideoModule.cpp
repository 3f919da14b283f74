/*
 * Registers the video player as the one component type of this folder.
 */
#include "engine/video/VideoModule.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/video/VideoPlayer.h"

namespace Praxim {

void RegisterVideo(Engine&) {
    RegisterTypes<VideoPlayer>();
}

}  // namespace Praxim
