#pragma once

#include <memory>
#include <string>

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

/// A sequencer whose every step refuses, naming which one it is.
class UnimplementedSequencer : public IGameSequence {
public:
    void ReportSelection() override { Refuse(); }
    void ReportComplete() override { Refuse(); }
    void Resolve() override { Refuse(); }
    void Next() override { Refuse(); }

protected:
    explicit UnimplementedSequencer(const char* kind) : kind(kind) {}

private:
    [[noreturn]] void Refuse() const {
        throw NotSupportedException(std::string("The ") + kind + " game sequencer is not implemented");
    }

    const char* kind;
};

class AutoSequencer final : public UnimplementedSequencer {
public:
    AutoSequencer() : UnimplementedSequencer("automatic") {}
};

class ConfirmationSequencer final : public UnimplementedSequencer {
public:
    ConfirmationSequencer() : UnimplementedSequencer("confirming") {}
};

namespace SequencerFactory {

/// A confirming sequencer for anything but `Auto`.
inline std::unique_ptr<IGameSequence> Get(Sequensors type) {
    if (type == Sequensors::Auto) return std::make_unique<AutoSequencer>();
    return std::make_unique<ConfirmationSequencer>();
}

}  // namespace SequencerFactory
}  // namespace Praxim
