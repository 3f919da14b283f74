/*
 * Holds the module's scoring definitions in a registry in the engine's state and looks them up by
 * id or resource id. Initialize must have filled it before Get or GetByResourceId can succeed, and
 * a load replaces the registry as a whole. The lookups hand out copies, so a definition that a
 * caller keeps is not touched by a later load. A definition also finds its own display text and
 * wraps itself in a ScoreEventMessage.
 */
#include "framework/services/scoring/ScoringDefinition.h"

#include <algorithm>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Strings.h"
#include "engine/core/Unicode.h"
#include "engine/scene/Engine.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/serialization/JsonConverter.h"
#include "framework/services/config/App.h"
#include "framework/services/resources/ResourceException.h"
#include "framework/services/scoring/ScoreEventMessage.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {
namespace {

struct Registry {
    /// By case-folded id.
    Strings::Map<ScoringDefinition> byId;
    // Keyed by the resource id as written, so this lookup, unlike the one by id, depends on case.
    Strings::Map<ScoringDefinition> byResourceId;
    bool suppressNextWarning = false;
};

Registry& TheRegistry() {
    return Engine::Current().State<Registry>();
}

std::optional<ScoringDefinition> Find(const Strings::Map<ScoringDefinition>& definitions, std::string_view key) {
    const auto found = definitions.find(key);
    return found == definitions.end() ? std::nullopt : std::optional(found->second);
}

bool UsesFormerKey(const JsonValue& item) {
    const auto* members = item.As<JsonValue::Object>();
    return members && std::ranges::count(*members, "BaseValue", &JsonValue::Object::value_type::first);
}

// Builds both maps apart from the live registry. The first definition of an id wins; later ones
// are reported together in one error and do not stop the load.
Registry Index(const std::vector<ScoringDefinition>& definitions) {
    Registry registry;
    std::multimap<std::string, std::string> duplicates;
    for (const ScoringDefinition& definition : definitions) {
        const std::string key = Unicode::FoldCase(definition.Id());
        if (!registry.byId.emplace(key, definition).second) {
            duplicates.emplace(key, definition.Id());
        } else if (!definition.ResourceId().empty()) {
            // Reached only for an id that was new, so a duplicate cannot be found by its resource
            // id either. When two ids share a resource id, the first keeps it, without a log line.
            registry.byResourceId.emplace(definition.ResourceId(), definition);
        }
    }
    if (!duplicates.empty()) {
        // Counts the surplus entries, not the ids: Bonus, bonus and BONUS make 2, since the first
        // was accepted.
        std::string text = fmt::format("Duplicate ScoringDefinitions : {}", duplicates.size());
        for (const auto& [key, id] : duplicates) text += "\n   Duplicate: " + id;
        Logger::Error(text);
    }
    return registry;
}

}  // namespace

// Ties the fields to the keys of the content's JSON. The id is read from "name", while DisplayName
// is worked out by its method.
void ScoringDefinition::Describe(TypeBuilder<ScoringDefinition>& type) {
    type.Field("Id", &ScoringDefinition::id, Json::Name{"name"})
        .Field("Category", &ScoringDefinition::category, Json::Name{"category"})
        .Field("Group", &ScoringDefinition::group, Json::Name{"group"})
        .Field("Value", &ScoringDefinition::value, Json::Name{"value"})
        .Field("ResourceId", &ScoringDefinition::resourceId, Json::Name{"resource_id"})
        .Property("DisplayName", &ScoringDefinition::DisplayName);
}

Promise ScoringDefinition::Initialize(const std::string& document) {
    Log::Write("ScoringDefinition", "Scoring definitions downloaded");
    if (document.empty() || Strings::Trim(document) == "[]") {
        Logger::Warning("No scoredefinition data");
        return Promise::Resolved();
    }
    const JsonValue json = JsonValue::Parse(document);
    const auto* items = json.As<JsonValue::Array>();
    if (!items) throw JsonException("The scoring definitions are not a list.");
    // Must run on the raw JSON, since the converted definitions no longer tell which keys an item
    // had. One such item rejects the whole list.
    if (std::ranges::any_of(*items, &UsesFormerKey)) {
        return Promise::Rejected(
            InvalidResourceException("Use of deprecated property name: 'BaseValue'. Has been renamed to 'Value', "
                                     "please update your data accordingly."));
    }
    // A plain "[]" was accepted above; this meets an empty list in another spelling, such as "[
    // ]".
    if (items->empty()) {
        return Promise::Rejected(
            InvalidResourceException("Data couldn't be parsed correctly or there is no data in the file."));
    }
    // Conversion and indexing finish before the assignment, so a throw here leaves the old
    // registry whole. The new registry also resets suppressNextWarning.
    TheRegistry() = Index(JsonConverter::FromJson<std::vector<ScoringDefinition>>(json).value());
    App::LogAt(DebugLevel::Info, fmt::format("{} definitions loaded", TheRegistry().byId.size()));
    return Promise::Resolved();
}

