#pragma once

namespace Praxim::Server {

class HttpServer;
class Site;

/// The REST backend below /api/v1, and the analytics sink.
void AddBackend(HttpServer& server, Site& site);

}  // namespace Praxim::Server
