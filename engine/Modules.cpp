/*
 * Runs the registration functions of the engine's modules one after another on the engine it is
 * given. The calls are written out by hand, so a module takes part once its header is included and
 * its call is added to the list.
 */
#include "engine/Modules.h"

#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/immediate/ImmediateModule.h"
#include "engine/kit/KitModule.h"
#include "engine/model/ModelModule.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/particles/ParticlesModule.h"
#include "engine/physics2d/Physics2DModule.h"
#include "engine/physics3d/Physics3DModule.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/events/EventsModule.h"
#include "engine/ui/graphics/GraphicsModule.h"
#include "engine/ui/layout/LayoutModule.h"
#include "engine/ui/text/TextModule.h"
#include "engine/ui/widgets/WidgetsModule.h"
#include "engine/video/VideoModule.h"
#include "engine/web/WebModule.h"
#include "engine/world/WorldModule.h"

namespace Praxim {

// The calls run strictly in the order written, so whatever one module sets up while registering is
// in place for those after it. Keep that in mind before moving a line.
void RegisterEngineModules(Engine& engine) {
    RegisterTweens(engine);
    RegisterGraphics(engine);
    RegisterAnimation(engine);
    RegisterPhysics2D(engine);
    RegisterPhysics3D(engine);
    RegisterParticles(engine);
    RegisterAudio(engine);
    RegisterVideo(engine);
    RegisterPointerEvents(engine);
    RegisterWidgets(engine);
    RegisterKit(engine);
    RegisterLayout(engine);
    RegisterText(engine);
    RegisterWeb(engine);
    RegisterWorld(engine);
    RegisterNavigationMeshes(engine);
    RegisterModels(engine);
    RegisterImmediateGui(engine);
}

}  // namespace Praxim
