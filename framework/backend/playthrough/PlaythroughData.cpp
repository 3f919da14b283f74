#include "framework/backend/playthrough/PlaythroughData.h"

#include <utility>

#include "engine/core/Format.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/foundation/serialization/JsonAnnotations.h"

namespace Praxim {

void PlaythroughScore::Describe(TypeBuilder<PlaythroughScore>& type) {
    type.Annotate(Json::SnakeCase{})
        .Field("Token", &PlaythroughScore::Token)
        .Field("AffectsHighScore", &PlaythroughScore::AffectsHighScore)
        .Field("AffectsPercentage", &PlaythroughScore::AffectsPercentage)
        .Field("AffectsNone", &PlaythroughScore::AffectsNone)
        .Field("Max", &PlaythroughScore::Max)
        .Field("Total", &PlaythroughScore::Total)
        .Field("SubValues", &PlaythroughScore::SubValues);
}

std::string PlaythroughScore::ToString() const {
    return FormatInvariant(
        "PlaythroughScore:\nToken -> {0}\nAffectsHighScore -> {1}\nAffectsPercentage -> {2}\nAffectsNone -> {3}"
        "\nMax -> {4}\nTotal -> {5}",
        Token, AffectsHighScore, AffectsPercentage, AffectsNone, Max, Total);
}

void PlaythroughData::Describe(TypeBuilder<PlaythroughData>& type) {
    type.Annotate(Json::SnakeCase{})
        .Field("State", &PlaythroughData::State, Json::AsText{})
        .Field("Scores", &PlaythroughData::Scores)
        .Field("ScenarioToken", &PlaythroughData::ScenarioToken, Json::Name{"scenario"})
        .Field("Id", &PlaythroughData::Id)
        .Field("ScenarioId", &PlaythroughData::ScenarioId)
        .Field("ScheduleId", &PlaythroughData::ScheduleId)
        .Field("UserId", &PlaythroughData::UserId)
        .Field("CreatedAt", &PlaythroughData::CreatedAt)
        .Field("UpdatedAt", &PlaythroughData::UpdatedAt);
}

PlaythroughData::PlaythroughData(int id, LifetimeState state, std::optional<std::vector<PlaythroughScore>> scores)
    : State(state), Scores(std::move(scores)), Id(id) {
    if (id <= 0) throw ArgumentOutOfRangeException("id must not be equal or less than zero");
}

}  // namespace Praxim
