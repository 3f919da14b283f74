#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace Praxim {

class SceneObject;
class TextGraphic;

/// Changes to the parts of the duel pages and visualisers that a scene may leave out: each does nothing without its
/// object.
namespace NullSafe {

void SetText(const Ref<TextGraphic>& text, std::string value);
void SetActive(const Ref<SceneObject>& object, bool active);
/// A styled text takes its colour from a style class, which the style sheet keeps; any other is coloured directly.
void Recolour(const Ref<TextGraphic>& text, std::string styleClass, Color color);

}  // namespace NullSafe
}  // namespace Praxim
