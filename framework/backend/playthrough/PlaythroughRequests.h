#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/backend/api/ApiRequestDefinition.h"
#include "framework/backend/playthrough/PlaythroughData.h"

namespace Praxim {

/// Opens a playthrough of a scenario.
class CreatePlaythroughRequest : public ApiRequestDefinitionOf<CreatePlaythroughRequest, PlaythroughData> {
public:
    static void Describe(TypeBuilder<CreatePlaythroughRequest>& type);

    explicit CreatePlaythroughRequest(std::string scenarioToken) : playthrough{std::move(scenarioToken)} {}

private:
    struct Body {
        static void Describe(TypeBuilder<Body>& type);
        std::string Scenario;
    };

    Body playthrough;
};

struct PlaythroughModifiedResponse {
    static void Describe(TypeBuilder<PlaythroughModifiedResponse>&) {}
};

/// Gives a playthrough another state and scores. It takes everything from the record, and nothing from `Playthrough`:
///
///     API::RequestAs(token, ModifyPlaythroughRequest({id, PlaythroughData::LifetimeState::Stopped, scores}), 10)
class ModifyPlaythroughRequest : public ApiRequestDefinitionOf<ModifyPlaythroughRequest, PlaythroughModifiedResponse> {
public:
    static void Describe(TypeBuilder<ModifyPlaythroughRequest>& type);

    /// Throws `ArgumentOutOfRangeException` unless the id is above 0.
    explicit ModifyPlaythroughRequest(const PlaythroughData& record);

    int PlaythroughId() const { return id; }

private:
    struct Body {
        static void Describe(TypeBuilder<Body>& type);
        PlaythroughData::LifetimeState State{};
        std::optional<std::vector<PlaythroughScore>> Scores;
    };

    int id;
    Body playthrough;
};

}  // namespace Praxim
