#include "app/shell/media/MediaModule.h"

#include "app/shell/media/VideoController.h"
#include "app/shell/media/VideoGuiControls.h"
#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

void RegisterMediaAndSettings(Engine&) {
    RegisterTypes<VideoController, VideoGuiControls>();
}

}  // namespace Praxim
