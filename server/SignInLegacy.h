#pragma once

namespace Praxim::Server {

class HttpServer;
class Site;

/// Answers the older form-data API under /legacy: signing in, a password changed or sent anew, a ping, and the saving
/// of moods, which is kept as an event with its form body so that a test can read what was sent.
void AddLegacySignIn(HttpServer& server, Site& site);

}  // namespace Praxim::Server
