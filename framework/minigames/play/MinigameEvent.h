#pragma once

#include <memory>
#include <utility>

#include "framework/events/bus/EventMessage.h"
#include "framework/minigames/model/MinigameElementBase.h"

namespace Praxim {

/// Said on the bus when the quiz shows a question, and when it moves past it.
class MinigameEvent : public EventBus::EventMessage {
public:
    class Start;
    class End;

    std::shared_ptr<MinigameElementBase> Minigame;

protected:
    explicit MinigameEvent(std::shared_ptr<MinigameElementBase> minigame) : Minigame(std::move(minigame)) {}
};

class MinigameEvent::Start final : public MinigameEvent {
public:
    explicit Start(std::shared_ptr<MinigameElementBase> minigame) : MinigameEvent(std::move(minigame)) {}
};

class MinigameEvent::End final : public MinigameEvent {
public:
    explicit End(std::shared_ptr<MinigameElementBase> minigame) : MinigameEvent(std::move(minigame)) {}
};

}  // namespace Praxim
