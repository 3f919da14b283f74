/*
 * Tests duels from single rules up to whole games: failure messages, requirements, outcomes,
 * request formats, play from both sides, result visuals, the pairing page and the battle tester.
 * Most tests set up state on singletons such as DuelManager and QuizMaster, act by taps or direct
 * calls, step time forward, and then check the screen, the objects or the backend's rows. A
 * pairing is made current before its record is attached, and a page is opened after both. Waits on
 * a condition are used where the moment is open, and fixed steps where the timing itself is tested
 * or a transition must end first.
 */
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/duel/BattleTester.h"
#include "app/duel/ChallengeRequests.h"
#include "app/duel/DuelCache.h"
#include "app/duel/DuelChallengePages.h"
#include "app/duel/DuelManager.h"
#include "app/duel/DuelOutbox.h"
#include "app/duel/DuelPages.h"
#include "app/duel/DuelPlay.h"
#include "app/duel/DuelRecords.h"
#include "app/duel/DuelResultVisuals.h"
#include "app/duel/DuelVisuals.h"
#include "app/duel/ErrorHandler.h"
#include "app/shell/QuizMaster.h"
#include "app/shell/chrome/LoadingWindow.h"
#include "app/shell/game/effects/BezierSpawner.h"
#include "app/shell/players/QuizPlayer.h"
#include "app/shell/router/QuizGUI.h"
#include "app/startup/FeatureToggles.h"
#include "engine/platform/Files.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/TextGraphic.h"
#include "engine/ui/widgets/Button.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/foundation/serialization/JsonConverter.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/services/config/App.h"
#include "framework/services/texts/Texts.h"
#include "framework/styling/cascade/QuorbleElement.h"
#include "tests/app/duel/DuelTest.h"
#include "tests/support/AppTest.h"

