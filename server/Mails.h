#pragma once

namespace Praxim::Server {

class HttpServer;
class Site;

/// The makers' mail service, to which testers send bug reports: each report is kept, with its screenshot and log, in
/// a folder of its own under `mails/` in the data folder, instead of being mailed.
void AddMails(HttpServer& server, Site& site);

}  // namespace Praxim::Server
