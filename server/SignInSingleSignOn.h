#pragma once

#include "server/Call.h"

namespace Praxim::Server {

/// Stands in for a customer's single sign-on service under /sso: a sign-on identifier is handed out, signed in on the
/// service's own page in the application's web view, checked, and signed out again. The backend exchanges a signed-in
/// identifier for an access token at /authorize/zentor. Only the identifiers' digests are kept.
void AddSingleSignOn(HttpServer& server, Site& site, const AddRoute& add);

}  // namespace Praxim::Server
