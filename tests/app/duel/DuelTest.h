/*
 * Builds the common ground for the duel tests: it puts duels into the client, plays them through
 * the interface, and reads or makes them on the backend over HTTP and SQL. A test usually gives
 * the DuelManager singleton a pairing and a record through Issue or Answer, lets PlayTheDuel run
 * the scenario, then compares the screen with the stored rows. The HTTP helper and the queries go
 * to the same inherited server, so what one writes the other can read. Api and PlayTheDuel report
 * a dead end by throwing DriveException, which stops the test at once.
 */
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "app/duel/DuelManager.h"
#include "app/duel/DuelRecords.h"
#include "app/shell/chrome/LoadingWindow.h"
#include "app/shell/players/QuizPlayer.h"
#include "app/shell/router/QuizGUI.h"
#include "framework/foundation/serialization/JsonConverter.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "tests/support/AppTest.h"

namespace Praxim {

// User ids shared by client and backend. Some queries in the tests spell the value out, as in
// issuer_id = 1, so a change here has to be carried over to them.
inline constexpr int Alex = 1;
inline constexpr int Robin = 2;

// Turns each amount into one score item: {100, -25} gives two items worth 75 together. An empty
// list gives a question without items, which still counts as answered.
inline DuelQuestion Question(int player, const char* resource, std::initializer_list<int> amounts) {
    DuelQuestion question(player, resource);
    for (const int amount : amounts) question.ScoreItems.push_back({amount, "Normal", 1});
    return question;
}

class Duels : public AppTest {
protected:
    using Json = nlohmann::json;

    /// A duel between two colleagues, as the backend answers it, with alex's side told first.
    std::shared_ptr<DuelRecord> RecordOf(std::vector<DuelQuestion> questions, int issuer = Alex,
                                         int recipient = Robin) {
        // Id, State and ScenarioToken keep their defaults; a test that needs them sets them
        // afterwards, or calls UpdateState to work out the state from the questions.
        auto record = std::make_shared<DuelRecord>();
        record->IssuerId = issuer;
        record->RecipientId = recipient;
        record->Questions = std::move(questions);
        return record;
    }

    /// Sends as an account, over the wire.
    Json Api(const std::string& method, const std::string& path, const std::string& account, const Json& body = {}) {
        httplib::Client client(server.Address());
        // The path goes out exactly as written, so a caller must encode special characters itself.
        client.set_url_encode(false);
        const auto result = client.send({.method = method,
                                         .path = "/api/v1" + path,
                                         .headers = {{"API-Token", server.Setting("apiToken")},
                                                     {"Authorization", "Bearer " + server.Token(account)}},
                                         .body = body.is_null() ? "" : body.dump()});
        // The result is empty when no answer came at all, which is treated like a refusal.
        // Redirects count as refusals too, since 300 is the lower limit.
        if (!result || result->status >= 300) throw DriveException("The backend refused " + path);
        // An answer without a body becomes a null value, because parsing empty text would throw.
        return result->body.empty() ? Json() : Json::parse(result->body);
    }

    /// Robin's challenge to alex on the first day, as alex receives it.
    Json ChallengeFromRobin(const Json& questions) {
        // Creates the duel as robin, then reads it again as alex, so the returned JSON is the
        // recipient's view and not the creator's.
        const auto id = Api("POST", "/challenges", "robin",
                            {{"issuer_id", Robin},
                             {"questions", questions},
                             {"recipient_id", Alex},
                             {"scenario", "first-day"},
                             {"product", 21},
                             {"schedule_id", 35}})
                            .at("id")
                            .get<int>();
        return Api("GET", fmt::format("/challenges/{}", id), "alex");
    }

    /// Those between alex and robin; the sample has none.
    std::vector<Server::Row> DuelsOf(int issuer) const {
        // The other player follows from the issuer: Alex gives Robin, and another id gives Alex.
        // Rows come in the order of their ids, so at(0) is the earliest duel.
        return server.Query(R"(SELECT duels.*, (SELECT COUNT(*) FROM duel_rewards WHERE duel_id = duels.id) AS rewards
                               FROM duels WHERE issuer_id = ? AND recipient_id = ? ORDER BY id)",
                            {std::int64_t{issuer}, std::int64_t{issuer == Alex ? Robin : Alex}});
    }

    // Adds up the amounts over the whole column without looking at player_id; items of 100, -25
    // and 50 give 125. An empty column is read as an empty list and gives 0.
    static int Points(const std::string& questions) {
        int sum = 0;
        for (const auto& question : Json::parse(questions.empty() ? "[]" : questions)) {
            for (const auto& item : question.at("score_items")) sum += item.at("amount").get<int>();
        }
        return sum;
    }

    /// Plays the first scenario's duel for the current record, and returns once the learner is on the result page,
    /// having answered the failure's message if there was one. Throws when the learner is left stuck.
    void PlayTheDuel() {
        AnswerTheFirstScenario();
        const auto done = [] {
            const auto page = QuizGUI::Instance().CurrentPage();
            return page && page.As<DuelResultPage>() && !LoadingWindow::Instance().Object().ActiveInHierarchy();
        };
        const auto prompted = [] { return Person::Sees("OK"); };
        // The first wait ends on either outcome, so a failure's message that holds back the result
        // page does not use up the limit. The second wait then has a limit of its own.
        if (!StepUntil([&] { return done() || prompted(); }, 60)) {
            throw DriveException("The duel ends nowhere:\n" + Sight::Dump());
        }
        // A failure is told with its code and a way on, never a wait without end.
        if (prompted()) user.Tap("OK");
        if (!StepUntil(done, 60)) throw DriveException("The duel's result never shows:\n" + Sight::Dump());
    }

    void Issue() {
        auto& manager = DuelManager::Instance();
        // The pairing has to be set first, because the record is attached to the manager's current
        // pairing on the next lines.
        manager.SetCurrentPairing(std::make_shared<DuelPairing>());
        auto record = std::make_shared<DuelRecord>();
        record->IssuerId = Alex;
        manager.CurrentPairing()->SetCurrentRecord(record);
        auto robin = std::make_shared<QuizPlayer>();
        robin->UserId = Robin;
        manager.SetOpponent(robin);
        manager.SetScenario(ScenarioData::Data()->GetScenario("first-day"));
    }

    void Answer(const Json& received) {
        auto& manager = DuelManager::Instance();
        auto pairing = std::make_shared<DuelPairing>();
        pairing->OpponentId = Robin;
        manager.SetCurrentPairing(pairing);
        // Reads the challenge with the application's own converter, so the test also covers how
        // the backend's field names map onto DuelRecord.
        auto record = JsonConverter::FromJson<DuelRecord>(JsonConverter::ParseDocument(received.dump()));
        manager.StartGameWith(std::make_shared<DuelRecord>(*record));
    }
};

}  // namespace Praxim
