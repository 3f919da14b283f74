/*
 * Polls the button's Selectable once a frame and passes a change on to the style elements below
 * it. An object without a Selectable counts as answering.
 */
#include "framework/styling/cascade/SwitchedOffLook.h"

#include <string>

#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/events/Selectable.h"
#include "framework/styling/cascade/QuorbleElement.h"

namespace Praxim {

void SwitchedOffLook::Describe(TypeBuilder<SwitchedOffLook>& type) {
    type.Base<Component>();
}

void SwitchedOffLook::OnLateUpdate() {
    const Ref<Selectable> control = GetComponent<Selectable>();
    const bool switchedOff = control && !control->Interactable();
    // An empty optional differs from both true and false, so the first update calls Show whatever
    // the button's state is.
    if (shown != switchedOff) Show(switchedOff);
}

void SwitchedOffLook::Show(bool switchedOff) {
    shown = switchedOff;
    for (const Ref<QuorbleElement>& element : GetComponentsInChildren<QuorbleElement>(Inactive::Include)) {
        // A state that something else gives a part of the button is left to it.
        if (element->State().empty() || element->State() == State)
            element->SetState(switchedOff ? std::string(State) : std::string());
    }
}

}  // namespace Praxim
