#include "framework/dialog/DialogReflectionEvent.h"

#include <algorithm>
#include <utility>

#include "framework/dialog/model/Dialog.h"

namespace Praxim {

std::string DialogReflectionEvent::Text() const {
    return node->GetPhrase();
}

void DialogReflectionEvent::MarkRead() {
    if (std::exchange(isRead, true)) return;
    read.Invoke();
}

}  // namespace Praxim
