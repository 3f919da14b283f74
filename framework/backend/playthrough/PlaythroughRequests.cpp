#include "framework/backend/playthrough/PlaythroughRequests.h"

namespace Praxim {

void CreatePlaythroughRequest::Describe(TypeBuilder<CreatePlaythroughRequest>& type) {
    type.Annotate(ApiRequestPathAttribute("/playthroughs", HttpMethod::Post, TokenRequirement::AccessAndApi))
        .Field("playthrough", &CreatePlaythroughRequest::playthrough, Json::Name{"playthrough"});
}

void CreatePlaythroughRequest::Body::Describe(TypeBuilder<Body>& type) {
    type.Annotate(Json::SnakeCase{}).Field("Scenario", &Body::Scenario);
}

void ModifyPlaythroughRequest::Describe(TypeBuilder<ModifyPlaythroughRequest>& type) {
    type.Annotate(ApiRequestPathAttribute("/playthroughs/{playthrough_id}", HttpMethod::Patch,
                                          TokenRequirement::AccessAndApi))
        .Property("PlaythroughId", &ModifyPlaythroughRequest::PlaythroughId,
                  UrlSegmentParameterAttribute{"playthrough_id"})
        .Field("playthrough", &ModifyPlaythroughRequest::playthrough, Json::Name{"playthrough"});
}

void ModifyPlaythroughRequest::Body::Describe(TypeBuilder<Body>& type) {
    type.Annotate(Json::SnakeCase{}).Field("State", &Body::State, Json::AsText{}).Field("Scores", &Body::Scores);
}

ModifyPlaythroughRequest::ModifyPlaythroughRequest(const PlaythroughData& record)
    : id(record.Id), playthrough{record.State, record.Scores} {
    if (id <= 0) throw ArgumentOutOfRangeException("Playthrough.Id must not be less than or equal to zero");
}

}  // namespace Praxim
