#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Promise.h"
#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

class EventLocation;
class ScoreEventMessage;

/// What something is worth in points. A value; the module's definitions come with the resource "ScoringDefinitions".
class ScoringDefinition {
public:
    static void Describe(TypeBuilder<ScoringDefinition>& type);

    /// Replaces the definitions, unless the document is empty. A bad one is rejected or throws, and changes nothing.
    static Promise Initialize(const std::string& document);

    /// By id, in any case.
    static std::optional<ScoringDefinition> TryGet(std::string_view id);
    /// Throws `ArgumentOutOfRangeException`.
    static ScoringDefinition Get(std::string_view id);
    /// Finds only an id that is given in lower case.
    static bool Has(std::string_view id);

    static std::optional<ScoringDefinition> TryGetByResourceId(std::string_view resourceId);
    /// Throws `MissingResourceException`, or `InvalidResourceException` before the definitions have arrived.
    static ScoringDefinition GetByResourceId(std::string_view resourceId);

    /// Spares the next definition that is made in code its warning.
    static void SuppressNextDefinitionCreationWarning();

    ScoringDefinition() = default;
    /// Logs a warning, since scores belong in the content.
    ScoringDefinition(std::string id, std::string category, int value);

    const std::string& Id() const { return id; }
    const std::string& Category() const { return category; }
    const std::string& Group() const { return group; }
    int Value() const { return value; }
    /// What content refers to it by.
    const std::string& ResourceId() const { return resourceId; }

    /// The text of its id, of the id without its last dotted parts, or of its category; else the category itself.
    std::string DisplayName() const;

    /// For the event bus; ScoreEventMessage.h has the class.
    std::shared_ptr<ScoreEventMessage> CreateEvent(std::string description = {}) const;
    std::shared_ptr<ScoreEventMessage> CreateEvent(const EventLocation& location, std::string description = {}) const;

    /// By id and category, in any case, and by value.
    bool operator==(const ScoringDefinition& other) const;

private:
    std::string id;
    std::string category;
    std::string group;
    int value = 0;
    std::string resourceId;
};

}  // namespace Praxim
