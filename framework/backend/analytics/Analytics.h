#pragma once

#include <concepts>
#include <optional>
#include <string>

#include "framework/foundation/serialization/JsonConverter.h"

/// Tells the analytics service what happens in a playthrough. Nothing waits for it, and what is lost is lost.
namespace Praxim::Analytics {

/// The base of an event's payload, which is written with the members that it describes, under their names.
struct EventData {};

enum class ValueTypes { None, Positive, Neutral, Negative };

struct ScoreEventData : EventData {
    static void Describe(TypeBuilder<ScoreEventData>& type);

    std::string Id, ScoreType;
    int Value = 0;
    std::string ValueType;
    std::optional<std::string> ContextType, Context, Description;
};

// What events are about. The ids are 0 at first; while either is below 0, no event is sent.
int PlaythroughId();
void SetPlaythroughId(int id);
int ScheduleId();
void SetScheduleId(int id);
std::string ScenarioToken();
void SetScenarioToken(std::string token);

void FireScheduleEvent(std::string eventName, JsonValue payload = nullptr);
template <std::derived_from<EventData> T>
void FireScheduleEvent(const std::string& eventName, const T& payload) {
    FireScheduleEvent(eventName, JsonConverter::ToJson(payload));
}

/// Sends the event "Score". Any value type but `None` is replaced by the value's sign.
void FireScoreEvent(std::string id, std::string scoreType, int value, ValueTypes valueType = ValueTypes::None,
                    const std::string& contextType = {}, const std::string& context = {},
                    const std::string& description = {});

/// A page with questions, outside the application.
namespace Survey {

std::string Url();
void SetUrl(std::string url);
bool IsRequired();
void SetIsRequired(bool required);

/// Opens it in the system's browser, once until `Reset`.
void Open();
void Reset();

}  // namespace Survey
}  // namespace Praxim::Analytics
