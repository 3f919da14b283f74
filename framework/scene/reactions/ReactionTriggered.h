#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "framework/events/bus/EventMessage.h"

namespace Praxim {

class Transform;

/// Says that a reaction of the scene fired: the learner clicked, tapped or walked into something that listens.
struct ReactionTriggered final : EventBus::EventMessage {
    ReactionTriggered(std::string key, Ref<Praxim::Transform> transform)
        : Key(std::move(key)), Transform(std::move(transform)) {}

    std::string Key;
    /// Of the reacting object.
    Ref<Praxim::Transform> Transform;
};

}  // namespace Praxim
