/*
 * Setters for optional scene parts, each of which returns quietly when its reference is empty.
 */
#include "app/duel/NullSafe.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/text/TextGraphic.h"
#include "framework/styling/cascade/QuorbleElement.h"

namespace Praxim::NullSafe {

void SetText(const Ref<TextGraphic>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void Recolour(const Ref<TextGraphic>& text, std::string styleClass, Color color) {
    if (!text) return;
    // When the text has a style element, `color` goes unused and the class alone decides; without
    // one, `styleClass` is ignored.
    if (const auto element = text->GetComponent<QuorbleElement>()) {
        element->SetState(std::move(styleClass));
    } else {
        text->SetColor(color);
    }
}

}  // namespace Praxim::NullSafe
