/*
 * Answers the application's HTTP requests with JSON, from sign-in and profiles to playthroughs and
 * leaderboards. AddBackend ties each route to an action through Guarded, which checks the secret
 * in a request header, runs the action and turns refusals and JSON errors into error answers. An
 * action therefore just returns its success body and throws Refusal for the rest. Those that act
 * for an account get it from Caller, which looks up the bearer token on every call. Routes are
 * added in a deliberate order, since some patterns overlap.
 */
#include "server/Backend.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "server/Call.h"
#include "server/Challenges.h"
#include "server/Http.h"
#include "server/Results.h"
#include "server/Secrets.h"
#include "server/SignIn.h"
#include "server/SignInLegacy.h"
#include "server/SignInSingleSignOn.h"
#include "server/Site.h"
#include "server/Text.h"

namespace Praxim::Server {

// Finds the account by the token after "Bearer ", matched with that exact case and single space. A
// missing header, another scheme and an unknown token all end in the same 401.
Row Call::Caller() const {
    constexpr std::string_view scheme = "Bearer ";
    const auto header = Http.Header("authorization");
    auto user = header.starts_with(scheme) ? Home.Data.UserWithToken(header.substr(scheme.size())) : std::nullopt;
    if (!user) throw Refusal(401, "Invalid access token");
    return *user;
}

// Text that is not JSON makes the parser throw, which Guarded answers with 400. The object check
// covers valid JSON such as a list or a number, so actions can look up keys at once.
Json Call::Body() const {
    auto body = Json::parse(Http.Body);
    if (!body.is_object()) throw Refusal(400, "The body must be a JSON object");
    return body;
}

// Ids count from 1 while the list counts from 0: with three avatars, id 3 takes avatars[2], and
// ids 0 and 4 give null. PatchUser relies on that null to refuse an unknown avatar, and GetAvatars
// must number the list in the same way.
Json AvatarAddress(const Site& site, std::int64_t id) {
    const auto avatars = site.Module.Avatars();
    return id >= 1 && id <= std::ssize(avatars) ? Json(site.Address + "/avatars/" + avatars[id - 1]) : Json();
}

namespace {

constexpr int PercentPerStar = 20;

/// The application writes what it does not have as null.
bool Has(const Json& object, const char* name) {
    // The order matters: reading a missing key from a const object is undefined, so contains has
    // to come first. It is also false for a value that is no object.
    return object.contains(name) && !object[name].is_null();
}

Json TextOrNull(const std::string& text) {
    return text.empty() ? Json() : Json(text);
}

Json Done() {
    return {{"message", "ok"}};
}

// Returns a reference into the module's own list, so it is good for as long as that list stays
// unchanged.
const Scenario& ScenarioWithToken(Site& site, const std::string& token) {
    const auto& scenarios = site.Module.Scenarios();
    const auto found = std::ranges::find(scenarios, token, &Scenario::Token);
    if (found == scenarios.end()) throw Refusal(404, "No such scenario");
    return *found;
}

Json CompanyStub(const Site& site) {
    return {{"id", std::to_string(site.Company.Id)}, {"name_key", site.Company.Key}, {"name", site.Company.Name}};
}

/// A user as colleagues may see them.
Json Profile(const Site& site, const Row& user, const Row& viewer) {
    // Anonymity hides a user from others but not from themselves. Others still get the id and
    // level, and the early return leaves out department, position, locale and image altogether.
    const bool anonymous = user.Number("anonymous");
    Json profile{{"id", user.Number("id")}, {"level", user.Number("level")}, {"anonymous", anonymous}};
    if (anonymous && user.Number("id") != viewer.Number("id")) {
        profile.update({{"username", "Anonymous"}, {"first_name", "Anonymous"}, {"last_name", ""}});
        return profile;
    }
    for (const auto* name : {"username", "first_name", "last_name", "department", "position", "locale"}) {
        profile[name] = TextOrNull(user.Text(name));
    }
    profile["image"] = AvatarAddress(site, user.Number("avatar_id"));
    return profile;
}

// Experience and total score are the same figure under two names. Stars follow from the
// percentage, so 60 percent gives 3 stars and 100 percent gives 5.
Json Describe(const Scorecard& card) {
    return {{"play_count", card.PlayCount},   {"experience", card.TotalScore},
            {"total_score", card.TotalScore}, {"high_score", card.HighScore},
            {"percentage", card.Percentage},  {"stars", card.Percentage / PercentPerStar}};
}

/// Lists every scenario, played or not: the application hides those that are missing.
Json Status(Site& site, const Row& user) {
    auto cards = ScorecardsOf(site.Data, user);
    const auto& scenarios = site.Module.Scenarios();
    auto byToken = Json::object();
    Scorecard all;
    for (const auto& scenario : scenarios) {
        // The lookup adds an empty card for a scenario that the user has not played, so it is
        // described like the others.
        const auto& card = cards[scenario.Token];
        byToken[scenario.Token] = Describe(card);
        all.PlayCount += card.PlayCount;
        all.TotalScore += card.TotalScore;
        all.HighScore += card.HighScore;
        all.Percentage += card.Percentage;
    }
    // The sum becomes an average over all scenarios, with unplayed ones counting as 0: 80 percent
    // in one of four scenarios gives 20 overall, which is one star. The check avoids a division by
    // zero when the module has no scenarios.
    if (!scenarios.empty()) all.Percentage /= std::ssize(scenarios);
    auto status = Describe(all);
    status["scenarios"] = std::move(byToken);
    return status;
}

Json GetApplication(const Call& call) {
    auto& site = call.Home;
    const auto policy = site.Address + "/privacy";
    auto company = CompanyStub(site);
    company["feature_flags"] = site.Company.FeatureFlags;
    company["supported_login_flows"] = site.Company.LoginFlows;
    company["privacy_policy"] = policy;
    // The key does not exist yet: indexing creates it as null, and push_back turns null into a
    // list.
    company["privacy_policies"].push_back({{"language", "english"}, {"html_url", policy}});
    // An unset path stays empty instead of becoming an address that ends at the product's folder.
    const auto moduleFile = [&site](const std::string& path) {
        return path.empty()
                   ? path
                   : fmt::format("{}/data-prod/{}/{}/{}", site.Address, site.Company.Key, site.Product.Token, path);
    };
    company["logo"] = moduleFile(site.Company.Logo);
    company["backgroundImage"] = moduleFile(site.Company.BackgroundImage);
    company["buttonPrimary"] = site.Company.ButtonPrimary;
    company["buttonSecondary"] = site.Company.ButtonSecondary;
    company["backgroundColor"] = site.Company.BackgroundColor;

    Json application{{"id", site.Product.Id},
                     {"name", site.Product.Title},
                     {"owner_type", "Product"},
                     {"product", {{"id", site.Product.Id}, {"title", site.Product.Title}, {"playable", true}}},
                     {"company", company},
                     {"scenarios", Json::array()}};
    for (const auto& scenario : site.Module.Scenarios()) {
        application["scenarios"].push_back({{"id", scenario.Id}, {"token", scenario.Token}, {"title", scenario.Title}});
    }
    // Works before sign-in too, when no authorization header is sent and the status is left out.
    // Once the header is there it must be valid, or Caller refuses the whole request with 401.
    if (!call.Http.Header("authorization").empty()) application["status"] = Status(site, call.Caller());
    return application;
}

Json GetSchedule(const Call& call) {
    // Called for its refusal alone; the schedule is the same for every user.
    call.Caller();
    if (call.Http.Rest != call.Home.Product.Token) throw Refusal(404, "No such product");
    return {{"schedule", {{"id", call.Home.Product.ScheduleId}}}};
}

Json SignIn(const Call& call) {
    const auto body = call.Body();
    // The code grant has its own handler, so only the password grant goes on below. A missing
    // grant_type, username or password throws from at and becomes a 400.
    if (body.at("grant_type") == "verification") return SignInWithCode(call, body);
    if (body.at("grant_type") != "password") throw Refusal(400, "Only the password and code grants are supported");
    const auto user = call.Home.Data.UserWithPassword(body.at("username"), body.at("password"));
    // The sign-in screens read 404 as a user name or password that matches no account.
    if (!user) throw Refusal(404, "Wrong user name or password");
    return {{"access_token", call.Home.Data.IssueToken(*user)}, {"token_type", "bearer"}};
}

Json GetUser(const Call& call) {
    const auto user = call.Caller();
    auto steps = Json::array();
    // Each step is listed until PatchUser sets its column: onboarded_privacy settles the first,
    // and any answer about anonymity settles the second.
    if (!user.Number("accepted_privacy")) steps.push_back("privacy");
    if (!user.Number("chose_anonymity")) steps.push_back("username");
    // The user is also passed as the viewer, so an anonymous user still gets their own full
    // record.
    auto record = Profile(call.Home, user, user);
    record["required_onboarding_steps"] = steps;
    record["last_login_time"] = user.Text("last_login_time");
    return record;
}

Json PatchUser(const Call& call) {
    const auto user = call.Caller();
    // The path may name the account as "me" or by its own id: user 7 may patch "me" or "7", while
    // "8" gets 403.
    if (call.Http.Rest != "me" && call.Http.Rest != user.Text("id")) throw Refusal(403, "Not your account");
    const auto body = call.Body();
    auto& data = call.Home.Data;
    // A column name cannot be a bound parameter, so it is joined into the statement. Pass only
    // names written in this function, never text from the request; the value is bound.
    const auto set = [&](const std::string& column, const Database::Values::value_type& value) {
        data.Query("UPDATE users SET " + column + " = ? WHERE id = ?", {value, user.Number("id")});
    };
    // Checks and writes alternate, so a refused password can come after the avatar or name was
    // already written. The transaction ties the writes together; keep new fields inside it.
    data.Transaction([&] {
        for (const auto* name : {"department", "position"}) {
            if (Has(body, "user") && Has(body["user"], name)) set(name, body["user"][name].get<std::string>());
        }
        if (Has(body, "avatar_id")) {
            const int id = body["avatar_id"];
            if (AvatarAddress(call.Home, id).is_null()) throw Refusal(422, "No such avatar");
            set("avatar_id", id);
        }
        if (Has(body, "onboarded_privacy")) set("accepted_privacy", body["onboarded_privacy"].get<bool>());
        // False counts as a choice as well: it keeps the name visible and still ends the
        // "username" step in GetUser.
        if (Has(body, "anonymous")) {
            set("anonymous", body["anonymous"].get<bool>());
            set("chose_anonymity", true);
        }
        if (Has(body, "username")) {
            const std::string name = body["username"];
            const auto holder = data.UserNamed(name);
            // A user may send their current name again; only a name held by another account is
            // refused, or an empty one.
            if (name.empty() || (holder && holder->Number("id") != user.Number("id"))) {
                throw Refusal(422, "That user name is not available");
            }
            set("username", name);
        }
        if (Has(body, "password")) {
            const std::string password = body["password"];
            // The confirmation is required: if it is missing, at throws and the answer is 400
            // instead of 422.
            if (password.empty() || body.at("password_confirmation") != password) {
                throw Refusal(422, "The password is empty or differs from its confirmation");
            }
            set("password_hash", Secrets::HashPassword(password));
        }
    });
    return Done();
}

Json GetPreferences(const Call& call) {
    const auto stored = call.Caller().Text("prefs");
    // What PostPreferences stored goes back unchanged. A user without stored preferences gets the
    // same shape with empty lists, so the reader needs no special case.
    if (!stored.empty()) return Json::parse(stored);
    return {{"timeStamp", nullptr}, {"names", Json::array()}, {"values", Json::array()}};
}

Json PostPreferences(const Call& call) {
    const auto user = call.Caller();
    // The preferences come as JSON inside a string, so the body is parsed once by Body and its
    // "data" text once more here. The inner keys start with capitals, unlike those stored and
    // returned.
    const auto set = Json::parse(call.Body().at("data").get<std::string>());
    const auto& names = set.at("Names");
    const auto& values = set.at("Values");
    // The lists are parallel: the value at index 2 belongs to the name at index 2, so lists of
    // different lengths could not be paired.
    if (!names.is_array() || !values.is_array() || names.size() != values.size()) {
        throw Refusal(400, "Names and values must be lists of one length");
    }
    const Json stored{{"timeStamp", set.value("TimeStamp", Json())}, {"names", names}, {"values", values}};
    call.Home.Data.Query("UPDATE users SET prefs = ? WHERE id = ?", {stored.dump(), user.Number("id")});
    return Done();
}

Json GetAvatars(const Call& call) {
    call.Caller();
    auto avatars = Json::array();
    int id = 0;
    for (const std::filesystem::path file : call.Home.Module.Avatars()) {
        // Raised before use, so the first file gets id 1, as AvatarAddress expects.
        ++id;
        avatars.push_back({{"id", id}, {"title", file.stem().string()}, {"url", AvatarAddress(call.Home, id)}});
    }
    // Without avatars the answer has no group at all, not a group with an empty list.
    if (avatars.empty()) return Json::array();
    return Json::array({{{"id", 1}, {"title", call.Home.Company.Name}, {"description", ""}, {"avatars", avatars}}});
}

// RETURNING hands back the new row with its id and the columns that the database filled in, so no
// second query is needed. An unknown scenario is refused before anything is inserted.
Json CreatePlaythrough(const Call& call) {
    const auto user = call.Caller();
    const auto& scenario = ScenarioWithToken(call.Home, call.Body().at("playthrough").at("scenario"));
    const auto row =
        call.Home.Data
            .Find("INSERT INTO playthroughs (user_id, scenario, state) VALUES (?, ?, 'started') RETURNING *",
                  {user.Number("id"), scenario.Token})
            .value();
    return {{"id", row.Number("id")},
            {"state", row.Text("state")},
            {"scores", Json::array()},
            {"scenario", scenario.Token},
            {"scenario_id", scenario.Id},
            {"schedule_id", call.Home.Product.ScheduleId},
            {"user_id", user.Number("id")},
            {"created_at", row.Text("created_at")},
            {"updated_at", row.Text("updated_at")}};
}

Json PatchPlaythrough(const Call& call) {
    const auto user = call.Caller();
    // A path that is not a number is looked up as id 0.
    const int id = ParseNumber(call.Http.Rest).value_or(0);
    const auto stored = call.Home.Data.Find("SELECT * FROM playthroughs WHERE id = ?", {id});
    if (!stored) throw Refusal(404, "No such playthrough");
    if (stored->Number("user_id") != user.Number("id")) throw Refusal(403, "Not your playthrough");

    const auto change = call.Body().at("playthrough");
    const std::string state = change.at("state");
    if (state != "started" && state != "updated" && state != "stopped") throw Refusal(400, "No such state");
    // A change without scores keeps the stored list, so a request that only changes the state does
    // not wipe it. The sums below are then made again from that list.
    const auto scores = Has(change, "scores") ? change["scores"] : Json::parse(stored->Text("scores"));
    if (!scores.is_array()) throw Refusal(400, "The scores must be a list");

    // The flags are independent, and an entry with both counts in both sums. A high-score entry
    // with total 30 and a percentage entry with total 3 and max 4 give score 30, correct 3 and
    // questions 4. A missing flag counts as false.
    std::int64_t score = 0, correct = 0, questions = 0;
    for (const auto& entry : scores) {
        if (entry.value("affects_high_score", false)) score += entry.at("total").get<int>();
        if (entry.value("affects_percentage", false)) {
            correct += entry.at("total").get<int>();
            questions += entry.at("max").get<int>();
        }
    }
    // A stop whose answer was lost is sent again, and an update may arrive after the stop: the first stop stands.
    call.Home.Data.Query(R"(UPDATE playthroughs SET state = ?, scores = ?, score = ?, correct = ?, questions = ?,
                                updated_at = strftime('%Y-%m-%dT%H:%M:%SZ')
                            WHERE id = ? AND state != 'stopped')",
                         {state, scores.dump(), score, correct, questions, id});
    // A change to a stopped playthrough matches no row, yet it is answered with ok like the
    // others.
    return Done();
}

/// Every account is in one country and district.
std::vector<Row> UsersInScope(Database& data, const Row& viewer, const std::string& scope) {
    auto users = data.Query("SELECT * FROM users ORDER BY id");
    // These two scopes are also column names, so the same text picks the field to compare with the
    // viewer's. The other accepted scopes filter nothing.
    if (scope == "region" || scope == "department") {
        std::erase_if(users, [&](const Row& user) { return user.Text(scope) != viewer.Text(scope); });
    } else if (scope != "company" && scope != "country" && scope != "district") {
        throw Refusal(400, "No such scope");
    }
    return users;
}

// Serves both boards: the member pointer picks the figure to rank by, and the category is only
// repeated in the answer.
Json Leaderboard(const Call& call, const char* category, std::int64_t Scorecard::* figure) {
    auto& site = call.Home;
    const auto viewer = call.Caller();
    const auto parameter = [&](const char* name, const char* fallback) {
        const auto value = call.Http.Parameter(name);
        return value.empty() ? fallback : value;
    };
    const auto scope = parameter("scope", "company");
    // Length 0, the default, means no limit. Text that is not a number becomes -1 and is refused
    // together with negative numbers.
    const int length = ParseNumber(parameter("length", "0")).value_or(-1);
    if (length < 0) throw Refusal(400, "The length must be a count");

    auto ids = Split(call.Http.Parameter("scenario_ids"), ',');
    // A scenario token wins over scenario_ids and replaces the whole list, also in the answer.
    if (const auto token = call.Http.Parameter("scenario"); !token.empty()) {
        ids = {std::to_string(ScenarioWithToken(site, token).Id)};
    }
    const std::set wanted(ids.begin(), ids.end());
    std::set<std::string> tokens;
    for (const auto& scenario : site.Module.Scenarios()) {
        // An empty selection means every scenario. An id that the module does not have selects
        // nothing and raises no error.
        if (wanted.empty() || wanted.contains(std::to_string(scenario.Id))) tokens.insert(scenario.Token);
    }

    const auto ranking = Ranking(site.Data, UsersInScope(site.Data, viewer, scope), tokens, figure);
    auto entries = Json::array();
    Json mine;
    // The loop goes on after the list is full, since the viewer may rank lower: with length 10 and
    // the viewer at rank 25, entries holds ten and my_entry still has rank 25. It stays null if
    // the viewer is not in the ranking, and total_entries counts everyone ranked.
    for (const auto& [user, value, rank] : ranking) {
        const Json entry{{"rank", rank}, {"value", value}, {"user", Profile(site, user, viewer)}};
        if (length == 0 || std::ssize(entries) < length) entries.push_back(entry);
        if (user.Number("id") == viewer.Number("id")) mine = entry;
    }
    return {{"category", category},
            {"scenario_ids", ids},
            {"schedule_id", site.Product.ScheduleId},
            {"scope", scope},
            {"company", CompanyStub(site)},
            {"my_entry", mine},
            {"total_entries", ranking.size()},
            {"entries", entries}};
}

Json GetHighScores(const Call& call) {
    return Leaderboard(call, "high_score", &Scorecard::HighScore);
}

Json GetExperience(const Call& call) {
    return Leaderboard(call, "experience", &Scorecard::TotalScore);
}

Json GetLeaderboards(const Call& call) {
    return Json::array({GetHighScores(call), GetExperience(call)});
}

// Needs no signed-in user, as its route is guarded by the analytics key alone. The whole event is
// kept as text beside its name, and an event without a name is refused before the insert.
Json RecordEvent(const Call& call) {
    const auto event = call.Body();
    call.Home.Data.Query("INSERT INTO events (name, body) VALUES (?, ?)",
                         {event.at("EventName").get<std::string>(), event.dump()});
    return Done();
}

Response Answer(int status, const Json& body) {
    // Bytes that are not valid UTF-8 are replaced in the output. By default dump would throw on
    // them, and Guarded would then blame the request's body with a 400.
    return {status, "application/json; charset=utf-8", body.dump(-1, ' ', false, Json::error_handler_t::replace)};
}

Response Failure(int status, const char* message) {
    return Answer(status, {{"success", false}, {"status", status}, {"message", message}});
}

/// Runs an action for requests whose header carries the named secret.
HttpServer::Handler Guarded(Site& site, const char* header, const char* secret, Action action, int status = 200) {
    // The handler outlives this call, so it copies the action and the two pointers but refers to
    // the site. The site must live as long as the server, and the header and secret names must be
    // lasting text such as literals.
    return [=, &site](const Request& request) {
        if (!site.Data.IsSecret(secret, request.Header(header))) return Failure(401, "Invalid API token");
        try {
            // The success status is fixed for each route; an action can change it only by
            // throwing. Exceptions other than the three kinds caught below pass through to the
            // server.
            return Answer(status, action({site, request}));
        } catch (const RefusalWith& refusal) {
            // Sends a body that the thrower prepared, where a plain Refusal gets the common error
            // shape from Failure.
            return Response{refusal.Status, "application/json; charset=utf-8", refusal.Body};
        } catch (const Refusal& refusal) {
            return Failure(refusal.Status, refusal.what());
        } catch (const Json::exception&) {
            // The parser's own message quotes the body, which may hold a password.
            return Failure(400, "The body is not the JSON that this route takes");
        }
    };
}

}  // namespace

