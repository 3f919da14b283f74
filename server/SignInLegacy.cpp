/*
 * Serves the older sign-in routes under /legacy: session info, password changes and resets, a ping
 * and a store for moods. The handlers read request parameters and build each response themselves
 * through Answer, so errors are returned rather than thrown. They work on the same accounts and
 * password hashes as the rest of the server.
 */
#include "server/SignInLegacy.h"

#include <string>

#include <nlohmann/json.hpp>

#include "server/Http.h"
#include "server/Secrets.h"
#include "server/Site.h"

namespace Praxim::Server {
namespace {

using Json = nlohmann::json;

// Gives all the routes here one content type and takes the status from the caller.
Response Answer(int status, const Json& body) {
    return {status, "application/json; charset=utf-8", body.dump()};
}

/// What the older server says, in Norwegian, when it has no such user: its clients look for these words.
constexpr auto NoSuchPhone = "Fant ingen bruker med det telefonnummeret";
constexpr auto NoSuchEmail = "Fant ingen bruker med den e-postadressen";

// Checks the name and password and answers with a new token along with the account's details. Here
// "employeeId" is the user name, "userId" the numeric id, and "store" comes from the department
// column.
Response SessionInfo(Site& site, const Request& request) {
    const auto user = site.Data.UserWithPassword(request.Parameter("username"), request.Parameter("password"));
    if (!user) return Answer(401, {{"message", "Wrong user name or password"}});
    return Answer(200, {{"companyId", site.Company.Id},
                        {"employeeId", user->Text("username")},
                        {"scheduleId", site.Product.ScheduleId},
                        {"companyName", site.Company.Name},
                        {"userId", user->Number("id")},
                        {"store", user->Text("department")},
                        {"region", user->Text("region")},
                        {"accessToken", site.Data.IssueToken(*user)}});
}

/// "COMPANY/password/METHOD": a new password is sent to the contact, when an account has it.
Response SendNewPassword(Site& site, const Request& request) {
    // The end of the path chooses the method, and with it the parameter to read, the kind of
    // contact and the wording of the answer.
    const bool byPhone = request.Rest.ends_with("/password/phone");
    if (!byPhone && !request.Rest.ends_with("/password/email")) return Answer(404, {{"message", "No such route"}});
    const std::string contact = request.Parameter(byPhone ? "phoneNumberInput" : "emailInput");
    if (!site.Data.UserWithContact(byPhone ? "phone" : "email", contact)) {
        // Status 200 although nobody was found: the message alone tells the client so.
        return Answer(200, {{"message", byPhone ? NoSuchPhone : NoSuchEmail}});
    }
    return Answer(200, {{"message", "Et nytt passord er sendt"}});
}

/// "ID/password": the old password must be the account's.
Response ChangePassword(Site& site, const Request& request) {
    // Splits at the first slash: "42/password" gives the id 42, while "42" and "42/password/x" are
    // answered with 404.
    const auto slash = request.Rest.find('/');
    if (slash == std::string::npos || request.Rest.substr(slash) != "/password") {
        return Answer(404, {{"message", "No such route"}});
    }
    const auto user = site.Data.Find("SELECT * FROM users WHERE id = ?", {request.Rest.substr(0, slash)});
    const std::string fresh = request.Parameter("newPassword");
    // An unknown id and a wrong old password get the same answer. The test for a user must stay
    // first, as the second half reads the row.
    if (!user || !Secrets::MatchesPassword(user->Text("password_hash"), request.Parameter("oldPassword"))) {
        return Answer(403, {{"message", "The old password is not the account's"}});
    }
    // The same minimum as MinimumPasswordLength in SignIn.cpp, but written separately, so the two
    // have to be changed together.
    if (fresh.size() < 8) return Answer(422, {{"message", "The new password is too short"}});
    site.Data.Query("UPDATE users SET password_hash = ? WHERE id = ?",
                    {Secrets::HashPassword(fresh), user->Number("id")});
    return Answer(200, {{"message", "Password changed"}});
}

}  // namespace

// The handlers hold the site by reference, so it must outlive the server's use of them.
void AddLegacySignIn(HttpServer& server, Site& site) {
    // This path also fits the pattern of the next route, where ChangePassword would answer 404
    // because nothing follows a slash; it has to be matched first.
    server.Add("POST", "/legacy/account/GetSessionInfo.json",
               [&site](const Request& r) { return SessionInfo(site, r); });
    server.Add("POST", "/legacy/account/*", [&site](const Request& r) { return ChangePassword(site, r); });
    server.Add("POST", "/legacy/reset/*", [&site](const Request& r) { return SendNewPassword(site, r); });
    server.Add("GET", "/legacy/sim/ping", [](const Request&) { return Answer(200, {{"message", "pong"}}); });
    server.Add("POST", "/legacy/sim/savemoods", [&site](const Request& request) {
        // The body is stored as it came, without being parsed, so malformed JSON is kept too.
        site.Data.Query("INSERT INTO events (name, body) VALUES (?, ?)", {"legacy/sim/savemoods", request.Body});
        // An explicit object, because a default Json would be written as null instead of {}.
        return Answer(200, Json::object());
    });
}

}  // namespace Praxim::Server
