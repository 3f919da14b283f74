#pragma once

#include <map>
#include <optional>
#include <string>

#include "framework/events/bus/EventMessage.h"
#include "framework/events/relays/EventLocation.h"
#include "framework/services/scoring/ScoringDefinition.h"

namespace Praxim {

/// Points were earned or lost.
class ScoreEventMessage : public EventBus::EventMessage {
public:
    explicit ScoreEventMessage(std::optional<ScoringDefinition> definition, std::string description = {},
                               std::optional<EventLocation> location = {});

    const std::optional<ScoringDefinition>& Definition() const { return definition; }
    /// 0 without a definition.
    int Score() const { return definition ? definition->Value() : 0; }
    /// The one that it was given, or else its definition's display name.
    std::string Description() const;
    const std::optional<EventLocation>& Location() const { return location; }

    std::string ToString() const override;

    /// For its sender to fill.
    std::map<std::string, std::string> Tags;

private:
    std::optional<ScoringDefinition> definition;
    std::string description;
    std::optional<EventLocation> location;
};

}  // namespace Praxim
