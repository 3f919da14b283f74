#include "framework/dialog/DialogReflectionEvent.h"

#include <algorithm>
#include <utility>

#include "engine/core/Strings.h"

namespace Praxim {

bool DialogNode::HasTag(std::string_view tag) const {
    return std::ranges::any_of(Tags,
                               [tag](const std::string& own) { return Strings::EqualsIgnoringAsciiCase(own, tag); });
}

void DialogReflectionEvent::MarkRead() {
    if (std::exchange(isRead, true)) return;
    read.Invoke();
}

}  // namespace Praxim
