#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "server/Http.h"
#include "server/Site.h"

namespace Praxim::Server {

using Json = nlohmann::json;

/// One request to the backend. What asks for the caller refuses a request without a valid bearer token.
struct Call {
    Row Caller() const;
    /// Refuses a body that is not a JSON object.
    Json Body() const;

    Site& Home;
    const Request& Http;
};

using Action = Json (*)(const Call&);

/// Adds a route below /api/v1 for requests that carry the API token; a `Refusal` thrown by the action answers with
/// its status, and so does a body that the action cannot read, with 400.
using AddRoute = std::function<void(const char* method, const std::string& path, Action action, int status)>;

/// The picture of an avatar by its id, or null for none.
Json AvatarAddress(const Site& site, std::int64_t id);

}  // namespace Praxim::Server
