/*
 * Turns a scoring event into text, falling back on its optional definition where the event itself
 * has no words.
 */
#include "framework/services/scoring/ScoreEventMessage.h"

#include <fmt/format.h>

namespace Praxim {

ScoreEventMessage::ScoreEventMessage(std::optional<ScoringDefinition> definition, std::string description,
                                     std::optional<EventLocation> location)
    : definition(std::move(definition)), description(std::move(description)), location(std::move(location)) {}

std::string ScoreEventMessage::Description() const {
    return description.empty() && definition ? definition->DisplayName() : description;
}

std::string ScoreEventMessage::ToString() const {
    // Without a definition an empty one stands in, so the line shows score 0 with a blank category
    // and id.
    const ScoringDefinition shown = definition.value_or(ScoringDefinition());
    return fmt::format("Score = [{} @ '{}'] ({})", Score(), shown.Category(), shown.Id());
}

}  // namespace Praxim
