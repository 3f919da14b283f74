#pragma once

#include <functional>
#include <string>

#include "server/Http.h"

namespace Praxim::Server {

class HttpServer;
class Row;
class Site;

/// What the application shows in its web view: the two sign-in services, the privacy policy and the survey.
void AddPages(HttpServer& server, Site& site);

/// A page of a title and a line of text.
Response Notice(const Site& site, const std::string& title, const std::string& text, int status = 200);

/// Shows the form until it is posted with a right password, and then answers with `signedIn`. The form posts to its
/// own address, query included.
Response SignInForm(Site& site, const Request& request, bool offerToRemember,
                    const std::function<Response(const Row&)>& signedIn);

}  // namespace Praxim::Server
