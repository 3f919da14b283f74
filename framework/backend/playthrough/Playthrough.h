#pragma once

#include <string>
#include <vector>

#include "engine/core/Promise.h"
#include "framework/backend/playthrough/PlaythroughData.h"
#include "framework/foundation/OrvaneException.h"

namespace Praxim {

/// What was asked of `Playthrough` does not suit the state that it is in.
struct PlaythroughException : OrvaneException {
    using OrvaneException::OrvaneException;
};

/// The one current playthrough, for those who need no more. It belongs to the signed-in user and is forgotten with
/// them; whoever must report a result come what may keeps the record and sends the requests of PlaythroughRequests.h.
///
/// A failed request is logged, rejects its promise, and can be tried again.
namespace Playthrough {

/// Joins one of the same scenario that is starting or current, and is rejected while one of another is. With `force`
/// it starts anew, and replaces the current one when the backend has answered.
Promise Start(const std::string& scenarioToken, bool force = false);
/// Sends intermediate scores.
Promise Update(std::vector<PlaythroughScore> scores);
/// Sends the final scores. The playthrough stays current until the backend has them.
Promise Stop(std::vector<PlaythroughScore> scores);
/// Forgets the playthrough, also one that is starting, without telling the backend.
void ForceReset();

/// -1 when there is none.
int Id();
/// The scenario's token; empty when there is none.
std::string ScenarioId();
/// That of the last playthrough started; at first -1.
int ScheduleId();
void SetScheduleId(int id);

}  // namespace Playthrough
}  // namespace Praxim
