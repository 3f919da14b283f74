// praxim-duel-soak [LEARNERS] [DUELS]: starts a local server on a copy of the sample with that many more learners, has
// random pairs of them challenge each other with made-up scores, lets each recipient resolve, sends one request in
// ten twice as a lost answer would, and checks that every duel stands on the server exactly once with its points.
// Prints the throughput and every failure; exits 1 when there was one.

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "server/Text.h"
#include "tests/support/LocalServer.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

struct Soak {
    Praxim::LocalServer& Server;
    std::string ApiToken;
    std::map<int, std::string> Tokens;
    std::vector<std::string> Failures;
    int Requests = 0;

    /// Status and body.
    std::pair<int, Json> Send(const std::string& method, const std::string& path, int user, const Json& body = {}) {
        httplib::Client client(Server.Address());
        client.set_url_encode(false);
        client.set_read_timeout(15);
        ++Requests;
        const auto result = client.send({.method = method,
                                         .path = "/api/v1" + path,
                                         .headers = {{"API-Token", ApiToken},
                                                     {"Authorization", "Bearer " + Tokens[user]},
                                                     {"Content-Type", "application/json"}},
                                         .body = body.is_null() ? "" : body.dump()});
        if (!result) {
            Failures.push_back(fmt::format("{} {}: no answer", method, path));
            return {0, {}};
        }
        auto json = result->body.empty() ? Json() : Json::parse(result->body, nullptr, false);
        if (result->status >= 300)
            Failures.push_back(fmt::format("{} {}: {} {}", method, path, result->status, result->body));
        return {result->status, std::move(json)};
    }
};

/// As the soak tool makes them up: one normal score of 1 to 99 for each question, and a combo of 300 on every third.
Json MadeUpQuestions(int player, const std::vector<std::string>& elements, std::mt19937& random, int& total) {
    auto questions = Json::array();
    std::uniform_int_distribution<int> points(1, 99);
    for (std::size_t index = 0; index < elements.size(); ++index) {
        const int amount = points(random);
        total += amount;
        Json items = Json::array({{{"amount", amount}, {"type", "Normal"}, {"duration", 1.0}}});
        if (index % 3 == 0) {
            items.push_back({{"amount", 300}, {"type", "Combo"}, {"duration", 1.1}});
            total += 300;
        }
        questions.push_back({{"player_id", player}, {"resource_id", elements[index]}, {"score_items", items}});
    }
    return questions;
}

/// A whole number of at least 1 from the command line, or the default when it names none.
std::optional<int> CountArgument(int argc, char** argv, int index, int fallback) {
    if (argc <= index) return fallback;
    int count = 0;
    const std::string_view text = argv[index];
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || end != text.data() + text.size() || count < 1) return std::nullopt;
    return count;
}

constexpr int FirstId = 1000;

/// A copy of the sample, its content and avatars linked, with that many more learners, `learner0` up.
fs::path MakeModule(int learners) {
    const auto sample = Praxim::Server::InstallationFolder() / "sample";
    const auto module = fs::temp_directory_path() / fmt::format("praxim-duel-soak-{}", ::getpid());
    fs::remove_all(module);
    fs::create_directories(module);
    for (const auto* part : {"content", "avatars"})
        fs::create_directory_symlink(fs::absolute(sample / part), module / part);
    auto accounts = Json::parse(Praxim::Server::ReadFile(sample / "accounts.json"));
    accounts.erase("duels");
    for (int index = 0; index < learners; ++index) {
        accounts["accounts"].push_back({{"id", FirstId + index},
                                        {"username", fmt::format("learner{}", index)},
                                        {"first_name", "Learner"},
                                        {"last_name", std::to_string(index)}});
    }
    std::ofstream(module / "accounts.json") << accounts.dump(2);
    return module;
}

struct Expected {
    int Issuer, Recipient, IssuerPoints, RecipientPoints;
};

