/*
 * Turns lines of text into story events, hands those out through a manager, and reads key-value
 * descriptions of simulations. The manager keeps the whole story in gameEvents and a position in
 * it, from which Synchronize moves events into the pool. Spawning takes one from there into the
 * active list, and the next spawn waits until no event there is flagged active. The three lists
 * share the same objects, so a change to an event shows in each. SimDescription stands apart: it
 * fills its maps on construction and afterwards answers lookups.
 */
#include "framework/player/story/GameEvents.h"

#include <limits>

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/scene/Time.h"
#include "framework/foundation/collections/RandomHelper.h"

namespace Praxim::StoryEvents {
namespace {

int NumberOrZero(std::string_view text) {
    return Strings::ParseNumber<int>(text).value_or(0);
}

std::string WithoutAll(std::string text, std::string_view what) {
    return Strings::Replace(text, what, "");
}

}  // namespace

// Compares with the moment of the last spawn: 300 seconds after a spawn at 100 means true from 400
// on. lastSpawn starts at 0, so an event not yet spawned counts from time zero.
bool GameEvent::IsTimeToSpawn() const {
    return Time::Now() >= lastSpawn + TimeConstraintInSeconds;
}

void GameEvent::Spawn() {
    lastSpawn = static_cast<float>(Time::Now());
    // Stops at 0, so the count does not turn negative for events without iterations.
    if (Iterations > 0) --Iterations;
}

// "3;Fire;5min" gives index 3 and 300 seconds; "3;Fire;#2" gives index 3 and two iterations. A
// number that cannot be read becomes 0, and fields after the third are ignored.
GameEvent GameEventCSVParser::ParseGameEvent(std::string_view line) {
    const std::vector<std::string_view> fields = Strings::Split(line, ';');
    if (fields.size() < 3) {
        throw FormatException(fmt::format("The story event \"{}\" needs an index, a name and a count or time", line));
    }
    GameEvent event;
    event.Index = NumberOrZero(fields[0]);
    event.Name = std::string(fields[1]);
    const std::string third(fields[2]);
    const bool minutes = third.find("min") != std::string::npos;
    if (minutes || third.find("sec") != std::string::npos) {
        const int number = NumberOrZero(WithoutAll(WithoutAll(third, "min"), "sec"));
        // Checked before multiplying, as overflow of a signed int is undefined. The largest count
        // accepted is 35791394 minutes, which makes 2147483640 seconds.
        if (minutes &&
            (number > std::numeric_limits<int>::max() / 60 || number < std::numeric_limits<int>::min() / 60)) {
            throw FormatException(fmt::format("The story event \"{}\" lasts longer than a story can", line));
        }
        event.TimeConstraintInSeconds = minutes ? number * 60 : number;
    } else {
        event.Iterations = NumberOrZero(WithoutAll(third, "#"));
    }
    return event;
}

std::vector<GameEvent> GameEventCSVParser::ParseGameEvents(const std::vector<std::string>& lines) {
    std::vector<GameEvent> events;
    for (const std::string& line : lines) events.push_back(ParseGameEvent(line));
    return events;
}

GameEventManager::GameEventManager(std::vector<GameEvent> events) {
    Assign(std::move(events));
}

void GameEventManager::Assign(std::vector<GameEvent> events) {
    availableGameEvents.clear();
    gameEvents.clear();
    for (GameEvent& event : events) gameEvents.push_back(std::make_shared<GameEvent>(std::move(event)));
    activeGameEvents.clear();
}

// Goes by the flags and not by the list's length: an event whose flag was cleared from outside no
// longer blocks spawning, though it is still listed.
bool GameEventManager::AnyActive() const {
    return std::ranges::any_of(activeGameEvents, &GameEvent::Active);
}

void GameEventManager::RemoveFromPool(const GameEvent& event) {
    const auto found = std::ranges::find_if(availableGameEvents, [&](const Event& pooled) { return *pooled == event; });
    if (found != availableGameEvents.end()) availableGameEvents.erase(found);
}

// Releases nothing while an ordered event, one with an index other than 0, is still in the pool;
// events of index 0 do not hold the story back. A group is a run of neighbours with the same
// index, so the events must be listed in story order.
void GameEventManager::Synchronize() {
    if (std::ranges::any_of(availableGameEvents, [](const Event& event) { return event->Index != 0; })) return;
    if (currentIndex >= gameEvents.size()) return;
    const int group = gameEvents[currentIndex]->Index;
    // Unlike a release that stops before the last position, the last event comes out with its group too.
    while (currentIndex < gameEvents.size()) {
        availableGameEvents.push_back(gameEvents[currentIndex]);
        ++currentIndex;
        if (currentIndex >= gameEvents.size() || gameEvents[currentIndex]->Index != group) break;
    }
    // A run of zeros brings one following event along: indexes 0, 0, 1, 2 put both zeros and the 1
    // into the pool, and the 2 waits until the 1 has left.
    if (group == 0 && currentIndex < gameEvents.size()) availableGameEvents.push_back(gameEvents[currentIndex++]);
}

GameEventManager::Event GameEventManager::SpawnGameEvent() {
    Synchronize();
    if (AnyActive() || availableGameEvents.empty()) return nullptr;
    const Event event = availableGameEvents[static_cast<size_t>(
        RandomHelper::Shared().Range(0, static_cast<int>(availableGameEvents.size())))];
    activeGameEvents.push_back(event);
    RemoveFromPool(*event);
    // Spawning uses up an iteration, so that an iterable event comes back only as often as it has iterations left.
    event->Spawn();
    // With "#2" the first spawn leaves one iteration and the event returns; the second leaves none
    // and it stays out. An event with a time constraint returns each time. While an ordered event
    // is back in the pool, the next group is held up.
    if (event->IsIterable()) availableGameEvents.push_back(event);
    event->Active = true;
    // Refills at once, so the next group can already be in the pool while this event is active.
    Synchronize();
    return event;
}

// Prefers the pool, searched from its end, and otherwise takes the last match in the whole story,
// whatever its group. It does not call Spawn, so iterations and spawn time stay as they were. The
// story position does not move either: an event taken ahead of its turn is still released with its
// group later.
GameEventManager::Event GameEventManager::SpawnForName(std::string_view name) {
    Synchronize();
    if (AnyActive()) return nullptr;
    const auto named = [&](const Event& event) { return event->Name == name; };
    auto pooled = std::ranges::find_if(availableGameEvents.rbegin(), availableGameEvents.rend(), named);
    Event event = pooled != availableGameEvents.rend() ? *pooled : nullptr;
    if (!event) {
        for (const Event& candidate : gameEvents) {
            if (named(candidate)) {
                availableGameEvents.push_back(candidate);
                event = candidate;
            }
        }
    }
    if (!event) return nullptr;
    activeGameEvents.push_back(event);
    RemoveFromPool(*event);
    event->Active = true;
    Synchronize();
    return event;
}

// Moves the story position to the event, empties the pool and lets Synchronize refill it from
// there, so the event itself is in the pool again. Nothing is active afterwards, and the next
// spawn is free to go ahead. The event must come from gameEvents, or the search would end past the
// last position. Null changes no position and just refills the pool.
GameEventManager::Event GameEventManager::Force(const Event& event) {
    if (event) {
        const auto first =
            std::ranges::find_if(gameEvents, [&](const Event& candidate) { return *candidate == *event; });
        currentIndex = static_cast<size_t>(first - gameEvents.begin());
        activeGameEvents.push_back(event);
        availableGameEvents.clear();
        event->Active = true;
        DeactivateActive();
    }
    Synchronize();
    return event;
}

GameEventManager::Event GameEventManager::ForceForName(std::string_view name) {
    const auto found = std::ranges::find_if(gameEvents.rbegin(), gameEvents.rend(),
                                            [&](const Event& event) { return event->Name == name; });
    return Force(found != gameEvents.rend() ? *found : nullptr);
}

GameEventManager::Event GameEventManager::ForceForIndex(int index) {
    const auto found = std::ranges::find_if(gameEvents, [&](const Event& event) { return event->Index == index; });
    return Force(found != gameEvents.end() ? *found : nullptr);
}

void GameEventManager::DeactivateActive() {
    // The flags go first: the events live on in gameEvents, and one left flagged would still read
    // as active there.
    for (const Event& event : activeGameEvents) event->Active = false;
    activeGameEvents.clear();
}

void GameEventManager::IncreaseCounterFor(std::string_view name) {
    const auto active = std::ranges::find_if(activeGameEvents, [&](const Event& event) { return event->Name == name; });
    if (active != activeGameEvents.end()) {
        ++(*active)->Iterations;
        // An active event may also be back in the pool as the same object, so going on would count
        // it twice.
        return;
    }
    for (const Event& event : availableGameEvents) {
        if (event->Name == name) ++event->Iterations;
    }
}

// Compares names, so an earlier event that shares the last one's name also counts as last.
bool GameEventManager::IsLastEvent(const GameEvent& event) const {
    if (gameEvents.empty()) throw InvalidOperationException("There are no story events");
    return *gameEvents.back() == event;
}

SimDescription::SimDescription(std::string_view text) {
    std::string compact(text);
    // Blanks go from inside values too: "Title==Fire drill" is stored as "Firedrill".
    std::erase_if(compact, [](char c) { return c == ' ' || c == '\t'; });
    std::vector<std::string>* list = nullptr;
    for (const std::string_view line : Strings::Words(compact, "\r\n")) {
        if (line.find("//") != std::string_view::npos) continue;
        const size_t equals = line.find("==");
        if (equals != std::string_view::npos && equals > 0 && equals + 2 < line.size()) {
            const std::string key(Strings::Trim(line.substr(0, equals)));
            const std::string_view value = line.substr(equals + 2);
            // Both maps are checked, so in a parsed text a key is either a property or a list.
            if (properties.contains(key) || listProperties.contains(key)) {
                throw FormatException(fmt::format("The simulation description gives \"{}\" twice", key));
            }
            if (value.find('[') != std::string_view::npos) {
                // The pointer stays valid while more keys are added, as a std::map does not move
                // its elements. Whatever else stands on the opening line is dropped.
                list = &listProperties[key];
            } else {
                properties.emplace(key, std::string(Strings::Trim(value)));
                list = nullptr;
            }
        } else if (line.find(']') == std::string_view::npos && list) {
            list->emplace_back(line);
        }
    }
}

// Takes the keys as given, so they should have no blanks around them: lookups trim the key they
// are asked for.
SimDescription::SimDescription(std::map<std::string, std::vector<std::string>> lists,
                               std::map<std::string, std::string> propertyMap)
    : properties(propertyMap.begin(), propertyMap.end()), listProperties(lists.begin(), lists.end()) {}

// Looks at plain properties, so the key of a list throws as well. Blanks inside the key are kept:
// "Max Score==10" in a parsed text is found as "MaxScore".
std::optional<std::string> SimDescription::GetPropertyValue(std::string_view key) const {
    key = Strings::Trim(key);
    if (key.find("//") != std::string_view::npos) return std::nullopt;
    const auto found = properties.find(key);
    if (found == properties.end()) {
        throw KeyNotFoundException(fmt::format("The simulation description has no \"{}\"", key));
    }
    return found->second;
}

// Counts from 0. Unlike the lookup of a plain property, a missing list or a position past its end
// gives none and does not throw.
std::optional<std::string> SimDescription::GetPropertyValue(std::string_view key, size_t position) const {
    const std::optional<std::vector<std::string>> list = GetAll(key);
    if (!list || position >= list->size()) return std::nullopt;
    return (*list)[position];
}

// False for the key of a list; GetAll tells whether there is one.
bool SimDescription::ContainsKey(std::string_view key) const {
    return properties.contains(Strings::Trim(key));
}

std::optional<std::vector<std::string>> SimDescription::GetAll(std::string_view key) const {
    key = Strings::Trim(key);
    if (key.find("//") != std::string_view::npos) return std::nullopt;
    const auto found = listProperties.find(key);
    if (found == listProperties.end()) return std::nullopt;
    return found->second;
}

}  // namespace Praxim::StoryEvents
