/*
 * Raises the button's event on a click, unless the button is not interactable.
 */
#include "engine/ui/widgets/Button.h"

namespace Praxim {

void Button::Describe(TypeBuilder<Button>& type) {
    type.Base<Selectable>().Field("onClick", &Button::onClick).Method("Click", &Button::Click);
}

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace Praxim
