/*
 * Takes a message's dialog from its node or from the first alternative, and leaves it null when
 * there is none.
 */
#include "framework/dialog/events/DialogEvents.h"

#include "framework/dialog/model/Dialog.h"

namespace Praxim {

// The base is built before the member, so the node is asked for its dialog before it is moved.
DialogEvent::DialogNodeEvent::DialogNodeEvent(std::shared_ptr<Praxim::DialogNode> node)
    : DialogEvent(node ? node->GetDialog() : nullptr), dialogNode(std::move(node)) {}

// The front is read only when the list has one, and before the list is moved into the member.
DialogEvent::NodeSelectionRequired::NodeSelectionRequired(std::vector<std::shared_ptr<Praxim::DialogNode>> alternatives)
    : DialogEvent(alternatives.empty() ? nullptr : alternatives.front()->GetDialog()),
      alternatives(std::move(alternatives)) {}

}  // namespace Praxim
