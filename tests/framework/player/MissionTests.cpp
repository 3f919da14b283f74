/*
 * Checks how script text becomes missions and how those missions then play out. Single lines go to
 * ObjectiveCompiler, which fills an ObjectiveData or throws. Whole scripts go to MissionCompiler,
 * and MissionTest then begins the first mission and updates it by hand between frames. The manager
 * tests register scripts as templates, spawn copies onto a MissionAgent and let plain frames
 * advance them. In both cases progress arrives by name over the static EventBus, so an event has
 * to be published while the objective that counts it is running.
 */
#include "engine/core/Exceptions.h"
#include "framework/events/bus/EventBus.h"
#include "framework/player/Player.h"
#include "framework/player/missions/Mission.h"
#include "framework/player/missions/MissionManager.h"
#include "framework/player/missions/ObjectiveCompiler.h"
#include "framework/player/missions/ObjectiveKinds.h"
#include "framework/scene/reactions/ReactionTriggered.h"
#include "framework/services/texts/Texts.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;
using testing::Optional;

// A refused line has two outcomes here: a false return is recorded as a failure and the
// half-filled data still comes back, while a FormatException passes through to the calling test.
ObjectiveData Compile(std::string line) {
    ObjectiveData data;
    EXPECT_TRUE(ObjectiveCompiler(std::move(line)).TryCompile(data));
    return data;
}

TEST(ObjectiveCompiler, ReadsEveryElementOfAnObjectiveLine) {
    // The spaces around "about" are kept: one stays at the end of the primary, the other at the
    // start of Meta. Code that compares these values has to expect them. The time is stored in
    // seconds, so 2 minutes becomes 120.
    const ObjectiveData talk = Compile(R"(must talkto $Colleague about report_intro "obj_talk" within 2 minutes)");
    EXPECT_TRUE(talk.Must);
    EXPECT_EQ(talk.Type, "talkto");
    EXPECT_THAT(talk.Primaries, Optional(ElementsAre("$Colleague ")));
    EXPECT_THAT(talk.Meta, Optional(std::string(" report_intro")));
    EXPECT_THAT(talk.Description, Optional(std::string("obj_talk")));
    EXPECT_EQ(talk.Seconds, 120);

    const ObjectiveData counted = Compile("may interactwith 3 Shelf within 90 seconds");
    EXPECT_FALSE(counted.Must);
    EXPECT_EQ(counted.Count, 3);
    EXPECT_THAT(counted.Primaries, Optional(ElementsAre("Shelf")));
    EXPECT_EQ(counted.Seconds, 90);

    // "3 people" names nobody, so Primaries stays unset instead of holding "people", and the names
    // after "not" go to Secondaries. A bracketed list without "not" fills Primaries.
    const ObjectiveData excluding = Compile("must talkto 3 people not [Colleague, Bert]");
    EXPECT_EQ(excluding.Count, 3);
    EXPECT_FALSE(excluding.Primaries);
    EXPECT_THAT(excluding.Secondaries, Optional(ElementsAre("Colleague", "Bert")));
    EXPECT_FALSE(Compile("must talkto 3 people").Secondaries);
    EXPECT_THAT(Compile("must talkto [Ann, Bo]").Primaries, Optional(ElementsAre("Ann", "Bo")));

    // For a place line Secondaries holds the destination, whereas for talkto it holds the people
    // left out. The meaning of the field depends on Type.
    const ObjectiveData place = Compile("must place 2 Cone at Spill");
    EXPECT_EQ(place.Count, 2);
    EXPECT_THAT(place.Primaries, Optional(ElementsAre("Cone")));
    EXPECT_THAT(place.Secondaries, Optional(ElementsAre("Spill")));

    const ObjectiveData trigger = Compile("must trigger 2 DoorOpened");
    EXPECT_EQ(trigger.Count, 2);
    EXPECT_THAT(trigger.Primaries, Optional(ElementsAre("DoorOpened")));
    // A limit without a unit still compiles but sets no time, unlike "within x seconds", which is
    // refused further down.
    EXPECT_EQ(Compile("must trigger within 30").Seconds, 0);
}

