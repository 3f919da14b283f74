/*
 * Gives a reflection node's text and records on its frame that it was read.
 */
#include "framework/dialog/DialogReflectionEvent.h"

#include <utility>

#include "framework/dialog/model/Dialog.h"

namespace Praxim {

std::string DialogReflectionEvent::Text() const {
    return DialogNode() ? DialogNode()->GetPhrase() : std::string();
}

bool DialogReflectionEvent::IsRead() const {
    return NodeFrame().IsReflectionRead;
}

void DialogReflectionEvent::MarkRead() {
    // The flag is set before the listeners run, so a listener that calls MarkRead again returns at
    // once.
    if (std::exchange(marked, true)) return;
    read.Invoke();
    NodeFrame().IsReflectionRead = true;
}

}  // namespace Praxim
