/*
 * Checks how story data is read and played out. Event lines are parsed, given to a
 * GameEventManager and drawn from it group by group, and a description text is read back by key.
 * The later tests read tutorial messages and switch a storyboard, built from markup, between two
 * frame classes defined here. Call order matters in the manager tests, because an active event
 * blocks the next spawn until DeactivateActive is called.
 */
#include "engine/core/Exceptions.h"
#include "framework/player/story/GameEvents.h"
#include "framework/player/story/Storyboard.h"
#include "framework/player/tutorial/TaskInstruction.h"
#include "framework/services/texts/Texts.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

using namespace StoryEvents;

using testing::ElementsAre;
using testing::Optional;

std::vector<std::string> Names(const std::vector<GameEventManager::Event>& events) {
    std::vector<std::string> names;
    for (const auto& event : events) names.push_back(event->Name);
    return names;
}

std::vector<GameEvent> Events(const std::vector<std::string>& lines) {
    return GameEventCSVParser::ParseGameEvents(lines);
}

TEST(GameEvents, ReadTheirCountOrTime) {
    const GameEvent greeting = GameEventCSVParser::ParseGameEvent("2;Greeting;#3");
    EXPECT_EQ(greeting.Index, 2);
    EXPECT_EQ(greeting.Iterations, 3);
    EXPECT_EQ(GameEventCSVParser::ParseGameEvent("0;Phone;5min").TimeConstraintInSeconds, 300);
    // 31800 is 530 times 60: the digits of 5 and 30 are joined and counted as minutes, not as 330
    // seconds. An index that is not a number does not make the parse throw.
    EXPECT_EQ(GameEventCSVParser::ParseGameEvent("x;Odd;5min30sec").TimeConstraintInSeconds, 31800);
    EXPECT_EQ(GameEventCSVParser::ParseGameEvent("1;Empty;#").Iterations, 0);
    EXPECT_THROW(GameEventCSVParser::ParseGameEvent("1;Short"), FormatException);
    // The number alone fits a 32-bit int, but times 60 it is 5999999940, beyond 2147483647. That
    // has to end in an exception, not in a wrapped value.
    EXPECT_THROW(GameEventCSVParser::ParseGameEvent("1;Long;99999999min"), FormatException);
    // The two events differ in index (2 and 9) and in iterations (3 and 1), so equal hashes show
    // that neither takes part in the hash.
    EXPECT_EQ(std::hash<GameEvent>{}(greeting),
              std::hash<GameEvent>{}(GameEventCSVParser::ParseGameEvent("9;Greeting;#1")));
}

struct GameEventManagerTest : FrameworkTest {};

TEST_F(GameEventManagerTest, ReleasesGroupByGroupUpToTheLastEvent) {
    GameEventManager manager(Events({"1;A;#0", "1;B;#0", "2;C;#0", "3;D;#0"}));
    // Construction releases nothing. The first spawn opens group 1 and takes one of its two
    // events; only the number left is checked, so the test holds whichever of A and B comes first.
    EXPECT_THAT(Names(manager.AvailableGameEvents()), ElementsAre());
    ASSERT_TRUE(manager.SpawnGameEvent());
    EXPECT_EQ(manager.AvailableGameEvents().size(), 1u);
    EXPECT_FALSE(manager.SpawnGameEvent()) << "one at a time";
    manager.DeactivateActive();
    manager.SpawnGameEvent();
    manager.DeactivateActive();
    // With both events of group 1 used up and deactivated, C is available before any further
    // spawn. D is not, since group 3 waits for group 2.
    EXPECT_THAT(Names(manager.AvailableGameEvents()), ElementsAre("C"));
    EXPECT_EQ(manager.SpawnGameEvent()->Name, "C");
    manager.DeactivateActive();
    EXPECT_EQ(manager.SpawnGameEvent()->Name, "D") << "the last event is released too";

    GameEventManager outside(Events({"0;A;#0", "0;B;#0", "1;C;#0"}));
    // No event has this name, so nothing is taken, yet the call releases events. Those with index
    // 0 do not hold back group 1: A and B are available together with C.
    outside.SpawnForName("nobody");
    EXPECT_THAT(Names(outside.AvailableGameEvents()), ElementsAre("A", "B", "C"));
}

TEST_F(GameEventManagerTest, AnIterableEventComesBackAsOftenAsItsIterationsAllow) {
    GameEventManager manager(Events({"1;Twice;#2"}));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(manager.SpawnGameEvent()) << i;
        manager.DeactivateActive();
    }
    EXPECT_FALSE(manager.SpawnGameEvent());
}

