#include "framework/styling/StylingModule.h"

#include "engine/markup/Markup.h"
#include "framework/styling/Dadidede.h"
#include "framework/styling/cascade/HierarchyElement.h"
#include "framework/styling/cascade/QuorbleElement.h"
#include "framework/styling/css/CssSources.h"

namespace Praxim {

void RegisterStyling(Engine&) {
    RegisterTypes<CssSources, Dadidede, HierarchyElement, HierarchyRoot, QuorbleElement, QuorbleTextClass,
                  StreamingAssetsCssSource, StringCssSource>();
    Markup::AddObjectAttribute("class", [](SceneObject& object, std::string_view names) {
        object.GetOrAddComponent<QuorbleElement>()->AddClasses(names);
    });
}

}  // namespace Praxim
