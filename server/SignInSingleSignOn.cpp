/*
 * Hands out random sign-on identifiers, lets a browser sign one in, and trades a signed-in one for
 * an access token. What lasts between requests is a row in sign_ons under the identifier's digest:
 * user_id 0 means handed out but not signed in, a positive one names the account. NewSession
 * inserts the row, SignOnPage sets its user, ReadUser and ExchangeIdentifier look it up through
 * SessionOf, and SignOut deletes it. AddSingleSignOn makes the table before it adds the routes
 * that query it.
 */
#include "server/SignInSingleSignOn.h"

#include <chrono>
#include <cstdint>
#include <functional>

#include "server/Pages.h"
#include "server/Secrets.h"

namespace Praxim::Server {
namespace {

/// The service's name for this application, which every request of it carries.
constexpr auto SiteName = "halcyrapp";
// Counted from the handing out, 43200 seconds in all. Signing in does not prolong it, as
// SignOnPage changes only the user.
constexpr double IdentifierLifetimeSeconds = 12 * 60 * 60;

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

Response Answer(int status, const Json& body) {
    return {status, "application/json; charset=utf-8", body.dump()};
}

/// The unexpired sign-on of an identifier, signed in or not yet.
std::optional<Row> SessionOf(Site& site, const std::string& identifier) {
    if (identifier.empty()) return std::nullopt;
    // The comparison is strict: a row whose expires_at equals the current second has already
    // expired.
    return site.Data.Find("SELECT * FROM sign_ons WHERE digest = ? AND expires_at > ?",
                          {Secrets::Digest(identifier), Now()});
}

// Relies on account ids being above 0, since 0 marks an identifier that nobody has signed in yet.
bool IsSignedIn(const std::optional<Row>& session) {
    return session && session->Number("user_id") > 0;
}

Response NewSession(Site& site, const Request& request) {
    if (request.Parameter("site") != SiteName) return Answer(400, {{"error", "Unknown site"}});
    const std::string identifier = Secrets::Random(40);
    site.Data.Query("INSERT INTO sign_ons (digest, user_id, expires_at) VALUES (?, 0, ?)",
                    {Secrets::Digest(identifier), Now() + static_cast<std::int64_t>(IdentifierLifetimeSeconds)});
    return Answer(200, {{"login_url", site.Address + "/sso/login?session=" + identifier},
                        {"zentor_access_identifier", identifier}});
}

// An identifier that is unknown, expired or not yet signed in gets the same 401.
Response ReadUser(Site& site, const Request& request) {
    if (request.Parameter("site") != SiteName) return Answer(400, {{"error", "Unknown site"}});
    const std::string identifier = request.Parameter("zentor_access_identifier");
    if (!IsSignedIn(SessionOf(site, identifier))) return Answer(401, {{"error", "Not signed in"}});
    return Answer(200, {{"logout_url", site.Address + "/sso/logout?session=" + identifier}});
}

Response SignOnPage(Site& site, const Request& request) {
    const std::string identifier = request.Parameter("session");
    const PageWords& words = WordsFor(request);
    // Checked on GET and POST alike, so an identifier that expires while the form is open is
    // answered with 410 when the form is sent.
    if (!SessionOf(site, identifier)) return Notice(site, words.Expired, words.StartAgain, 410, words.Language);
    // The lambda holds references to locals of this function, so SignInForm has to call it before
    // it returns and must not keep it.
    return SignInForm(site, request, false, [&](const Row& user) {
        site.Data.Query("UPDATE sign_ons SET user_id = ? WHERE digest = ?",
                        {user.Number("id"), Secrets::Digest(identifier)});
        return Notice(site, words.SignedIn, words.TakingYouBack, 200, words.Language);
    });
}

Response SignOut(Site& site, const Request& request) {
    // Deleting a digest that has no row changes nothing, so signing out twice shows the same page.
    site.Data.Query("DELETE FROM sign_ons WHERE digest = ?", {Secrets::Digest(request.Parameter("session"))});
    const PageWords& words = WordsFor(request);
    return Notice(site, words.SignedOut, words.YouHaveSignedOut, 200, words.Language);
}

Json ExchangeIdentifier(const Call& call) {
    const auto session = SessionOf(call.Home, call.Http.Parameter("zentor_access_identifier"));
    if (!IsSignedIn(session)) {
        throw RefusalWith(403, Json{{"success", false}, {"message", "The identifier is not signed in"}}.dump());
    }
    const auto user = call.Home.Data.Find("SELECT * FROM users WHERE id = ?", {session->Number("user_id")});
    // The table declares no foreign key to users, so the account may be gone although the sign-on
    // still names it.
    if (!user) throw RefusalWith(403, Json{{"success", false}, {"message", "No such account"}}.dump());
    return {{"success", true}, {"access_token", call.Home.Data.IssueToken(*user)}, {"token_type", "bearer"}};
}

}  // namespace

void AddSingleSignOn(HttpServer& server, Site& site, const AddRoute& add) {
    site.Data.Execute(
        "CREATE TABLE IF NOT EXISTS sign_ons (digest TEXT PRIMARY KEY, user_id INTEGER NOT NULL, "
        "expires_at INTEGER NOT NULL)");
    // std::ref matters here: std::bind_front would otherwise try to store a copy of the Site.
    server.Add("GET", "/sso/mobile_backend/session/new.json", std::bind_front(NewSession, std::ref(site)));
    server.Add("GET", "/sso/mobile_backend/user/read.json", std::bind_front(ReadUser, std::ref(site)));
    for (const auto* method : {"GET", "POST"}) {
        server.Add(method, "/sso/login", std::bind_front(SignOnPage, std::ref(site)));
    }
    server.Add("GET", "/sso/logout", std::bind_front(SignOut, std::ref(site)));
    add("POST", "/authorize/zentor", ExchangeIdentifier, 200);
}

}  // namespace Praxim::Server