TEST(ObjectiveCompiler, KeywordsCountOnlyAsWholeWords) {
    // A name that holds a keyword stays whole, and a branch word inside a description does not cut the line.
    EXPECT_THAT(Compile("must talkto $mayor").Primaries, Optional(ElementsAre("$mayor")));
    EXPECT_THAT(Compile("must pickup $Plate").Primaries, Optional(ElementsAre("$Plate")));
    // Cutting at the "at" inside Plate would leave "e at Table" as the place. The bare item, with
    // neither a count nor a $, leaves Primaries unset.
    const ObjectiveData plate = Compile("must place Plate at Table");
    EXPECT_FALSE(plate.Primaries);
    EXPECT_THAT(plate.Secondaries, Optional(ElementsAre("Table")));
    EXPECT_THAT(Compile(R"(must trigger Bell "what if it rings")").Description,
                Optional(std::string("what if it rings")));
    EXPECT_THAT(Compile("must talkto $Cliff").Primaries, Optional(ElementsAre("$Cliff")));
}

TEST(ObjectiveCompiler, TheLastBranchWinsAndConditionsBecomeATree) {
    // The flat fields describe the last branch, so Must is false because of "may" and the primary
    // is $Bert. Both branches remain reachable through ParsedObjective.
    const ObjectiveData branched = Compile("must talkto $Colleague else may talkto $Bert");
    EXPECT_FALSE(branched.Must);
    EXPECT_THAT(branched.Primaries, Optional(ElementsAre("$Bert")));
    EXPECT_EQ(branched.ParsedObjective->Objectives.size(), 2u);

    // The angle brackets give a root with one child. That child is the operator, with "OR" as its
    // Content and the operands below it in written order. The size checks are ASSERTs because the
    // lines after them index into these lists.
    const ObjectiveData conditional = Compile("if < hastag:x or hastag:y > must trigger Door");
    const auto& branch = *conditional.ParsedObjective->Objectives.front();
    ASSERT_EQ(branch.Condition->Conditions.size(), 1u);
    const auto& either = *branch.Condition->Conditions.front();
    EXPECT_EQ(either.Content, "OR");
    ASSERT_EQ(either.Conditions.size(), 2u);
    EXPECT_EQ(either.Conditions[0]->Content, "hastag:x");
    EXPECT_TRUE(either.IsTrue());
    EXPECT_THAT(conditional.Primaries, Optional(ElementsAre("Door")));
}

TEST(ObjectiveCompiler, RefusesLinesThatBreakTheFormat) {
    // Each line lacks something its type needs: "talkto 3" does not say whom to count, "place
    // Cone" has no place, and the last one never closes its condition. The line is streamed into
    // the failure text, since the loop would otherwise hide which one got through.
    for (const char* line : {"must", "must talkto", "must talkto about x", "must talkto 3", "must interactwith 3",
                             "must pickup", "must place Cone", "must trigger", "must trigger 2",
                             "must trigger Door within x seconds", "must talkto <hastag:x Bert"}) {
        ObjectiveData data;
        EXPECT_THROW(ObjectiveCompiler(line).TryCompile(data), FormatException) << line;
    }
}

// Runs missions without an agent, so nothing but Run calls their Update.
struct MissionTest : FrameworkTest {
    std::shared_ptr<Mission> Start(std::string_view script) {
        auto missions = MissionCompiler::Compile(script);
        EXPECT_FALSE(missions.empty());
        missions.front()->Begin();
        return missions.front();
    }

    // Measures simulated time, which Step advances, and may overshoot by part of a frame. Spans
    // are therefore chosen clearly to one side of a limit, such as 0.5 and then 0.6 around a
    // one-second wait.
    void Run(const std::shared_ptr<Mission>& mission, double seconds) {
        for (double end = Time::Now() + seconds; Time::Now() < end;) {
            mission->Update();
            Step();
        }
    }

