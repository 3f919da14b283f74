/*
 * Registers the layout component types for reflection and hooks Layout::RebuildNow into the
 * engine's layout phase, so that a single call with the engine sets up both.
 */
#include "engine/ui/layout/LayoutModule.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/ui/layout/Fitters.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LinearLayout.h"
#include "engine/ui/layout/WrappingLayout.h"

namespace Praxim {

void RegisterLayout(Engine& engine) {
    RegisterTypes<AspectRatioFitter, ContentSizeFitter, FlowLayout, GridLayout, HorizontalLayout, LayoutElement,
                  VerticalLayout>();
    engine.On(FramePhase::Layout, &Layout::RebuildNow);
}

}  // namespace Praxim