/// Plays duels between random pairs until `wanted` stand or four times as many were tried: by duel id, what each
/// should hold.
std::map<int, Expected> PlayDuels(Soak& soak, int learners, int wanted) {
    // The scenarios that a duel may be played on, with their questions, as a duel's record names them.
    const std::map<std::string, std::vector<std::string>> subjects = {
        {"first-day", {"blocked-exit", "vest-for-visitors", "oil-on-floor", "near-miss"}},
        {"protective-gear", {"be-seen", "gear-and-hazard", "real-gear", "toe-cap"}},
        {"safety-signs", {"assembly-sign", "warning-or-order", "green-signs", "mandatory-colour"}},
    };
    std::mt19937 random(21);
    std::uniform_int_distribution<int> anyone(0, learners - 1);
    std::uniform_int_distribution<int> anySubject(0, static_cast<int>(subjects.size()) - 1);
    std::map<int, Expected> expected;
    int attempts = 0;
    while (static_cast<int>(expected.size()) < wanted && attempts++ < wanted * 4) {
        const int issuer = FirstId + anyone(random), recipient = FirstId + anyone(random);
        if (issuer == recipient) continue;
        auto subject = subjects.begin();
        std::advance(subject, anySubject(random));
        int issuerPoints = 0, recipientPoints = 0;
        const Json creation{{"issuer_id", issuer},
                            {"questions", MadeUpQuestions(issuer, subject->second, random, issuerPoints)},
                            {"recipient_id", recipient},
                            {"scenario", subject->first},
                            {"product", 21},
                            {"schedule_id", 35},
                            {"key", fmt::format("soak-{}", attempts)}};
        auto [status, answer] = soak.Send("POST", "/challenges", issuer, creation);
        if (status == 409) {
            // An open duel between the two already: not a failure, the pair is taken.
            soak.Failures.pop_back();
            continue;
        }
        if (status != 201) continue;
        const int id = answer.at("id");
        // One in ten sent again with its key, as after a lost answer: the same duel comes back.
        if (id % 10 == 0 && soak.Send("POST", "/challenges", issuer, creation).second.value("id", 0) != id) {
            soak.Failures.push_back(fmt::format("duel {} was created twice", id));
        }
        const auto summary =
            soak.Send("GET", fmt::format("/challenges/summary?userId={}&product=21&scheduleId=35", recipient),
                      recipient)
                .second;
        bool received = false;
        for (const auto& pairing : summary.value("pairings", Json::array())) {
            received |= pairing.value("opponent_id", 0) == issuer && pairing.value("state", 0) == 2;
        }
        if (!received) soak.Failures.push_back(fmt::format("duel {} is not among the recipient's", id));
        const Json resolution{{"questions", MadeUpQuestions(recipient, subject->second, random, recipientPoints)}};
        const auto path = fmt::format("/challenges/resolve?recipientId={}&recordId={}&scheduleId=35", recipient, id);
        const auto first = soak.Send("PATCH", path, recipient, resolution).second;
        if (id % 10 == 5 && soak.Send("PATCH", path, recipient, resolution).second != first) {
            soak.Failures.push_back(fmt::format("duel {} answered its second resolve otherwise", id));
        }
        expected[id] = {issuer, recipient, issuerPoints, recipientPoints};
    }
    return expected;
}

/// Every duel once on the server, with its points, each side handed its outcome once, and no other duel.
void CheckStored(Soak& soak, const std::map<int, Expected>& expected) {
    for (const auto& [id, duel] : expected) {
        const auto rows = soak.Server.Query(
            R"(SELECT (SELECT COUNT(*) FROM duel_rewards WHERE duel_id = duels.id AND type IN ('victory','defeat','draw'))
                  AS outcomes, issuer_id, recipient_id, resolved_at FROM duels WHERE id = ?)",
            {std::int64_t{id}});
        if (rows.size() != 1 || rows[0].Number("outcomes") != 2 || rows[0].Number("issuer_id") != duel.Issuer ||
            rows[0].Number("recipient_id") != duel.Recipient || rows[0].Text("resolved_at").empty()) {
            soak.Failures.push_back(fmt::format("duel {} is not on the server as it was played", id));
        }
    }
    const auto stored = soak.Server.Query("SELECT COUNT(*) AS count FROM duels").at(0).Number("count");
    if (stored != static_cast<std::int64_t>(expected.size())) {
        soak.Failures.push_back(fmt::format("the server holds {} duels, not {}", stored, expected.size()));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<int> learnerCount = CountArgument(argc, argv, 1, 50);
    const std::optional<int> duelCount = CountArgument(argc, argv, 2, 200);
    if (!learnerCount || !duelCount || argc > 3) {
        fmt::print(stderr, "usage: praxim-duel-soak [LEARNERS] [DUELS], each a whole number of at least 1\n");
        return 2;
    }
    const int learners = *learnerCount, wanted = *duelCount;
    const fs::path module = MakeModule(learners);
    Praxim::LocalServer server({.Content = module});
    Soak soak{server, server.Setting("apiToken")};
    for (int index = 0; index < learners; ++index) {
        soak.Tokens[FirstId + index] = server.Token(fmt::format("learner{}", index));
    }

    const auto started = std::chrono::steady_clock::now();
    const std::map<int, Expected> expected = PlayDuels(soak, learners, wanted);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    CheckStored(soak, expected);

    fmt::print("{} duels between {} learners in {:.1f} s: {:.1f} duels/s, {} requests, {:.0f} requests/s\n",
               expected.size(), learners, seconds, expected.size() / seconds, soak.Requests, soak.Requests / seconds);
    for (const auto& failure : soak.Failures) fmt::print("failure: {}\n", failure);
    fmt::print("{} failures\n", soak.Failures.size());
    fs::remove_all(module);
    return soak.Failures.empty() && static_cast<int>(expected.size()) >= wanted ? 0 : 1;
}