namespace Praxim {
namespace {

using Json = nlohmann::json;

TEST_F(Duels, AFailureIsToldWithItsCodesOwnTitleAndMessageAndItsCloseActionWaitsForTheAnswer) {
    int raised = 0, closed = 0;
    // The hook runs inside Handle, before the message is on screen; the check for "OK" holds that
    // order.
    ErrorHandler::OnException() = Detached([&](const Error&) {
        EXPECT_FALSE(Person::Sees("OK")) << "raised before the message shows";
        ++raised;
    });
    ErrorHandler::Handle(Codes::btl_011, InvalidOperationException("The record was refused."),
                         Detached([&] { ++closed; }));
    // No step lies between the call and this check, so the hook must have run before Handle
    // returned.
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(log.Take("The record was refused."), 1);
    // The heading is the text stored for the code, followed by the code's key in brackets.
    user.WaitFor(Texts::Get("error_btl_011") + " (error_btl_011)");
    EXPECT_TRUE(Person::Sees("The record was refused."));
    // The close action must not run while the message is still up; tapping "OK" releases it, and
    // it may take some frames to arrive.
    EXPECT_EQ(closed, 0);
    user.Tap("OK");
    EXPECT_TRUE(StepUntil([&] { return closed == 1; }));
}

/// A learner's build, in which failures are told by their code alone.
class LearnersDuels : public Duels {
protected:
    void SetUp() override {
        // Set ahead of the base set-up, so that the flag is already off when the rest is prepared.
        developerBuild = false;
        Duels::SetUp();
    }
};

TEST_F(LearnersDuels, ADuelThatCannotBePlayedNamesTheFirstMissingRequirementByItsCodeAlone) {
    EXPECT_TRUE(DuelManager::RequirementsValidated().first);
    // The code is filled in even when the requirements are met, so a caller has to look at the
    // first value before it uses the second.
    EXPECT_EQ(DuelManager::RequirementsValidated().second, Codes::general_001);
    // Breaks two requirements at once, the schedule and the player's id, to show that a single
    // code comes back and which of them it belongs to.
    App::Info::SetScheduleId(0);
    QuizMaster::Instance().Player()->UserId = 0;
    EXPECT_EQ(DuelManager::RequirementsValidated().second, Codes::btl_020) << "the first that fails";
    // ShowBattle checks the requirements itself and stops at the message, so the duel home page is
    // not opened even after "OK".
    DuelManager::Instance().ShowBattle();
    EXPECT_EQ(log.Take("Battle requirements not fulfilled."), 1) << "the log still holds the message";
    // The learner gets the general text with the code behind it, while the exception's own words
    // stay in the log.
    user.WaitFor(Texts::Get("error_default") + " (error_btl_020)");
    EXPECT_FALSE(Person::Sees("Battle requirements not fulfilled."));
    user.Tap("OK");
    EXPECT_FALSE(QuizGUI::Instance().CurrentPage().As<DuelHomePage>()) << "nothing else happens";
}

TEST_F(Duels, TellsTheOutcomeFromThePlayersSide) {
    // Each row gives the questions and the state that alex as issuer and robin as recipient must
    // see. In the second row alex has 100 - 25 = 75 against 70 and wins; in the last he has 0
    // against 50 - 10 = 40 and loses.
    const struct {
        std::vector<DuelQuestion> Questions;
        DuelRecord::States Issuer, Recipient;
    } cases[] = {
        // Until both have questions the duel waits, whatever the scores.
        {{Question(Alex, "a", {100})}, DuelRecord::States::Created, DuelRecord::States::Created},
        {{Question(Alex, "a", {100, -25}), Question(Robin, "a", {70})},
         DuelRecord::States::Victory,
         DuelRecord::States::Loss},
        // Questions without scores count as answered.
        {{Question(Alex, "a", {}), Question(Robin, "a", {})}, DuelRecord::States::Draw, DuelRecord::States::Draw},
        {{Question(Alex, "a", {0}), Question(Robin, "a", {50}), Question(Robin, "b", {-10})},
         DuelRecord::States::Loss,
         DuelRecord::States::Victory},
    };
    auto& player = *QuizMaster::Instance().Player();
    for (const auto& [questions, issuer, recipient] : cases) {
        const auto record = RecordOf(questions);
        // UpdateState judges from the side of the current player, so the same record is judged
        // twice with nothing but the player's id changed in between.
        player.UserId = Alex;
        record->UpdateState();
        EXPECT_EQ(record->State, issuer);
        player.UserId = Robin;
        record->UpdateState();
        EXPECT_EQ(record->State, recipient);
    }
    // Back to alex, from whose side the labels below are told.
    player.UserId = Alex;
    EXPECT_EQ(RecordOf({Question(Alex, "a", {100, -25})})->AccumulateScoreForUserId(Alex), 75);
    EXPECT_EQ(RecordOf({})->StateLabel(false), "Waiting for your opponent");
    EXPECT_EQ(RecordOf({}, Robin, Alex)->StateLabel(true), "Your turn");

    DuelPairing tied;
    // The status is built from the two counts alone; the pairing holds no record at this point.
    tied.Victories = tied.Defeats = 2;
    EXPECT_EQ(tied.GetStatus(), "Tied 2 – 2");
    // A bot's record makes its pairing one against a bot.
    tied.Records.push_back(RecordOf({}));
    // The flag is set after the record was added, and the pairing still answers by it, so
    // IsVersusBot looks at the records when it is asked.
    tied.Records.back()->IsIssuerBot = true;
    EXPECT_TRUE(tied.IsVersusBot());
}

// Each list of open challenges says so when it has none, and no longer once it has one.
TEST_F(Duels, TheHomePagesListsSayWhenTheyAreEmpty) {
    DuelManager::Instance().ShowBattle();
    user.WaitFor("No one has challenged you yet.");
    EXPECT_TRUE(Person::Sees("None waiting for an answer. Start a duel above."));

    // The challenge is made straight on the backend, so the open application knows nothing of it
    // yet.
    ChallengeFromRobin(
        Json::array({{{"player_id", Robin},
                      {"resource_id", "blocked-exit"},
                      {"score_items", Json::array({{{"amount", 70}, {"type", "Normal"}, {"duration", 30}}})}}}));
    // Leaving for the home page and coming back opens the duel page anew, which brings in the new
    // challenge.
    QuizGUI::Instance().ShowHome();
    DuelManager::Instance().ShowBattle();
    user.WaitFor("Robin*");
    // Gives the page time to finish changing before the test looks for a text that should be gone.
    StepSeconds(1);
    EXPECT_FALSE(Person::Sees("No one has challenged you yet.")) << Sight::Dump();
    // Robin's challenge belongs to the received ones, so the list of sent ones must go on saying
    // that it is empty.
    EXPECT_TRUE(Person::Sees("None waiting for an answer. Start a duel above."));
}

TEST_F(Duels, BackFromTheDuelHomeNeverLeadsToTheSetUpOfADuelItDropped) {
    DuelManager::Instance().ShowBattle();
    user.WaitFor("Challenge");
    StepSeconds(1);
    user.Tap("Challenge");
    user.WaitFor("Robin Berg");
    StepSeconds(1);
    // Away to the duel home by the bottom bar, which drops the duel being set up, and back.
    user.Tap("@BottomBar/Duels");
    StepSeconds(1);
    // Escape is the back key. The page before this one was the choice of an opponent, whose duel
    // no longer exists, so going back has to pass it over.
    user.Press(Key::Escape);
    StepSeconds(1);
    EXPECT_FALSE(QuizGUI::Instance().CurrentPage().As<DuelOpponentsPage>())
        << "choosing an opponent there would begin a duel that is not there";
    // Starting again from the duel home must set up a fresh duel that leads all the way to the
    // first question.
    user.Tap("@BottomBar/Duels");
    user.WaitFor("Challenge");
    StepSeconds(1);
    user.Tap("Challenge");
    user.Tap("Robin Berg");
    user.Tap("Your first day");
    user.WaitFor("Boxes block the fire exit. What do you do first?");
}

// A scenario's row has no line of status, and its name stands in the row's middle, level with its arrow.
TEST_F(Duels, AScenariosRowStandsItsNameLevelWithItsArrow) {
    DuelManager::Instance().ShowBattle();
    user.WaitFor("Challenge");
    StepSeconds(1);
    user.Tap("Challenge");
    user.Tap("Robin Berg");
    user.WaitFor("Your first day");
    StepSeconds(1);
    Ref<PairingItem> row;
    // The list of scenarios uses the same row type as the pairings, so the row is found by its
    // text. Rows without a main text are skipped.
    for (const Ref<PairingItem>& item : Scenes::FindComponents<PairingItem>()) {
        if (item->mainText && item->mainText->GetText() == "Your first day") row = item;
    }
    ASSERT_TRUE(row);
    const float name = RectTransformExtensions::GetScreenRect(row->mainText->Object().GetRectTransform()).Center().y;
    const float middle = RectTransformExtensions::GetScreenRect(row->Object().GetRectTransform()).Center().y;
    // Compares centres in screen pixels; the tolerance leaves room for rounding in the layout, but
    // not for the height of a line of status.
    EXPECT_NEAR(name, middle, 1.5f);
}

TEST_F(Duels, SendsWhatEachRequestNames) {
    GetUsersSubsetDefinition subset;
    std::vector<std::shared_ptr<DuelPairing>> pairings;
    // The id 0 stands for no opponent and is left out: 12, 0 and 7 become 12%2C7, in the same
    // order and with the comma encoded.
    for (const int id : {12, 0, 7}) {
        pairings.push_back(std::make_shared<DuelPairing>());
        pairings.back()->OpponentId = id;
    }
    subset.SetIds(pairings);
    EXPECT_EQ(subset.GetPopulatedRequestUrl(), "/challenges/users?ids=12%2C7");
    // Asking for nobody must end normally with an empty list, not with an error.
    EXPECT_TRUE(Await(GetUsersSubsetRequest::Run({}, DebugLevel::Off)).empty());

    DuelUserSearchRequest search;
    // Without encoding, the & and = in the pattern would begin a second parameter; encoded, a&b=c
    // stays one value, a%26b%3Dc.
    search.Pattern = "a&b=c";
    EXPECT_EQ(search.GetPopulatedRequestUrl(), "/challenges/users/find?pattern=a%26b%3Dc&companyId=7&criteria=fl");

    // The recipient sends its own questions only, and a duel against nobody yet goes with no recipient.
    const auto record = RecordOf({Question(Alex, "blocked-exit", {100}), Question(Robin, "blocked-exit", {50})});
    CreateRecordRequestDefinition creation;
    // A missing recipient is sent as an explicit null; the key is not dropped from the body.
    creation.RecipientId.reset();
    EXPECT_THAT(creation.GetRequestBody(), testing::HasSubstr(R"("recipient_id": null)"));
    PatchRecordDefinition patch;
    patch.Questions = record->GetQuestionsForUser(Robin);
    // Matches the serialized text including the space after the colon, so this check and the one
    // above have to follow if that format changes.
    EXPECT_THAT(patch.GetRequestBody(), testing::Not(testing::HasSubstr(R"("player_id": 1)")));
}

TEST_F(Duels, AChallengeIsCreatedWithThePlayersPoints) {
    // Counts on demand, so the same query serves before and after the game.
    const auto playthroughs = [this] { return server.Query("SELECT id FROM playthroughs").size(); };
    const auto before = playthroughs();
    Issue();
    PlayTheDuel();
    user.WaitFor("Waiting for your opponent");
    const auto created = DuelsOf(Alex);
    // There are no duels between the two beforehand, so a single row means that playing once
    // created exactly one.
    ASSERT_EQ(created.size(), 1u);
    // What AnswerTheFirstScenario earns, added up from the stored score items. It changes with the
    // sample scenario or with the answers given there.
    EXPECT_EQ(Points(created[0].Text("issuer_questions")), 550);
    EXPECT_EQ(created[0].Number("recipient_id"), Robin);

    // The key by which the backend recognises a duel that is sent again.
    EXPECT_FALSE(created[0].Text("creation_key").empty());
    // A duel is no playthrough of its scenario.
    EXPECT_EQ(playthroughs(), before);
}

TEST_F(Duels, AnIssuerAgainstABotSeesTheOutcomeAtOnce) {
    // A random duel that found nobody in the pool, which the backend has a bot answer.
    server.Query("INSERT OR REPLACE INTO duel_pickers VALUES (1, 0, 1)");
    auto& manager = DuelManager::Instance();
    manager.SetCurrentPairing(std::make_shared<DuelPairing>());
    // Both the pairing and the record are marked as played against a bot. No opponent and no
    // recipient id are given; those come from the backend.
    manager.CurrentPairing()->SetIsVersusBot();
    auto record = std::make_shared<DuelRecord>();
    record->IssuerId = Alex;
    record->IsRecipientBot = true;
    manager.CurrentPairing()->SetCurrentRecord(record);
    manager.SetScenario(ScenarioData::Data()->GetScenario("first-day"));
    PlayTheDuel();
    // The row is found by its bot flag, because the bot's user id is not known beforehand.
    const auto stored = server.Query("SELECT * FROM duels WHERE issuer_id = 1 AND recipient_bot = 1");
    ASSERT_EQ(stored.size(), 1u);
    // The test still holds the record that the manager works on, so the id and the recipient from
    // the backend's answer must have been written into that same object.
    EXPECT_EQ(record->Id, stored[0].Number("id"));
    EXPECT_EQ(record->RecipientId, stored[0].Number("recipient_id"));
    // The bot's points decide who wins, so the test asks for some outcome and not for a certain
    // one.
    EXPECT_NE(record->State, DuelRecord::States::Created);
    user.WaitFor(record->StateLabel(false));
    // The bot is named beside its points.
    ASSERT_TRUE(manager.CurrentPairing()->OpponentPlayer());
    user.WaitFor(manager.CurrentPairing()->OpponentPlayer()->DisplayName());
    EXPECT_FALSE(Person::Sees("Waiting for your opponent"));
}

TEST_F(Duels, ADuelPlayedExactlyLikeAnotherIsADuelOfItsOwnAndOneSentAgainIsNot) {
    // Gives records that agree in issuer, scenario and points, so content alone cannot tell one
    // from the other.
    const auto played = [] {
        DuelRecord record;
        record.IssuerId = Alex;
        record.ScenarioToken = "first-day";
        record.Questions = {Question(Alex, "blocked-exit", {100}), Question(Alex, "near-miss", {50})};
        return record;
    };
    auto first = played();
    auto second = played();
    auto& outbox = DuelOutbox::Instance();
    // Sending leaves a key in the record itself, which is why first is kept and passed again
    // below; a copy made before this call would not carry that key.
    Await(outbox.Send(first, DuelOutbox::Kind::Create));
    // Sent again, as after a lost answer, it is the same duel.
    Await(outbox.Send(first, DuelOutbox::Kind::Create));
    // Equal content, but a record not sent before, so it gets a key of its own.
    Await(outbox.Send(second, DuelOutbox::Kind::Create));
    EXPECT_NE(first.Key, second.Key);
    const auto stored = server.Query("SELECT * FROM duels WHERE issuer_id = 1 AND recipient_id IS NULL ORDER BY id");
    // Three sends leave two rows: the repeated one is matched by its key, while the second record
    // is stored although its questions are the same. No recipient was set, hence the search for
    // NULL.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].Text("issuer_questions"), stored[1].Text("issuer_questions"));
    EXPECT_EQ(stored[0].Text("creation_key"), first.Key);
}

TEST_F(Duels, TheIssuersScoresFlyIntoTheOpponentsScoreAsTheyWereEarned) {
    // The 100 is earned 2 seconds into the question and the -25 at 5 seconds. Both durations count
    // from the start of the question, not from the score before.
    const Json questions =
        Json::array({{{"player_id", Robin},
                      {"resource_id", "blocked-exit"},
                      {"score_items", Json::array({{{"amount", 100}, {"type", "Normal"}, {"duration", 2}},
                                                   {{"amount", -25}, {"type", "Normal"}, {"duration", 5}}})}}});
    Answer(ChallengeFromRobin(questions));
    // Returns as the question appears, so the steps below count from about the moment it starts.
    user.WaitFor("Boxes block the fire exit. What do you do first?");
    const auto& gui = QuizGUI::Instance();
    // The spawner holds a token for each score in flight, so its count tells whether something is
    // on its way.
    const auto& tokens = *Find<OpponentSimulator>()->bezierSpawner;
    StepSeconds(2);
    EXPECT_EQ(tokens.ItemCount(), 0);
    // Off 0.3 seconds after the moment it was earned, and counted where it lands.
    StepSeconds(0.5);
    EXPECT_EQ(tokens.ItemCount(), 1);
    // At 2.5 seconds the token is in the air and can be read, but the opponent's score still waits
    // for it to land.
    EXPECT_TRUE(Person::Sees("100"));
    EXPECT_EQ(gui.OpponentScore(), 0);
    StepSeconds(2);
    EXPECT_EQ(tokens.ItemCount(), 0);
    EXPECT_EQ(gui.OpponentScore(), 100);
    // Now 7.5 seconds in: the -25 left at about 5.3 and has landed, so 100 - 25 = 75.
    StepSeconds(3);
    EXPECT_EQ(gui.OpponentScore(), 75);
}

TEST_F(Duels, WhatTheIssuerEarnedLaterFliesAtOnceWhenTheRecipientEndsTheQuestionSooner) {
    // Robin earned the 70 after 30 seconds, far later than alex will need for his answer.
    const Json questions =
        Json::array({{{"player_id", Robin},
                      {"resource_id", "blocked-exit"},
                      {"score_items", Json::array({{{"amount", 70}, {"type", "Normal"}, {"duration", 30}}})}}});
    Answer(ChallengeFromRobin(questions));
    user.WaitFor("Boxes block the fire exit. What do you do first?");
    const auto& gui = QuizGUI::Instance();
    AnswerAndGoOn({"Clear the exit now"});
    // The limit of 5 is well below the 30 of the score, so the test passes only if ending the
    // question sends the points off early instead of waiting or dropping them.
    EXPECT_TRUE(StepUntil([&] { return gui.OpponentScore() == 70; }, 5)) << gui.OpponentScore();
}

TEST_F(Duels, TheRankChangesPreviewMadeUpChangesOnTheOverlayThatTheSceneKnows) {
    auto& visuals = VisualizationManager::Instance();
    ASSERT_TRUE(visuals.resultVisualizer);
    ASSERT_TRUE(visuals.avatarVisualizer);
    auto& overlay = *visuals.avatarVisualizer;
    // The manager must refer to the very object in the scene, not to a copy or a template of it.
    EXPECT_EQ(&overlay, Find<AvatarVisualizer>().Get());

    // The changes are made up, so the test checks ranges: from 3 to 12 changes in one record, with
    // amounts from -1 to 4.
    const auto made = AvatarVisualizer::CreateModifiers(3);
    ASSERT_EQ(made.RecordModifierList.size(), 1u);
    const auto& changes = made.RecordModifierList[0].RankModifierList;
    EXPECT_GE(changes.size(), 3u);
    EXPECT_LE(changes.size(), 12u);
    for (const auto& change : changes) {
        EXPECT_EQ(change.Title, "Filler Title");
        EXPECT_GE(change.Amount, -1);
        EXPECT_LE(change.Amount, 4);
    }

    overlay.AnimateDummyData();
    // The flag is up as soon as the call returns; without that, the wait below could end before
    // anything was shown.
    EXPECT_TRUE(overlay.isAnimating);
    EXPECT_TRUE(StepUntil([&] { return !overlay.isAnimating; }, 30));
    // The changes belong to one record, so they share one block.
    EXPECT_EQ(overlay.containerParent->ChildCount(), 1);
    // However many changes came in, "Tap to continue" stays inside the card, under them.
    const auto screenRect = [](SceneObject& object) {
        return RectTransformExtensions::GetScreenRect(object.GetRectTransform());
    };
    // The card is the parent of the "Tap to continue" text. On screen y grows upwards: the text's
    // lower edge must lie above the card's, and its upper edge below the list of changes.
    const Rect card = screenRect(*overlay.continueText->Parent());
    const Rect tapToContinue = screenRect(*overlay.continueText);
    EXPECT_GE(tapToContinue.y, card.y);
    EXPECT_LT(tapToContinue.Max().y, screenRect(*overlay.containerParent).y);
    EXPECT_FALSE(QuizMaster::Instance().Player()->HasNewResults());
    // Escape closes it, as a tap beside it does, and is not also the back key of the page under it.
    const Ref<QuizPage> page = QuizGUI::Instance().CurrentPage();
    // The page was noted beforehand, so the checks can tell closing the overlay from also leaving
    // the page under it.
    user.Press(Key::Escape);
    Step(2);
    EXPECT_FALSE(overlay.panel->ActiveSelf());
    EXPECT_EQ(QuizGUI::Instance().CurrentPage(), page);
    // Shown by hand, because Escape has just hidden the panel and CreateItem is called here
    // without the animation that normally comes before it.
    overlay.panel->SetActive(true);
    const auto line = overlay.CreateItem({"victory", 2, "Won on time"});
    ASSERT_TRUE(line);
    // The new line becomes the first child of the container, ahead of anything that is already
    // there.
    EXPECT_EQ(&overlay.containerParent->Child(0), &line->Object());
    StepSeconds(1);
    EXPECT_TRUE(Person::Sees("Won on time"));
    overlay.BackgroundClick();
}

// A duel's block of rank changes: its heading at once, then a line a change, each after the interval, signed.
TEST_F(Duels, ARankChangesBlockShowsItsHeadingThenOneSignedLineAChangeAtItsInterval) {
    const auto& overlay = *VisualizationManager::Instance().avatarVisualizer;
    // The block is put in without the overlay's own animation, so the panel has to be shown by
    // hand for the block to be live.
    overlay.panel->SetActive(true);
    const Ref<ModifierContainer> block = Instantiate(overlay.groupTemplate, overlay.containerParent);
    // Reads the block back as text, one entry a line, as in "Win +12", in the order of the
    // children.
    const auto lines = [&] {
        std::vector<std::string> shown;
        for (const Ref<SceneObject>& line : block->parent->Children()) {
            const Ref<ModifierItem> item = line->GetComponent<ModifierItem>();
            shown.push_back(item->title->GetText() + " " + item->amount->GetText());
        }
        return shown;
    };
    // With an interval of 0.5 seconds the lines come at the first step, after 0.5 and after 1
    // second. A change of 0 is written with a plus.
    block->Init("Won", Color(0, 0.5f, 0), 0.5f,
                {{.Amount = 0, .Title = "Even"}, {.Amount = 12, .Title = "Win"}, {.Amount = -5, .Title = "Slow"}});
    // Checked before the first step: the heading and its colour are set within Init.
    EXPECT_EQ(block->statusText->GetText(), "Won");
    EXPECT_EQ(block->statusText->GetColor(), Color(0, 0.5f, 0));
    Step();
    EXPECT_THAT(lines(), testing::ElementsAre("Even +0"));
    StepSeconds(0.5);
    EXPECT_THAT(lines(), testing::ElementsAre("Even +0", "Win +12"));
    StepSeconds(0.5);
    EXPECT_THAT(lines(), testing::ElementsAre("Even +0", "Win +12", "Slow -5"));

    const Ref<ModifierContainer> empty = Instantiate(overlay.groupTemplate, overlay.containerParent);
    // Without changes the block shows its heading alone, and still has no line after twice the
    // interval.
    empty->Init("Draw", Color::White(), 0.5f, {});
    StepSeconds(1);
    EXPECT_EQ(empty->statusText->GetText(), "Draw");
    EXPECT_EQ(empty->parent->ChildCount(), 0);
}

TEST_F(Duels, AHiddenColleagueIsNamedInTheLearnersLanguage) {
    // Fetches a user as alex sees them and reads the answer with the application's converter;
    // value() throws if the text cannot be read.
    const auto player = [&](int id) {
        return JsonConverter::Deserialize<QuizPlayer>(
                   Api("GET", fmt::format("/challenges/users/{}", id), "alex").dump())
            .value();
    };
    // A user whom the backend marks as anonymous towards alex.
    const QuizPlayer nora = player(17);
    ASSERT_TRUE(nora.Anonymous);
    EXPECT_EQ(nora.DisplayName(), "Anonymous");
    // The same object answers differently after the switch, so the name is looked up at each call
    // and not kept from when the player was loaded.
    App::State::SetLanguage("norwegian");
    EXPECT_EQ(nora.DisplayName(), "Anonym");
    // The learner's own record, as the server sends it to them, keeps their name.
    QuizPlayer self = player(Alex);
    // Set by hand to show that the flag has no effect on the learner's own id.
    self.Anonymous = true;
    EXPECT_EQ(self.DisplayName(), QuizMaster::Instance().Player()->DisplayName());
    // The language is shared by the whole application, so it is put back.
    App::State::SetLanguage("english");
}

TEST_F(Duels, TheResultBarsSettleAtEachSidesShareOfTheHigherScoreAndATapSettlesThemAtOnce) {
    auto& manager = DuelManager::Instance();
    const auto page = manager.DuelResultPage();
    ASSERT_TRUE(page);
    // The result page and the overlay use this one visualizer, which is why its mode has to be
    // checked as well as its bars.
    auto& bars = *VisualizationManager::Instance().resultVisualizer;
    // Makes a duel with the given points current and shows it. The record is attached before the
    // page opens, since the page reads the current one.
    const auto show = [&](int own, int other) {
        auto pairing = std::make_shared<DuelPairing>();
        pairing->OpponentId = Robin;
        manager.SetCurrentPairing(pairing);
        auto record = RecordOf({Question(Alex, "blocked-exit", {own}), Question(Robin, "blocked-exit", {other})});
        record->ScenarioToken = "first-day";
        pairing->SetCurrentRecord(record);
        // The page shows the current record as it opens; once open, it is shown another as the page does.
        if (QuizGUI::Instance().CurrentPage() != page) {
            QuizGUI::Instance().ShowPage(page, false, OffscreenPosition::None);
        } else {
            bars.Show(QuizMaster::Instance().Player(), record, ResultVisualizer::Modes::Page, nullptr);
        }
        return record;
    };
    // The expected fills are percentages of the higher score: 150 of 300 gives 50, and 40 of 200
    // gives 20. With 0 against 0 there is nothing to divide by, and both bars keep a sliver of
    // 0.25 percent.
    struct Case {
        int own, other;
        float ownFill, otherFill;
    };
    for (const auto& [own, other, ownFill, otherFill] :
         {Case{300, 150, 100, 50}, Case{0, 0, 0.25f, 0.25f}, Case{40, 200, 20, 100}}) {
        SCOPED_TRACE(fmt::format("{} against {}", own, other));
        show(own, other);
        // The result page's bars: only the page can take them away.
        const auto settled = [&] {
            // FillAmount runs from 0 to 1 while the targets are percentages, so 0.25 here means a
            // fill of 0.0025.
            return !bars.IsAnimating() && std::abs(bars.PlayerSlider->FillAmount() - ownFill / 100) < 1e-6f &&
                   std::abs(bars.OpponentSlider->FillAmount() - otherFill / 100) < 1e-6f;
        };
        ASSERT_TRUE(StepUntil(settled, 10));
        EXPECT_TRUE(Person::Sees(fmt::format("{}", other)));
        EXPECT_EQ(bars.Mode(), ResultVisualizer::Modes::Page);
        EXPECT_FLOAT_EQ(bars.PlayerTargetFill, ownFill);
        EXPECT_FLOAT_EQ(bars.OpponentTargetFill, otherFill);
        EXPECT_FALSE(bars.BackgroundButton->Object().ActiveInHierarchy());
        EXPECT_FALSE(bars.continueLabel->ActiveInHierarchy());
        EXPECT_TRUE(Person::Sees("Your first day"));
        // On the page the title stands without its banner and takes the colour for plain text; in
        // the overlay below it lies on the banner and changes state.
        EXPECT_EQ(bars.TitleText->GetComponent<QuorbleElement>()->State(), "primary-text");
        EXPECT_FALSE(bars.TitleBannerImage->Enabled());
        // The bars tell the two sides apart, not who won: neither is coloured as a verdict, which a defeat would
        // contradict.
        const ThemeColors& theme = ThemeColors::Current();
        for (const Color colour : {bars.PlayerSlider->GetColor(), bars.OpponentSlider->GetColor()}) {
            EXPECT_NE(colour, theme.Positive);
            EXPECT_NE(colour, theme.Negative);
        }
        EXPECT_EQ(bars.PlayerSlider->GetColor(), theme.Primary);
    }

    // Over the page, a tap on the background while the bars fill settles them and runs the caller's action once; the
    // next tap hides the bars.
    int completions = 0;
    // Still the record of the last case, 40 against 200, so the player's bar has to settle at 0.2
    // below.
    const auto record = manager.CurrentRecord();
    bars.Show(QuizMaster::Instance().Player(), record, ResultVisualizer::Modes::Overlay,
              {&manager, [&](const ResultVisualizerReturnComponents& returned) {
                   ++completions;
                   EXPECT_EQ(returned.duelRecord, record);
               }});
    // A tap settles the bars while they move and hides them once they rest, so the first tap has
    // to wait until they have started.
    ASSERT_TRUE(StepUntil([&] { return bars.IsAnimating(); }, 5));
    EXPECT_TRUE(bars.BackgroundButton->Object().ActiveInHierarchy());
    EXPECT_TRUE(bars.continueLabel->ActiveInHierarchy());
    EXPECT_EQ(bars.TitleText->GetComponent<QuorbleElement>()->State(), "primary-content");
    EXPECT_TRUE(bars.TitleBannerImage->Enabled());
    bars.OnClick();
    EXPECT_FALSE(bars.IsAnimating());
    // Checked without a step in between: the tap itself ends the animation and runs the action.
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(bars.PlayerSlider->FillAmount(), 0.2f, 1e-6);
    // The bars are at rest now, so this tap hides them. The action has already run and must not
    // run again.
    bars.OnClick();
    EXPECT_TRUE(StepUntil([&] { return !bars.Object().ActiveInHierarchy(); }, 5));
    EXPECT_EQ(completions, 1);

    // Shown again over whatever is there, with nothing to run at the end.
    bars.Reanimate();
    EXPECT_EQ(bars.Mode(), ResultVisualizer::Modes::Overlay);
    // That nothing moves is also true before the bars start, so the wait asks for the label and a
    // target fill as well.
    EXPECT_TRUE(StepUntil(
        [&] { return bars.continueLabel->ActiveInHierarchy() && bars.PlayerTargetFill > 0 && !bars.IsAnimating(); },
        10));
    EXPECT_EQ(completions, 1);
}

// On a phone the two names under the emblems are read whole, also a colleague's with a longer name.
TEST_F(Duels, APairingShowsBothNamesWholeOnAPhone) {
    auto& manager = DuelManager::Instance();
    const auto page = manager.DuelPairingPage();
    ASSERT_TRUE(page);
    auto ingrid = std::make_shared<QuizPlayer>();
    ingrid->UserId = 11;
    ingrid->FirstName = "Ingrid";
    ingrid->LastName = "Solheim";
    // The pairing below knows its opponent by id alone; the page takes the name from this cache.
    DuelCache::Instance().AddColleague(ingrid);
    auto pairing = std::make_shared<DuelPairing>();
    pairing->OpponentId = 11;
    pairing->State = DuelPairing::States::History;
    pairing->Victories = 1;
    manager.SetCurrentPairing(pairing);
    QuizGUI::Instance().ShowPage(page, false, OffscreenPosition::None);
    StepSeconds(1);
    user.WaitFor("1 - 0");
    for (const Ref<TextGraphic>& name : {page->playerNameText, page->opponentNameText}) {
        SCOPED_TRACE(name->GetText());
        // An empty name would also count as not shortened, so it is ruled out first.
        EXPECT_FALSE(name->GetText().empty());
        EXPECT_FALSE(name->LayOut().IsShortened());
    }
}

// The pairing page lists the open duels first, the later above the earlier, colours each outcome, and offers the one
// action that the pairing's state allows.
TEST_F(Duels, APairingListsItsOpenDuelsFirstColoursTheirOutcomesAndOffersWhatItsStateAllows) {
    auto& manager = DuelManager::Instance();
    const auto page = manager.DuelPairingPage();
    ASSERT_TRUE(page);
    // One record names a scenario that does not exist, on purpose, so this line in the log is
    // expected.
    log.Allow("Cant find Scenario for token -> no-longer-there");
    using enum DuelRecord::States;
    // Given in the order of their ids, 1 to 5, with open and finished duels mixed, so that the
    // page has to sort them itself.
    const struct {
        DuelRecord::States outcome;
        const char* scenario;
    } records[] = {{Victory, "first-day"},
                   {Created, "protective-gear"},
                   {Loss, "first-day"},
                   {Created, "no-longer-there"},
                   {Draw, "first-day"}};
    const auto show = [&](DuelPairing::States state, int recordId) {
        auto pairing = std::make_shared<DuelPairing>();
        pairing->OpponentId = Robin;
        pairing->State = state;
        // Names the record that is open for an answer. It may be an id that no record has, as one
        // case below uses.
        pairing->RecordId = recordId;
        pairing->Victories = 2;
        pairing->Defeats = 1;
        int id = 0;
        for (const auto& [outcome, scenario] : records) {
            // Robin's challenges to alex, each with its questions known, so the page asks the backend for nothing.
            auto record = RecordOf({Question(Robin, "blocked-exit", {70})}, Robin, Alex);
            // Ids start at 1, so the record with id 2 is Records[1].
            record->Id = ++id;
            record->State = outcome;
            record->ScenarioToken = scenario;
            pairing->Records.push_back(record);
        }
        manager.SetCurrentPairing(pairing);
        // Opened from elsewhere, as the duel home page and the history open it.
        QuizGUI::Instance().ShowHome();
        StepSeconds(1);
        QuizGUI::Instance().ShowPage(page, false, OffscreenPosition::None);
        StepSeconds(1);
        return pairing;
    };
    const auto offered = [&]() -> std::string {
        // A hidden button means that the page offers no action, whatever label it still carries.
        if (!page->button->Object().ActiveInHierarchy()) return "";
        return page->button->Object().GetComponentInChildren<TextGraphic>()->GetText();
    };

    show(DuelPairing::States::History, 0);
    EXPECT_TRUE(Person::Sees("2 - 1"));
    const auto rows = page->listParent->Children();
    ASSERT_EQ(rows.size(), 5u);
    const ThemeColors& theme = ThemeColors::Current();
    // An open duel's label keeps the row's own colour, which is none of the outcomes'.
    const Color open = rows[0]->GetComponent<RecordItem>()->secondaryText->GetColor();
    // If the open colour equalled one of the outcomes', the comparison of the rows below could not
    // tell the two apart.
    for (const Color outcome : {theme.Positive, theme.Negative, theme.Neutral}) EXPECT_NE(open, outcome);
    // From the ids 1 to 5 the page makes 4, 2, 1, 3, 5: the open duels with the later one on top,
    // then the finished ones in their given order.
    const struct {
        const char* scenario;
        Color outcome;
    } expected[] = {{"Scenario no longer", open},
                    {"Protective gear", open},
                    {"Your first day", theme.Positive},
                    {"Your first day", theme.Negative},
                    {"Your first day", theme.Neutral}};
    for (size_t row = 0; row < rows.size(); ++row) {
        const auto& item = *rows[row]->GetComponent<RecordItem>();
        SCOPED_TRACE(item.mainText->GetText());
        // Compares just the beginning, as the row may carry more text after the scenario's name.
        EXPECT_TRUE(item.mainText->GetText().starts_with(expected[row].scenario));
        EXPECT_EQ(item.secondaryText->GetColor(), expected[row].outcome) << item.secondaryText->GetText();
    }
    // A finished pairing offers another duel; one that waits for the opponent offers nothing.
    EXPECT_EQ(offered(), Texts::Get("rematch"));

    show(DuelPairing::States::Sent, 0);
    EXPECT_EQ(offered(), "");
    // The ids go from 1 to 5, so 9 matches none, and there is no duel to accept.
    show(DuelPairing::States::Received, 9);
    EXPECT_EQ(offered(), "") << "no record of the pairing is the open one";
    const auto received = show(DuelPairing::States::Received, 2);
    EXPECT_EQ(offered(), Texts::Get("accept_duel"));
    // Accepting makes the record named by RecordId the pairing's current one, here id 2 and so
    // Records[1].
    page->button->OnClick().Invoke();
    EXPECT_EQ(received->CurrentRecord(), received->Records[1]);
}

TEST_F(Duels, EachEmblemDropsIntoItsSeatBesideItsBarWhileTheBarsFill) {
    auto& manager = DuelManager::Instance();
    auto pairing = std::make_shared<DuelPairing>();
    pairing->OpponentId = Robin;
    manager.SetCurrentPairing(pairing);
    auto record = RecordOf({Question(Alex, "blocked-exit", {300}), Question(Robin, "blocked-exit", {150})});
    record->ScenarioToken = "first-day";
    pairing->SetCurrentRecord(record);
    auto& bars = *VisualizationManager::Instance().resultVisualizer;
    // How far above its seat an avatar is, in screen pixels; its seat is the place in the card's row beside its bar.
    const auto height = [](const Ref<RectTransform>& avatar) {
        // The seat is the avatar's grandparent, which stays in place while the avatar moves.
        // Changing how deep the avatar is nested changes what is measured here.
        const Rect seat =
            RectTransformExtensions::GetScreenRect(avatar->Object().Parent()->Parent()->GetRectTransform());
        return std::abs(RectTransformExtensions::GetScreenRect(*avatar).Center().y - seat.Center().y);
    };
    // The first round opens the page, the second shows the bars again on the open page, where the
    // emblems already rest in their seats and have to be lifted once more.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        if (round == 0) {
            QuizGUI::Instance().ShowPage(manager.DuelResultPage(), false, OffscreenPosition::None);
        } else {
            bars.Show(QuizMaster::Instance().Player(), record, ResultVisualizer::Modes::Page, nullptr);
        }
        // The height is measured as soon as the bars start, before the emblems have fallen far.
        ASSERT_TRUE(StepUntil([&] { return bars.IsAnimating(); }, 5));
        // Staged where the visualiser found them, well above their seats; then they fall.
        const float start = height(bars.PlayerAvatar);
        EXPECT_GT(start, 50);
        EXPECT_NEAR(height(bars.OpponentAvatar), start, 1);
        StepSeconds(0.2);
        // After 0.2 seconds the emblem must be clearly on its way, which tells a fall from a jump
        // at the end.
        EXPECT_LT(height(bars.PlayerAvatar), start - 10);
        ASSERT_TRUE(StepUntil([&] { return !bars.IsAnimating(); }, 5));
        // Leaves time for the emblems to come to rest after the bars have stopped.
        StepSeconds(3);
        // At rest in their seats, where the layout of the card leaves them.
        EXPECT_LT(height(bars.PlayerAvatar), 1.5f);
        EXPECT_LT(height(bars.OpponentAvatar), 1.5f);
        EXPECT_TRUE(Person::Sees("150"));
    }
}

