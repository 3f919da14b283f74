/*
 * Builds analytics events as JSON and posts them to the deployment's analytics address, and opens
 * a survey page in the system's browser. Score events are a special case of schedule events and
 * pass through the same checks. What the events are about, and the survey's page, are kept in the
 * engine's state, so the setters have to run before the event or the opening that should use their
 * values.
 */
#include "framework/backend/analytics/Analytics.h"

#include <utility>

#include "engine/core/Logger.h"
#include "engine/net/SystemBrowser.h"
#include "engine/scene/Engine.h"
#include "framework/backend/user/User.h"
#include "framework/services/config/Deployment.h"
#include "framework/services/web/HttpRequestHelper.h"

namespace Praxim::Analytics {
namespace {

/// Without a limit an event would count as a download, and wait behind the content.
constexpr float TimeoutSeconds = 30;

struct Subject {
    static Subject& Current() { return Engine::Current().State<Subject>(); }

    int PlaythroughId = 0, ScheduleId = 0;
    std::string ScenarioToken;
};

struct SurveyPage {
    static SurveyPage& Current() { return Engine::Current().State<SurveyPage>(); }

    std::string Url;
    bool IsRequired = false, WasOpened = false;
};

// Lets callers pass plain strings, with empty for "not given", while the payload's optional
// members stay without a value.
std::optional<std::string> UnlessEmpty(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional(text);
}

// The sign as a word: -3 gives "negative", 0 "neutral" and 5 "positive".
const char* SignOf(int value) {
    if (value == 0) return "neutral";
    return value > 0 ? "positive" : "negative";
}

}  // namespace

// `JsonConverter` goes by this list when `FireScheduleEvent` turns the payload into JSON, so a new
// member has to be added here too in order to be sent. The names are part of what the service
// receives.
void ScoreEventData::Describe(TypeBuilder<ScoreEventData>& type) {
    type.Field("Id", &ScoreEventData::Id)
        .Field("ScoreType", &ScoreEventData::ScoreType)
        .Field("Value", &ScoreEventData::Value)
        .Field("ValueType", &ScoreEventData::ValueType)
        .Field("ContextType", &ScoreEventData::ContextType)
        .Field("Context", &ScoreEventData::Context)
        .Field("Description", &ScoreEventData::Description);
}

int PlaythroughId() {
    return Subject::Current().PlaythroughId;
}

void SetPlaythroughId(int id) {
    Subject::Current().PlaythroughId = id;
}

int ScheduleId() {
    return Subject::Current().ScheduleId;
}

void SetScheduleId(int id) {
    Subject::Current().ScheduleId = id;
}

std::string ScenarioToken() {
    return Subject::Current().ScenarioToken;
}

void SetScenarioToken(std::string token) {
    Subject::Current().ScenarioToken = std::move(token);
}

// A negative id gives a warning, but a deployment without an analytics address drops the event
// silently. The ids and the token are read at the time of the call, so a later change doesn't
// touch an event already built.
void FireScheduleEvent(std::string eventName, JsonValue payload) {
    if (ScheduleId() < 0 || PlaythroughId() < 0) {
        return Logger::Warning(
            "Analytics Event Not Fired. Schedule-Events require a Schedule-Id and a Playthrough-Id which "
            "(unfortunately) are only available after having started a playthrough.");
    }
    const Deployment& deployment = Deployment::Current();
    if (deployment.AnalyticsUrl.empty()) return;

    const JsonValue event = JsonValue::Object{{"ScenarioId", ScenarioToken()},     {"ScheduleId", ScheduleId()},
                                              {"PlaythroughId", PlaythroughId()},  {"UserId", User::Id()},
                                              {"EventName", std::move(eventName)}, {"EventData", std::move(payload)}};
    // The path is appended to the address as it stands, so a slash at the address's end would be
    // doubled. Header and time limit have to be set before `Send`.
    const auto request = HttpRequestHelper::Post(deployment.AnalyticsUrl + "/register/scheduleevent", event.ToString());
    request->SetHeader("x-api-key", deployment.AnalyticsKey);
    request->SetTimeout(TimeoutSeconds);
    request->Send();
}

void FireScoreEvent(std::string id, std::string scoreType, int value, ValueTypes valueType,
                    const std::string& contextType, const std::string& context, const std::string& description) {
    // This picks the template overload, which converts the payload to JSON before the ids are
    // checked. Of `valueType` only "`None` or not" counts: `Positive` with a value of -2 is sent
    // as "negative".
    FireScheduleEvent("Score", ScoreEventData{.Id = std::move(id),
                                              .ScoreType = std::move(scoreType),
                                              .Value = value,
                                              .ValueType = valueType == ValueTypes::None ? "none" : SignOf(value),
                                              .ContextType = UnlessEmpty(contextType),
                                              .Context = UnlessEmpty(context),
                                              .Description = UnlessEmpty(description)});
}

std::string Survey::Url() {
    return SurveyPage::Current().Url;
}

void Survey::SetUrl(std::string url) {
    SurveyPage::Current().Url = std::move(url);
}

bool Survey::IsRequired() {
    return SurveyPage::Current().IsRequired;
}

void Survey::SetIsRequired(bool required) {
    SurveyPage::Current().IsRequired = required;
}

// A survey that isn't required only causes a warning and opens all the same; a missing address
// stops it.
void Survey::Open() {
    SurveyPage& page = SurveyPage::Current();
    if (!page.IsRequired) Logger::Warning("A survey has not been explictly required.");
    if (page.Url.empty()) return Logger::Error("Survey.Url not set.");
    // `WasOpened` takes the browser's answer, so after a failed attempt the next call tries again.
    // It isn't tied to the address: once a page was opened, one given to `SetUrl` opens only after
    // `Reset`.
    if (!page.WasOpened) page.WasOpened = SystemBrowser::Open(page.Url);
}

// Address and `IsRequired` stay as they are.
void Survey::Reset() {
    SurveyPage::Current().WasOpened = false;
}

}  // namespace Praxim::Analytics