void AddBackend(HttpServer& server, Site& site) {
    const AddRoute addRoute = [&](const char* method, const std::string& path, Action action, int status) {
        server.Add(method, "/api/v1" + path, Guarded(site, "api-token", "apiToken", action, status));
    };
    // AddRoute takes all four arguments, so this wrapper supplies the usual 200. The other modules
    // are given addRoute itself and put their routes under the same prefix and secret.
    const auto add = [&](const char* method, const std::string& path, Action action, int status = 200) {
        addRoute(method, path, action, status);
    };
    add("GET", "/applications/current", GetApplication);
    add("GET", "/products/token/*", GetSchedule);
    add("POST", "/oauth/token", SignIn);
    // Before the routes below /users, which would take theirs.
    AddSignIn(site, addRoute);
    AddSingleSignOn(server, site, addRoute);
    AddLegacySignIn(server, site);
    add("GET", "/users/me", GetUser);
    add("PATCH", "/users/*", PatchUser);
    add("GET", "/users/me/prefs", GetPreferences);
    add("POST", "/users/me/prefs", PostPreferences);
    add("GET", "/avatars", GetAvatars);
    add("POST", "/playthroughs", CreatePlaythrough, 201);
    add("PATCH", "/playthroughs/*", PatchPlaythrough);
    add("GET", "/leaderboards", GetLeaderboards);
    add("GET", "/leaderboards/high_score", GetHighScores);
    add("GET", "/leaderboards/experience", GetExperience);
    AddChallenges(site, addRoute);

    // Added to the server directly, because it lies outside /api/v1 and has its own header and
    // secret.
    server.Add("POST", "/analytics/register/scheduleevent", Guarded(site, "x-api-key", "analyticsKey", RecordEvent));
}

}  // namespace Praxim::Server