TEST_F(Duels, TheBattleTesterOverTheApplicationAnswersAndIssuesDuelsUntilPaused) {
    // Counts the duels alex issued and those he received that are resolved. Robin's open challenge
    // is therefore not counted until the tester has answered it.
    const auto changed = [this] {
        return server
            .Query("SELECT id FROM duels WHERE issuer_id = 1 OR (recipient_id = 1 AND resolved_at IS NOT NULL)")
            .size();
    };
    // Robin's challenge, without points, is answered first and won, and then every finished pairing is challenged
    // again.
    ChallengeFromRobin(
        Json::array({{{"player_id", Robin}, {"resource_id", "blocked-exit"}, {"score_items", Json::array()}}}));
    const auto before = changed();
    // Additive, so the tester's scene is laid over the running application and does not replace
    // it.
    Scenes::Load("duel/BattleTester", LoadMode::Additive);
    user.Tap("Battle tester");
    EXPECT_TRUE(Person::Sees("ISSUEANDRESOLVE"));
    const auto console = Find<ConsoleView>();
    // Answering robin's challenge adds one, so at least two more duels have to follow it.
    EXPECT_TRUE(StepUntil([&] { return changed() >= before + 3; }, 60)) << Sight::Dump();
    EXPECT_FALSE(DuelsOf(Robin).at(0).Text("resolved_at").empty());
    user.Tap("Pause");
    EXPECT_TRUE(Person::Sees("Play"));
    // A duel may be under way when "Pause" is tapped; it gets time to finish before the count is
    // taken.
    StepSeconds(10);
    const auto paused = changed();
    StepSeconds(10);
    // Another 10 seconds must add nothing, which shows that the tester has really stopped.
    EXPECT_EQ(changed(), paused);
    // The button carries the name of the current mode, and a tap changes to the next one.
    user.Tap("ISSUEANDRESOLVE");
    user.WaitFor("ISSUEONLY");

    const auto saved = console->WriteLogToDisk();
    // A log that cannot be read becomes empty text, which makes the checks below fail instead of
    // stopping the test here.
    const auto text = Files::TryRead(saved).value_or("");
    EXPECT_THAT(text, testing::HasSubstr("STARTING..."));
    // Robin's challenge had no points, so the tester's answer to it has to be a victory.
    EXPECT_THAT(text, testing::HasSubstr("Record Patched -> Robin Berg (Victory)"));
    EXPECT_THAT(text, testing::HasSubstr("Record Created -> "));
    EXPECT_THAT(text, testing::HasSubstr("PAUSING..."));
    user.Tap("@BattleTester/Close");
    // Closing the console brings back the button that opened it.
    EXPECT_TRUE(StepUntil([] { return Person::Sees("Battle tester"); }));
}

}  // namespace
}  // namespace Praxim
