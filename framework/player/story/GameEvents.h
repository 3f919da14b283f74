#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Story events that drive a simulation scenario, released group by group and handed out one at a time; and the
/// key-value descriptions of simulations. A library for scenario code, in a namespace of its own beside the quiz's
/// game events.
namespace Praxim::StoryEvents {

class GameEvent {
public:
    /// Iterations left or a time constraint.
    bool IsIterable() const { return Iterations > 0 || TimeConstraintInSeconds > 0; }
    /// Whether its time constraint has passed since it was last spawned.
    bool IsTimeToSpawn() const;
    /// Remembers the time, and uses up an iteration.
    void Spawn();

    /// Equal by name, as searches and removals match them.
    bool operator==(const GameEvent& other) const { return Name == other.Name; }

    float lastSpawn = 0;
    /// Events of one index form a group; 0 marks those outside the order.
    int Index = 0;
    std::string Name;
    int TimeConstraintInSeconds = 0;
    int Iterations = 0;
    bool Active = false;
};

/// Lines of "index;name;#iterations" or "index;name;5min" (or "30sec").
namespace GameEventCSVParser {

/// Throws `FormatException` for a line of fewer than three fields.
GameEvent ParseGameEvent(std::string_view line);
std::vector<GameEvent> ParseGameEvents(const std::vector<std::string>& lines);

}  // namespace GameEventCSVParser

/// Hands out the story's events: it releases them group by group into a pool, spawns one at a time, and can jump
/// to an event.
class GameEventManager {
public:
    using Event = std::shared_ptr<GameEvent>;

    explicit GameEventManager(std::vector<GameEvent> events);

    void Assign(std::vector<GameEvent> events);
    /// One at random from the pool, or none while another is active or the pool is empty.
    Event SpawnGameEvent();
    Event SpawnForName(std::string_view name);
    /// Jumps the story to the last event of that name, or the first of that index.
    Event ForceForName(std::string_view name);
    Event ForceForIndex(int index);
    void DeactivateActive();
    void IncreaseCounterFor(std::string_view name);
    /// Throws `InvalidOperationException` when there are no events.
    bool IsLastEvent(const GameEvent& event) const;

    const std::vector<Event>& AvailableGameEvents() const { return availableGameEvents; }
    const std::vector<Event>& ActivatedGameEvents() const { return activeGameEvents; }
    const std::vector<Event>& AllGameEvents() const { return gameEvents; }

private:
    void Synchronize();
    bool AnyActive() const;
    void RemoveFromPool(const GameEvent& event);
    Event Force(const Event& event);

    std::vector<Event> gameEvents;
    std::vector<Event> availableGameEvents;
    std::vector<Event> activeGameEvents;
    size_t currentIndex = 0;
};

/// "key==value" lines and lists opened by "key==[" and closed by "]"; spaces and tabs count for nothing, and lines
/// with "//" are skipped.
class SimDescription {
public:
    /// Throws `FormatException` for a key given twice.
    explicit SimDescription(std::string_view text);
    SimDescription(std::map<std::string, std::vector<std::string>> lists,
                   std::map<std::string, std::string> propertyMap = {});

    /// Throws `KeyNotFoundException` for a key without a property; none for a key with "//".
    std::optional<std::string> GetPropertyValue(std::string_view key) const;
    std::optional<std::string> GetPropertyValue(std::string_view key, size_t position) const;
    bool ContainsKey(std::string_view key) const;
    std::optional<std::vector<std::string>> GetAll(std::string_view key) const;
    std::optional<std::vector<std::string>> GetGameEvents() const { return GetAll("GameEvents"); }
    std::optional<std::vector<std::string>> GetAvailableDialogs() const { return GetAll("AvailableDialogs"); }

private:
    std::map<std::string, std::string, std::less<>> properties;
    std::map<std::string, std::vector<std::string>, std::less<>> listProperties;
};

}  // namespace Praxim::StoryEvents

template <>
struct std::hash<Praxim::StoryEvents::GameEvent> {
    /// By name, as equality goes.
    size_t operator()(const Praxim::StoryEvents::GameEvent& event) const noexcept {
        return std::hash<std::string>{}(event.Name);
    }
};