    // Trigger objectives count the names sent by Fire; pickup and place objectives listen for the
    // keys sent by React.
    static void Fire(std::string name) { EventBus::Publish<Mission::ObjectiveTriggeredEvent>(std::move(name)); }
    static void React(std::string key) { EventBus::Publish<ReactionTriggered>(std::move(key), nullptr); }
};

TEST_F(MissionTest, PhasesRunOneAfterAnotherASecondApart) {
    const auto mission = Start(
        "Deliver_report\n"
        "// a comment\n"
        "\tmust trigger DoorOpened\n"
        "\tmay trigger 2 Shelf\r\n"
        "\n"
        "\tmust trigger Done\n");
    ASSERT_EQ(mission->Phases().size(), 2u);
    // The comment line is gone, but the tabs, the \r and the blank line between phases survive,
    // and the text ends with one newline more than the script had.
    EXPECT_EQ(mission->RawSource(),
              "Deliver_report\n\tmust trigger DoorOpened\n\tmay trigger 2 Shelf\r\n\n"
              "\tmust trigger Done\n\n");
    Run(mission, 0.1);
    EXPECT_EQ(mission->GetCurrentPhaseIndex(), 0);
    Fire("DoorOpened");
    // This is one Shelf of two. The index stays 0 although the must objective is done, so an open
    // may objective holds the phase as well.
    Fire("Shelf");
    Run(mission, 0.1);
    EXPECT_EQ(mission->GetCurrentPhaseIndex(), 0);
    Fire("Shelf");
    // The second Shelf ends the phase, and the index is -1 during the second before the next one.
    // At 0.5 seconds the wait still runs; 0.6 more makes 1.1, and phase 1 has begun.
    Run(mission, 0.5);
    EXPECT_EQ(mission->GetCurrentPhaseIndex(), -1);
    Run(mission, 0.6);
    EXPECT_EQ(mission->GetCurrentPhaseIndex(), 1);
    Fire("Done");
    Run(mission, 1.2);
    EXPECT_TRUE(mission->IsDone());
}

TEST_F(MissionTest, ATimedObjectiveFailsOnceAndOneThatSucceededStaysSo) {
    const auto mission = Start("Timed\n\tmust trigger Fast within 2 seconds\n\tmust trigger Slow within 2 seconds\n");
    int ended = 0;
    // Counts endings of either kind: the success of Fast and the failure of Slow make 2. A third
    // would mean that an objective had ended twice.
    EventBus::Subscribe<MissionObjective::ObjectiveEnded>({this, [&](auto&) { ++ended; }});
    Run(mission, 0.5);
    Fire("Fast");
    Run(mission, 3);
    const auto& objectives = mission->Phases().front()->Objectives();
    EXPECT_EQ(objectives[0]->Status(), MissionObjective::ObjectiveStatus::Success);
    EXPECT_EQ(objectives[1]->Status(), MissionObjective::ObjectiveStatus::Failed);
    EXPECT_EQ(ended, 2);
    Fire("Slow");
    EXPECT_EQ(objectives[1]->Status(), MissionObjective::ObjectiveStatus::Failed);
}

TEST_F(MissionTest, PickingUpAndPlacingCompleteByTheReactionsOfTheItemAndThePlace) {
    // The script writes $Helmet and $Cone, while the reactions carry the bare names.
    const auto mission = Start("Tidy\n\tmust pickup $Helmet\n\n\tmust place $Cone at Spill\n");
    Run(mission, 0.1);
    React("Cone");
    React("Helmet");
    Run(mission, 1.2);
    ASSERT_EQ(mission->GetCurrentPhaseIndex(), 1);
    // Placing takes two reactions, the item's and then the place's. After Cone alone the objective
    // is still in progress.
    React("Cone");
    EXPECT_EQ(mission->CurrentPhase()->Objectives()[0]->Status(), MissionObjective::ObjectiveStatus::InProgress);
    React("Spill");
    Run(mission, 1.2);
    EXPECT_TRUE(mission->IsDone());
}

