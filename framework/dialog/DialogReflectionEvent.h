#pragma once

#include <memory>
#include <string>

#include "framework/events/bus/EventMessage.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"

namespace Praxim {

struct DialogNode;

/// Published when a dialogue shows a node for the learner to reflect on. The dialogue waits until a listener marks it
/// read.
class DialogReflectionEvent final : public EventBus::EventMessage {
public:
    explicit DialogReflectionEvent(std::shared_ptr<const DialogNode> node) : node(std::move(node)) {}

    const DialogNode& Node() const { return *node; }
    /// The node's phrase, as it stands.
    std::string Text() const;
    bool IsRead() const { return isRead; }
    /// Lets the dialogue go on; only the first call does anything.
    void MarkRead();

    IEngineEvent& Read() { return read; }

private:
    std::shared_ptr<const DialogNode> node;
    bool isRead = false;
    InterfacedEngineEvent read;
};

}  // namespace Praxim
