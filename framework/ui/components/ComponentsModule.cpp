/*
 * Registers the UI components and the world-bound UI types with reflection in a single call.
 */
#include "framework/ui/components/ComponentsModule.h"

#include "engine/reflection/TypeOf.h"
#include "framework/ui/components/IndexedToggleGroup.h"
#include "framework/ui/components/LayoutLinks.h"
#include "framework/ui/components/LoadingCircle.h"
#include "framework/ui/components/PanelWidgets.h"
#include "framework/ui/components/ScrollRectEdgeEvents.h"
#include "framework/ui/components/Slideshow.h"
#include "framework/ui/components/StarRow.h"
#include "framework/ui/world/BindUIElementToWorldObject.h"
#include "framework/ui/world/MessageViewModel.h"

namespace Praxim {

void RegisterUiComponents() {
    // Nothing here discovers types by itself: a new component must be added to a list, and its
    // header included above, because the template needs to name it. The lists hold layout helpers,
    // then widgets, then the types from the world folder.
    RegisterTypes<FollowOtherWithinParentBounds, PreferedSizeByAspectRatio, RectTransformLink, RectTransformWrapper,
                  ShortScreenHeight, TextSizeLayoutElementLink>();
    RegisterTypes<ApplicationQuitButton, IndexedToggleGroup, LoadingCircle, PanelResizer, ProgressIndicator,
                  ScrollRectEdgeElementFader, ScrollRectEventHelper, Slideshow, StarRow, TabNavigationGroup>();
    RegisterTypes<BindUIElementToWorldObject, MessageViewModel>();
}

}  // namespace Praxim