TEST_F(MissionTest, AnEndedMissionsObjectivesCountNothingMore) {
    const auto mission = Start("Removed\n\tmust trigger 2 Bell\n");
    Run(mission, 0.1);
    Fire("Bell");
    // The test's pointer keeps the mission and its objectives alive after End, so the second Bell
    // could still be counted if ending did not stop them from listening.
    mission->End();
    Fire("Bell");
    // The cast is unchecked and holds only as long as the script's first objective is a trigger.
    const auto& bell = static_cast<const TriggerObjective&>(*mission->Phases().front()->Objectives().front());
    EXPECT_EQ(bell.CurrentCount(), 1);
}

TEST_F(MissionTest, TextsShowStatusCountAndTimeAndHiddenObjectivesHideTheMission) {
    Texts::InitializeTexts(R"(<T><Text t="obj_bell"><english>Ring the bell</english></Text>
                              <Text t="obj_hidden"><english>HIDE</english></Text></T>)");
    // The quoted description is a key into the texts. After 0.1 seconds 94.9 are left, cut to 94,
    // which is 01:34.
    const auto mission = Start("Texts\n\tmust trigger 3 Bell \"obj_bell\" within 95 seconds\n");
    Run(mission, 0.1);
    Fire("Bell");
    const auto& bell = *mission->CurrentPhase()->Objectives().front();
    EXPECT_EQ(bell.GetObjectiveText(), "\u2610 Ring the bell (1 / 3) - 01:34");
    // Once the time is past, the timer counts on below zero, each part still in two digits.
    const auto late = Start("Late\n\tmust trigger 3 Bell \"obj_bell\" within 2 seconds\n");
    // About 1.6 seconds past the limit, the remainder is cut toward zero and gives -1, not -2.
    Run(late, 3.6);
    EXPECT_EQ(late->Phases().front()->Objectives().front()->GetObjectiveText(),
              "\u2612 Ring the bell (0 / 3) - 00:-01");

    // The translated text HIDE hides the mission, not the key's name.
    const auto hidden = Start("Hidden\n\tmust trigger Bell \"obj_hidden\"\n");
    Run(hidden, 0.1);
    EXPECT_FALSE(hidden->IsVisible());
    // An unknown type is no format error: the script compiles with a log entry, and running the
    // mission logs a second one.
    const auto unknown = Start("Unknown\n\tmust dance\n");
    EXPECT_EQ(log.Take("did not recognise objective type dance"), 1);
    Run(unknown, 0.1);
    EXPECT_EQ(log.Take("did not compilde correctly"), 1);
}

TEST_F(MissionTest, ABrokenLineStopsTheWholeScriptAndNamesItsLine) {
    struct Case {
        const char* script;
        const char* says;
    };
    const Case cases[] = {
        {"Fine\n\tmust trigger A\n\n\tmust talkto about x\n", "Line 4: "},
        {"\tmust trigger A\n", "Line 1: the objective \"must trigger A\" comes before any mission's title"},
        {"// notes\nFirst\n\tmust\n", "Line 3: "},
        {"First\r\n\tmust trigger Door within soon seconds\r\n", "Line 2: The"},
        {"First\n\tmust pickup\nSecond\n\tmust trigger A\n", "Line 2: "},
        {"First\n\tmust place Cone\n", "Line 2: "},
        {"First\n\tmust talkto 3\n", "Line 2: "},
        {"First\n\tmust trigger A\n\n\n\tmust talkto <hastag:x Bert\n", "Line 5: "},
    };
    // EXPECT_THROW would not show the message, so the exception is caught here and its text
    // searched for the line number.
    for (const auto& [script, says] : cases) {
        try {
            MissionCompiler::Compile(script);
            ADD_FAILURE() << "compiled: " << script;
        } catch (const FormatException& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(says)) << script;
        }
    }
}

}  // namespace
}  // namespace Praxim

namespace Praxim {
namespace {

// Gives the player a MissionAgent, the component on which spawned missions are expected to appear.
struct MissionManagerTest : FrameworkTest {
    void SetUp() override {
        FrameworkTest::SetUp();
        const auto player = SceneObject::Create("Player");
        player->AddComponent<Player>();
        agent = player->AddComponent<MissionAgent>();
    }

