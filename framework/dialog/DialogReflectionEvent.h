#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/events/bus/EventMessage.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"

namespace Praxim {

/// What a dialogue node says to the learner: the line itself, the feedback that comes with it, and its tags.
struct DialogNode {
    std::string Phrase;
    std::string Feedback;
    std::vector<std::string> Tags;

    /// Compared without regard to case.
    bool HasTag(std::string_view tag) const;
};

/// Published when a dialogue shows a node for the learner to reflect on. The dialogue waits until a listener marks it
/// read.
class DialogReflectionEvent final : public EventBus::EventMessage {
public:
    explicit DialogReflectionEvent(DialogNode node) : node(std::move(node)) {}

    const DialogNode& Node() const { return node; }
    const std::string& Text() const { return node.Phrase; }
    bool IsRead() const { return isRead; }
    /// Lets the dialogue go on; only the first call does anything.
    void MarkRead();

    IEngineEvent& Read() { return read; }

private:
    DialogNode node;
    bool isRead = false;
    InterfacedEngineEvent read;
};

}  // namespace Praxim
