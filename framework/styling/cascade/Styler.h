#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace Praxim {

class BoxGraphic;
class Graphic;
class SceneObject;
class TextGraphic;
struct CssDeclaration;
struct StyleRule;

/// The components of an object that declarations act on, looked up once.
struct StyleTarget {
    StyleTarget() = default;
    explicit StyleTarget(SceneObject& object);

    Ref<SceneObject> object;
    Ref<Graphic> graphic;
    /// The graphic again, where it is of these kinds.
    Ref<TextGraphic> text;
    Ref<BoxGraphic> box;
    bool isIcon = false;
};

/// Applies declarations to objects. A bad value is logged and skipped; docs/styling.md lists the properties.
namespace Styler {

void ApplyStyleProperty(const StyleTarget& target, const CssDeclaration& styleProperty);
void ApplyStyle(const Ref<SceneObject>& target, const StyleRule& rule);

/// Magenta, with a warning, when the value is no colour.
Color ExtractColorValue(const CssDeclaration& declaration);
/// Colours the object's gradient or else its graphic, but never a text. Returns false when it has neither.
bool SetBackgroundColor(const StyleTarget& target, Color color);

}  // namespace Styler
}  // namespace Praxim
