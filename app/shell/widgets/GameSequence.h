#pragma once

#include <memory>

#include "engine/core/Exceptions.h"

namespace Praxim {

/// How a game would step through its parts. Nothing runs games this way yet: every step of both sequencers refuses.
class IGameSequence {
public:
    virtual ~IGameSequence() = default;
    virtual void ReportSelection() = 0;
    virtual void ReportComplete() = 0;
    virtual void Resolve() = 0;
    virtual void Next() = 0;
};

enum class Sequensors { Auto = 0, Confirmation = 1 };

class AutoSequencer final : public IGameSequence {
public:
    void ReportSelection() override { Refuse(); }
    void ReportComplete() override { Refuse(); }
    void Resolve() override { Refuse(); }
    void Next() override { Refuse(); }

private:
    [[noreturn]] static void Refuse() {
        throw NotSupportedException("The automatic game sequencer is not implemented");
    }
};

class ConfirmationSequencer final : public IGameSequence {
public:
    void ReportSelection() override { Refuse(); }
    void ReportComplete() override { Refuse(); }
    void Resolve() override { Refuse(); }
    void Next() override { Refuse(); }

private:
    [[noreturn]] static void Refuse() {
        throw NotSupportedException("The confirming game sequencer is not implemented");
    }
};

namespace SequencerFactory {

/// A confirming sequencer for anything but `Auto`.
inline std::unique_ptr<IGameSequence> Get(Sequensors type) {
    if (type == Sequensors::Auto) return std::make_unique<AutoSequencer>();
    return std::make_unique<ConfirmationSequencer>();
}

}  // namespace SequencerFactory
}  // namespace Praxim
