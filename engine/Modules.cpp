#include "engine/Modules.h"

#include "engine/audio/AudioModule.h"
#include "engine/ui/graphics/GraphicsModule.h"
#include "engine/video/VideoModule.h"

namespace Praxim {

void RegisterEngineModules(Engine& engine) {
    RegisterGraphics(engine);
    RegisterAudio(engine);
    RegisterVideo(engine);
}

}  // namespace Praxim
