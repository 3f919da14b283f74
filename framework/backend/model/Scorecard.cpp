#include "framework/backend/model/Scorecard.h"

#include "engine/reflection/TypeBuilder.h"
#include "framework/foundation/serialization/JsonAnnotations.h"

namespace Praxim {

void Scorecard::Describe(TypeBuilder<Scorecard>& type) {
    type.Annotate(Json::SnakeCase{})
        .Field("PlayCount", &Scorecard::PlayCount)
        .Field("Experience", &Scorecard::Experience)
        .Field("TotalScore", &Scorecard::TotalScore)
        .Field("HighScore", &Scorecard::HighScore)
        .Field("Percentage", &Scorecard::Percentage)
        .Field("Stars", &Scorecard::Stars);
}

void ScenarioScorecard::Describe(TypeBuilder<ScenarioScorecard>& type) {
    type.Base<Scorecard>();
}

void UserScorecard::Describe(TypeBuilder<UserScorecard>& type) {
    type.Base<Scorecard>().Field("Scenarios", &UserScorecard::Scenarios);
}

void UserStatusWrapper::Describe(TypeBuilder<UserStatusWrapper>& type) {
    type.Annotate(Json::SnakeCase{}).Field("Status", &UserStatusWrapper::Status);
}

const std::map<std::string, ScenarioScorecard>& UserStatusWrapper::Scenarios() const {
    return Require(Status).Scenarios;
}

}  // namespace Praxim