TEST_F(GameEventManagerTest, AJumpReleasesTheForcedEventsGroup) {
    GameEventManager manager(Events({"1;A;#0", "2;B;#0", "2;C;#0", "3;D;#0"}));
    EXPECT_EQ(manager.ForceForName("B")->Name, "B");
    // Forcing B does not use it up: it stays available beside C and is not listed as activated.
    // Group 1 is passed over and group 3 stays closed.
    EXPECT_THAT(Names(manager.AvailableGameEvents()), ElementsAre("B", "C"));
    EXPECT_THAT(manager.ActivatedGameEvents(), testing::IsEmpty());
    EXPECT_TRUE(manager.IsLastEvent(*manager.AllGameEvents().back()));
    EXPECT_FALSE(manager.ForceForIndex(7));
}

TEST(SimDescription, ReadsPropertiesAndListsWithoutSpaces) {
    const SimDescription description("Name == Shop 1\n// Ignored==x\nGameEvents==[\n1;A;#1\n2;B;#2\n]\nlate\n");
    EXPECT_THAT(description.GetPropertyValue("Name"), Optional(std::string("Shop1")));
    // The closing bracket does not end the list, so the line after it is collected as a third
    // entry. That makes 3 the first index out of range, which gives an empty optional.
    EXPECT_THAT(description.GetGameEvents(), Optional(ElementsAre("1;A;#1", "2;B;#2", "late")));
    EXPECT_THAT(description.GetPropertyValue("GameEvents", 1), Optional(std::string("2;B;#2")));
    EXPECT_FALSE(description.GetPropertyValue("GameEvents", 3));
    // The list can be read through GetPropertyValue but does not count as a key here. A name that
    // is neither property nor list throws instead of giving an empty optional.
    EXPECT_FALSE(description.ContainsKey("GameEvents"));
    EXPECT_THROW(description.GetPropertyValue("Missing"), KeyNotFoundException);
    EXPECT_THROW(SimDescription("A==1\nA==2"), FormatException);
}

struct TaskInstructionTest : FrameworkTest {};

TEST_F(TaskInstructionTest, AMessageStartsEmptyAndLocalizedDataReadsItsTokens) {
    const TaskInstructionEventMessage message;
    EXPECT_TRUE(message.OnHideMessageEvent);
    EXPECT_FALSE(message.Title || message.Body || message.UseTooltipArrow || message.WorldObject);
    EXPECT_EQ(message.DisplayTime, 0);

    Texts::InitializeTexts(R"(<T><Text t="tutorial_title"><english>Walk</english></Text></T>)");
    LocalizedMessageData data("tutorial_title", "tutorial_missing");
    data.SetTitle("ignored");
    // The title comes from its token, so SetTitle changes nothing. A token without a text reads as
    // the token itself.
    EXPECT_THAT(data.Title(), Optional(std::string("Walk")));
    EXPECT_THAT(data.Body(), Optional(std::string("tutorial_missing")));
    EXPECT_FALSE(data.OnHideMessageEvent());
}

/// A frame that counts how it is entered and left.
class CountingFrame : public StoryboardFrame {
public:
    static void Describe(TypeBuilder<CountingFrame>& type) { type.Base<StoryboardFrame>(); }
    // Enter and Exit only count, so the switching of the frame's object on and off, which the test
    // checks, is not done here.
    void Enter() override { ++entered; }
    void Exit() override { ++exited; }
    int entered = 0, exited = 0;
};

class OtherFrame final : public CountingFrame {
public:
    static void Describe(TypeBuilder<OtherFrame>& type) { type.Base<CountingFrame>(); }
};

struct StoryboardTest : FrameworkTest {
    void SetUp() override {
        FrameworkTest::SetUp();
        RegisterTypes<CountingFrame, OtherFrame>();
    }
};

TEST_F(StoryboardTest, EntersTheStartFrameAfterATenthOfASecondAndSwitchesByClass) {
    const auto root = Markup::Create(R"(<Object>
        <Storyboard startStoryboardFrame="@first"/>
        <Object id="first"><CountingFrame/></Object>
        <Object id="second"><OtherFrame/></Object>
    </Object>)");
    Step();
    const auto first = Storyboard::GetFrame<CountingFrame>();
    const auto second = Storyboard::GetFrame<OtherFrame>();
    EXPECT_FALSE(first->Object().ActiveSelf());
    // Long enough to pass the start delay of a tenth of a second, which the single step before it
    // did not reach.
    StepSeconds(0.15);
    EXPECT_EQ(first->entered, 1);
    EXPECT_TRUE(first->Object().ActiveSelf());

    Storyboard::ChangeFrame<OtherFrame>();
    EXPECT_EQ(first->exited, 1);
    EXPECT_FALSE(first->Object().ActiveSelf());
    EXPECT_EQ(Storyboard::Self().CurrentStoryboardFrame(), second);

    first->SetNextSubState(std::nullopt);
    first->PlayNextSubState();
    EXPECT_EQ(log.Take("NextSubState not set"), 1);
    first->SetNextSubState("two");
    first->PlayNextSubState();
    EXPECT_THAT(first->SubState(), Optional(std::string("two")));
}

}  // namespace
}  // namespace Praxim
