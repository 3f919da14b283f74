#pragma once

namespace Praxim::Server {

class HttpServer;
class Site;

/// What the application shows in its web view: the two sign-in services, the privacy policy and the survey.
void AddPages(HttpServer& server, Site& site);

}  // namespace Praxim::Server
