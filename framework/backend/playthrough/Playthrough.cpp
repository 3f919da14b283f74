#include "framework/backend/playthrough/Playthrough.h"

#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Logger.h"
#include "engine/scene/Engine.h"
#include "framework/backend/api/API.h"
#include "framework/backend/playthrough/PlaythroughRequests.h"

namespace Praxim::Playthrough {
namespace {

using LifetimeState = PlaythroughData::LifetimeState;

constexpr int StartTimeoutSeconds = 10;
constexpr int UpdateTimeoutSeconds = 15;
constexpr int StopTimeoutSeconds = 10;

/// One playthrough. Answers find theirs by its address, so that a late one never changes its successor.
struct Attempt {
    std::string ScenarioToken;
    int Id = -1;
    std::optional<Promise> Start, Update, Stop;
};

struct Keeper {
    std::shared_ptr<Attempt> Starting, Current;
    int ScheduleId = -1;
};

Keeper& Kept() {
    return Engine::Current().State<Keeper>();
}

bool IsRunning(const std::optional<Promise>& operation) {
    return operation && operation->IsPending();
}

Promise Refuse(const std::string& reason) {
    return Promise::Rejected(PlaythroughException(reason));
}

Promise LogFailure(Promise operation) {
    operation.Catch([](const Error& error) { Logger::Exception(error); }).Done();
    return operation;
}

Promise Modify(int id, LifetimeState state, std::vector<PlaythroughScore> scores, int timeoutSeconds) {
    return API::Request(ModifyPlaythroughRequest({id, state, std::move(scores)}), timeoutSeconds).WithoutValue();
}

void OnStarted(const std::shared_ptr<Attempt>& attempt, const PlaythroughData& record) {
    if (record.Id <= 0) throw PlaythroughException("The backend gave the playthrough no id.");
    Keeper& keeper = Kept();
    if (keeper.Starting != attempt) return;
    attempt->Id = record.Id;
    keeper.Current = std::exchange(keeper.Starting, nullptr);
    keeper.ScheduleId = record.ScheduleId;
}

/// What a start gets in place of a playthrough of its own, if there is one already.
std::optional<Promise> Join(const std::string& scenarioToken) {
    const Keeper& keeper = Kept();
    if (const auto& starting = keeper.Starting; starting && IsRunning(starting->Start)) {
        if (starting->ScenarioToken == scenarioToken) return starting->Start;
        return Refuse("A playthrough is already being started in another Scenario " + starting->ScenarioToken);
    }
    const auto& current = keeper.Current;
    if (!current) return std::nullopt;
    if (current->ScenarioToken != scenarioToken) {
        return Refuse("A playthrough already started in another Scenario " + current->ScenarioToken);
    }
    // One that is being stopped could not take the new attempt's result.
    if (IsRunning(current->Stop)) return std::nullopt;
    Logger::Warning("A playthrough is already started for this Scenario: " + scenarioToken);
    return Promise::Resolved();
}

}  // namespace

Promise Start(const std::string& scenarioToken, bool force) {
    if (scenarioToken.empty()) return Refuse("ScenarioId is not optional");
    if (!force) {
        if (const auto joined = Join(scenarioToken)) return *joined;
    }
    const auto attempt = std::make_shared<Attempt>(Attempt{.ScenarioToken = scenarioToken});
    Kept().Starting = attempt;
    const auto onAnswer = [weak = std::weak_ptr(attempt)](const PlaythroughData& record) {
        if (const auto started = weak.lock()) OnStarted(started, record);
    };
    attempt->Start =
        API::Request(CreatePlaythroughRequest(scenarioToken), StartTimeoutSeconds).Then(Detached(onAnswer));
    return LogFailure(*attempt->Start);
}

Promise Update(std::vector<PlaythroughScore> scores) {
    const auto attempt = Kept().Current;
    if (!attempt) return Refuse("No playthrough to update.");
    if (IsRunning(attempt->Update)) return Refuse("Already updating playthrough.");
    attempt->Update = Modify(attempt->Id, LifetimeState::Updated, std::move(scores), UpdateTimeoutSeconds);
    const auto log = [](const Error& error) {
        error.Is<ApiRequestException>() ? Logger::Exception(error) : Logger::Error("Unknown error:" + error.Message());
    };
    attempt->Update->Catch(log).Done();
    return *attempt->Update;
}

Promise Stop(std::vector<PlaythroughScore> scores) {
    const auto attempt = Kept().Current;
    if (!attempt) return Refuse("No playthrough to stop.");
    if (IsRunning(attempt->Stop)) {
        Logger::Warning("Already stopping playthrough...");
        return *attempt->Stop;
    }
    const auto forget = [weak = std::weak_ptr(attempt)] {
        if (Kept().Current == weak.lock()) Kept().Current.reset();
    };
    attempt->Stop =
        Modify(attempt->Id, LifetimeState::Stopped, std::move(scores), StopTimeoutSeconds).Then(Detached(forget));
    return LogFailure(*attempt->Stop);
}

void ForceReset() {
    Kept().Starting.reset();
    Kept().Current.reset();
}

int Id() {
    return Kept().Current ? Kept().Current->Id : -1;
}

std::string ScenarioId() {
    return Kept().Current ? Kept().Current->ScenarioToken : std::string();
}

int ScheduleId() {
    return Kept().ScheduleId;
}

void SetScheduleId(int id) {
    Kept().ScheduleId = id;
}

}  // namespace Praxim::Playthrough
