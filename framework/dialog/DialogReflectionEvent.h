#pragma once

#include <memory>
#include <string>

#include "framework/dialog/runtime/NodeFrames.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"

namespace Praxim {

/// Published when a dialogue shows a node for the learner to reflect on. The dialogue waits on that line until a
/// listener marks it read.
class DialogReflectionEvent final : public TextNodeFrame::NodeFrameEvent {
public:
    using NodeFrameEvent::NodeFrameEvent;

    const Praxim::DialogNode& Node() const { return *DialogNode(); }
    /// The node's phrase, as it stands.
    std::string Text() const;
    /// Whether the frame's reflection has been read.
    bool IsRead() const;
    /// Runs the `Read` listeners, then lets the dialogue go on; only the first call does anything.
    void MarkRead();

    IEngineEvent& Read() { return read; }

private:
    bool marked = false;
    InterfacedEngineEvent read;
};

}  // namespace Praxim