std::optional<ScoringDefinition> ScoringDefinition::TryGet(std::string_view id) {
    return Find(TheRegistry().byId, Unicode::FoldCase(id));
}

ScoringDefinition ScoringDefinition::Get(std::string_view id) {
    if (std::optional<ScoringDefinition> found = TryGet(id)) return *std::move(found);
    throw ArgumentOutOfRangeException(fmt::format("ScoringDefinition not found: '{}'", id));
}

bool ScoringDefinition::Has(std::string_view id) {
    return TheRegistry().byId.contains(id);
}

std::optional<ScoringDefinition> ScoringDefinition::TryGetByResourceId(std::string_view resourceId) {
    return Find(TheRegistry().byResourceId, resourceId);
}

ScoringDefinition ScoringDefinition::GetByResourceId(std::string_view resourceId) {
    if (resourceId.empty()) throw ArgumentNullException("resourceId");
    // An empty byId is taken as not loaded yet, which keeps that case apart from an unknown
    // resource id.
    if (TheRegistry().byId.empty()) throw InvalidResourceException("ScoringDefinition not ready yet");
    if (std::optional<ScoringDefinition> found = TryGetByResourceId(resourceId)) return *std::move(found);
    throw MissingResourceException(std::string(resourceId));
}

void ScoringDefinition::SuppressNextDefinitionCreationWarning() {
    TheRegistry().suppressNextWarning = true;
}

ScoringDefinition::ScoringDefinition(std::string id, std::string category, int value)
    : id(std::move(id)), category(std::move(category)), value(value) {
    // Reads and clears the flag in one go, so one suppression spares one definition. The default
    // constructor does not come this way and leaves the flag alone.
    if (std::exchange(TheRegistry().suppressNextWarning, false)) return;
    // The parameter id has been moved from by now, hence this->id.
    Logger::Warning(
        fmt::format("Creating a {0} 'on the fly' ({1}) refactor your code to use {0}.Get(definitionId) instead",
                    "ScoringDefinition", this->id));
}

// Goes from the most specific text to the most general: for quiz.round.bonus it tries that id,
// then quiz.round, quiz, and last the category.
std::string ScoringDefinition::DisplayName() const {
    if (std::optional<std::string> text = Texts::TryGet(id)) return *std::move(text);
    std::vector<std::string_view> parts = Strings::Words(id, ".");
    while (parts.size() > 1) {
        parts.pop_back();
        if (auto text = Texts::TryGet(fmt::to_string(fmt::join(parts, ".")))) return *std::move(text);
    }
    if (std::optional<std::string> text = Texts::TryGet(category)) return *std::move(text);
    Logger::Warning(
        fmt::format("No suitable display name found, using raw category. Tried '{}' (and it's sub-permutations around "
                    "'.') and '{}'",
                    id, category));
    return category;
}

std::shared_ptr<ScoreEventMessage> ScoringDefinition::CreateEvent(std::string description) const {
    return std::make_shared<ScoreEventMessage>(*this, std::move(description));
}

std::shared_ptr<ScoreEventMessage> ScoringDefinition::CreateEvent(const EventLocation& location,
                                                                  std::string description) const {
    return std::make_shared<ScoreEventMessage>(*this, std::move(description), location);
}

// Group and resource id do not take part, so definitions that differ only there are equal.
bool ScoringDefinition::operator==(const ScoringDefinition& other) const {
    return value == other.value && Unicode::FoldCase(id) == Unicode::FoldCase(other.id) &&
           Unicode::FoldCase(category) == Unicode::FoldCase(other.category);
}

}  // namespace Praxim
