// Story event lines and simulation descriptions, which scenario code reads from content. The first byte chooses
// which; a description is read or refused, and its "GameEvents" list, or the lines of an event text, are parsed and
// handed out by a manager until the story has nothing left.

#include <sstream>

#include "engine/core/Exceptions.h"
#include "framework/Framework.h"
#include "framework/player/story/GameEvents.h"
#include "tests/fuzz/FuzzEngine.h"

using namespace Praxim;
using namespace Praxim::StoryEvents;

namespace {

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::istringstream stream{std::string(text)};
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

void Play(const std::vector<std::string>& lines, uint8_t choice) {
    std::vector<GameEvent> events;
    try {
        events = GameEventCSVParser::ParseGameEvents(lines);
    } catch (const FormatException&) {
        return;
    }
    if (events.empty()) return;
    GameEventManager manager(events);
    for (int round = 0; round < 64; ++round) {
        GameEventManager::Event event;
        switch ((choice + round) % 4) {
            case 0: event = manager.SpawnGameEvent(); break;
            case 1: event = manager.SpawnForName(events[round % events.size()].Name); break;
            case 2: event = manager.ForceForIndex(events[round % events.size()].Index); break;
            default: manager.IncreaseCounterFor(events.back().Name); break;
        }
        if (event) event->Spawn();
        manager.IsLastEvent(events.front());
        manager.DeactivateActive();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    BootFuzzEngine(&RegisterFramework);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const uint8_t choice = input.Byte();
    if (choice % 2 == 0) {
        Play(Lines(input.Rest()), choice / 2);
        return 0;
    }
    try {
        const SimDescription description(input.Rest());
        for (const std::string key : {"Name", "GameEvents", "AvailableDialogs"}) {
            if (description.ContainsKey(key)) description.GetPropertyValue(key);
            description.GetPropertyValue(key, 1);
        }
        if (const auto events = description.GetGameEvents()) Play(*events, choice / 2);
    } catch (const FormatException&) {
    }
    return 0;
}