    Ref<MissionAgent> agent;
};

TEST_F(MissionManagerTest, SpawnsFreshCopiesAndRemovesTheNewestFirst) {
    MissionManager& manager = MissionManager::Instance();
    manager.Compile("Ring\n\tmust trigger Bell\n\nBroken\n");
    ASSERT_TRUE(manager.MissionExists("Ring"));
    // Each spawn makes a mission of its own from the same template, and the newest goes to the
    // front of the agent's list. Removing by title therefore takes the second and leaves the
    // first.
    const auto first = manager.SpawnMission("Ring");
    const auto second = manager.SpawnMission("Ring");
    EXPECT_NE(first, second);
    EXPECT_EQ(agent->Missions().front(), second);
    EXPECT_FALSE(manager.SpawnMission("Absent"));
    EXPECT_EQ(log.Take("Could not load mission: Absent"), 1);

    manager.HandleConsoleCommand("remove;Ring");
    EXPECT_THAT(agent->Missions(), ElementsAre(first));
    // A command without a title still returns true; the complaint goes to the log.
    EXPECT_TRUE(manager.HandleConsoleCommand("remove"));
    EXPECT_EQ(log.Take("needs \"add\" or \"remove\""), 1);

    Step();
    EXPECT_TRUE(agent->IsInMission());
    EventBus::Publish<Mission::ObjectiveTriggeredEvent>("Bell");
    // Bell ends the only phase. IsInMission turns false at once, but the mission stays listed
    // until the wait after the phase has passed.
    Step(2);
    EXPECT_FALSE(agent->IsInMission()) << "it waits between phases, or is done";
    StepSeconds(1.5);
    EXPECT_TRUE(agent->Missions().empty());

    // Unlike MissionCompiler::Compile, the manager turns a broken script into a log entry and
    // keeps its templates as they were.
    const size_t templates = manager.Missions().size();
    manager.Compile("Bad\n\tmust talkto about x\n");
    EXPECT_EQ(log.Take("cannot be read"), 1);
    EXPECT_EQ(manager.Missions().size(), templates);
}

}  // namespace
}  // namespace Praxim

namespace Praxim {
namespace {

TEST_F(MissionManagerTest, AnObjectiveAddedToTheRunningPhaseRunsWithItAndOneForALaterPhaseWaits) {
    MissionManager& manager = MissionManager::Instance();
    manager.Compile("Ring\n\tmust trigger Bell\n\n\tmust trigger Gong\n");
    const auto mission = manager.SpawnMission("Ring");
    Step(2);
    // Phase numbers start at 0, and spaces around the line do no harm. Phase 0 is already running,
    // so its new objective has to begin at once, while Drum waits for phase 1.
    manager.AddObjectiveToMission("Ring", 0, "  must trigger Horn ");
    manager.AddObjectiveToMission("Ring", 1, "must trigger Drum");
    const auto& now = mission->Phases()[0]->Objectives();
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now[1]->Status(), MissionObjective::ObjectiveStatus::InProgress) << "counted, not left behind";
    EXPECT_EQ(mission->Phases()[1]->Objectives()[1]->Status(), MissionObjective::ObjectiveStatus::None);
    EventBus::Publish<Mission::ObjectiveTriggeredEvent>("Bell");
    Step(2);
    EXPECT_EQ(mission->GetCurrentPhaseIndex(), 0) << "the added objective holds the phase";
    EventBus::Publish<Mission::ObjectiveTriggeredEvent>("Horn");
    StepSeconds(1.5);
    EXPECT_EQ(mission->GetCurrentPhaseIndex(), 1);
    // The mission has phases 0 and 1. Index 2 is refused and does not append a phase.
    EXPECT_THROW(manager.AddObjectiveToMission("Ring", 2, "must trigger Drum"), ArgumentOutOfRangeException);
    log.Take("objective");
    log.Take("Compil");
}

}  // namespace
}  // namespace Praxim
