/*
 * Makes the styling components known by type and ties the `class` attribute of markup to them. The
 * registration keeps no state of its own: what it sets up is used later, when markup creates
 * objects and the attribute's handler fills in their classes.
 */
#include "framework/styling/StylingModule.h"

#include "engine/markup/Markup.h"
#include "framework/styling/Dadidede.h"
#include "framework/styling/cascade/HierarchyElement.h"
#include "framework/styling/cascade/QuorbleElement.h"
#include "framework/styling/cascade/SwitchedOffLook.h"
#include "framework/styling/css/CssSources.h"
#include "framework/styling/graphics/BackgroundImage.h"
#include "framework/styling/graphics/CircleGraphic.h"
#include "framework/styling/graphics/GradientGraphic.h"
#include "framework/styling/graphics/MaterialShadowCoordinator.h"
#include "framework/styling/graphics/RadialGradient.h"
#include "framework/styling/graphics/RoundedImage.h"
#include "framework/styling/graphics/Shadows.h"
#include "framework/styling/graphics/TooltipStem.h"
#include "framework/styling/graphics/UIGradient.h"
#include "framework/styling/graphics/UISkewer.h"

namespace Praxim {

void RegisterStyling(Engine&) {
    RegisterTypes<CssSources, Dadidede, HierarchyElement, HierarchyRoot, QuorbleElement, QuorbleTextClass,
                  StreamingAssetsCssSource, StringCssSource, SwitchedOffLook>();
    RegisterTypes<BackgroundImage, CircleGraphic, GradientGraphic, RoundedImage, RoundedBorder, ShadowGraphic,
                  BoxShadow, CircleShadow, MaterialShadowCoordinator, MultiImage, TiledImage, TooltipStem, UIGradient,
                  UISkewer>();
    RegisterTypes<RadialGradientBase, RadialGradient, RadialGradientBeams>();
    // The names are appended to whatever classes the object's QuorbleElement already holds, and
    // the component is added first if there is none. `title big` adds two classes. No restyle is
    // asked for here, since AddClasses does not report a change.
    Markup::AddObjectAttribute("class", [](SceneObject& object, std::string_view names) {
        object.GetOrAddComponent<QuorbleElement>()->AddClasses(names);
    });
}

}  // namespace Praxim
