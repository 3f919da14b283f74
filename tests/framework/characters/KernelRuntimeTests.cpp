/*
 * Drives NPC kernels written as inline XML through simulated frames and checks what their states,
 * tasks, events and exits leave behind. Most tests load a document with a single kernel K, build
 * an agent that names it, step the frame clock, and then read the running states, the character's
 * tags and the captured log. Tags come back in the order they were added, so they serve as the
 * trace of which tasks ran and when. Some checks call the condition and property code directly,
 * and the last tests bring in dialogs and touch input.
 */
#include "engine/core/Culture.h"
#include "engine/markup/Markup.h"
#include "engine/physics3d/Colliders.h"
#include "engine/platform/DeviceEvent.h"
#include "engine/platform/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "framework/characters/behaviour/AIAgent.h"
#include "framework/characters/behaviour/AIConditions.h"
#include "framework/characters/behaviour/AIKernel.h"
#include "framework/characters/behaviour/AITasks.h"
#include "framework/characters/behaviour/NpcEvent.h"
#include "framework/characters/model/Character.h"
#include "framework/characters/model/CharacterInDialog.h"
#include "framework/characters/model/Mindsets.h"
#include "framework/characters/rig/CharacterSetup.h"
#include "framework/dialog/events/DialogEvents.h"
#include "framework/dialog/model/Dialog.h"
#include "framework/dialog/model/Dialogs.h"
#include "framework/dialog/runtime/DialogManager.h"
#include "framework/dialog/runtime/NodeFrames.h"
#include "framework/events/bus/EventBus.h"
#include "framework/player/Player.h"
#include "framework/scene/input/TouchInput.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;

// The kernel is named K, and an agent finds it only if its brainName is the same, so the two have
// to change together.
std::string Document(std::string_view states) {
    return fmt::format("<Kernels><AIKernel><Name>K</Name><AllStates>{}</AllStates></AIKernel></Kernels>", states);
}

/// An exit by name to the states of those ids.
std::string Exit(std::string_view name, std::initializer_list<int> ids, std::string_view kind = "AIStateExit") {
    std::string list;
    for (const int id : ids) list += fmt::format("<StateId>{}</StateId>", id);
    // Placeholder 0 fills both the opening and the closing tag, so the two match for whichever
    // kind is passed. Exit("Success", {2, 3}) gives an AIStateExit named Success with two StateId
    // entries, in the order given.
    return fmt::format("<{0}><Name>{1}</Name><StateIds>{2}</StateIds></{0}>", kind, name, list);
}

class Kernels : public FrameworkTest {
protected:
    /// An NPC with a character and moods, running the kernel of the document.
    Ref<AIAgent> Npc(std::string_view states, std::string name = "Npc") {
        // The kernel is loaded before the agent that names it exists, so K is there whenever the
        // agent looks for its brain.
        AIKernels::LoadKernels(Document(states), "test");
        const Ref<SceneObject> object = SceneObject::Create(std::move(name));
        object->AddComponent<Mindsets>([](Mindsets& moods) { moods.mindsets = {"mood"}; });
        object->AddComponent<Character>([](Character& c) { c.SetArchetype("Picker"); });
        // An agent that is given no brainName asks for a kernel called Default, which these tests
        // do not load.
        return object->AddComponent<AIAgent>([](AIAgent& agent) { agent.brainName = "K"; });
    }

    // Brain() is dereferenced unchecked, so this suits only agents whose kernel was found. The
    // names are copied, so a later Step cannot change a list already taken.
    static std::vector<std::string> Running(const AIAgent& agent) {
        std::vector<std::string> names;
        for (const Ref<AIState>& state : agent.Brain()->runningStates) names.push_back(state->Name);
        return names;
    }

    // Needs an agent with a Character on its object; one built without Npc() may have none.
    static std::vector<std::string> Tags(const AIAgent& agent) { return agent.GetCharacter()->Tags(); }
};

// State A tags on entry, waits a second, tags again and leaves by Success to B, while its exit
// items take the first tag off. The tags at the end therefore tell whether all three sequences
// ran.
TEST_F(Kernels, StatesWorkThroughTheirTasksAndLeaveByTheirExits) {
    const Ref<AIAgent> npc =
        Npc("<AIState><Id>1</Id><Name>A</Name><IsRootState>true</IsRootState>"
            "<SequenceEnter><AITaskAddTag><Tag>entered</Tag></AITaskAddTag>"
            "<AITaskWait><WaitTime>5</WaitTime></AITaskWait></SequenceEnter>"
            "<Sequence><AITaskWait><WaitTime>1</WaitTime></AITaskWait><AITaskAddTag><Tag>waited</Tag></AITaskAddTag>"
            "</Sequence><SequenceExit><AITaskRemoveTag><Tag>entered</Tag></AITaskRemoveTag></SequenceExit><Exits>" +
            Exit("Success", {2}) +
            "</Exits></AIState>"
            "<AIState><Id>2</Id><Name>B</Name></AIState>");
    Step();
    // A wait among the entry items starts and ends at once.
    EXPECT_THAT(Running(*npc), ElementsAre("A"));
    EXPECT_THAT(Tags(*npc), ElementsAre("entered"));
    // 0.9 seconds is just short of the one second wait, so the second tag must still be missing.
    StepSeconds(0.9);
    EXPECT_THAT(Tags(*npc), ElementsAre("entered"));
    // Together with the 0.9 seconds before, this allows 1.9 seconds at most. Had the entry wait of
    // 5 seconds been served, B could not be reached in time.
    ASSERT_TRUE(StepUntil([&] { return Running(*npc) == std::vector<std::string>{"B"}; }, 1));
    // That "entered" is gone shows that the exit items ran on the way out, not only that B was
    // started.
    EXPECT_THAT(Tags(*npc), ElementsAre("waited"));
}

TEST_F(Kernels, ASequenceWatchesTheEventsBeforeTheTaskAndRunsTheirStatesInstead) {
    const Ref<AIAgent> npc =
        Npc("<AIState><Id>1</Id><Name>Main</Name><IsRootState>true</IsRootState><Sequence>"
            "<AIEventHasTag><Tag>busy</Tag><StateId>2</StateId></AIEventHasTag>"
            "<AITaskWait><WaitTime>1</WaitTime></AITaskWait><AITaskAddTag><Tag>done</Tag></AITaskAddTag></Sequence>"
            "</AIState>"
            "<AIEventState><Id>2</Id><Name>Aside</Name><Sequence><AITaskAddTag><Tag>aside</Tag></AITaskAddTag>"
            "<AITaskWait/></Sequence></AIEventState>");
    Step();
    // The tag comes only after the first frame, when the main sequence already stands at its wait.
    // The event thus has to interrupt a task in progress.
    npc->GetCharacter()->AddTag("busy");
    // Three seconds are well past the wait of one second, so "done" would be among the tags if the
    // main sequence had gone on meanwhile.
    StepSeconds(3);
    // The wait is held while the event's state runs.
    EXPECT_THAT(Tags(*npc), ElementsAre("busy", "aside"));
    // Without the tag the event is no longer active, and its state is dropped although its own
    // endless wait never finished.
    npc->GetCharacter()->RemoveTag("busy");
    Step(2);
    EXPECT_TRUE(npc->Brain()->runningStates[0]->CurrentEventStates.empty());
    // A tenth of a second is enough for "done" because the time spent aside counts towards the
    // held wait. A wait that started over would need a whole second here.
    StepSeconds(0.1);
    EXPECT_THAT(Tags(*npc), ElementsAre("aside", "done"));
}

// Yielder never finishes by itself, since its last wait has no time, so only its yield can let
// Main past AITaskWaitForYield. Leaver does finish, and its Success exit leads to state 4, which
// takes the place of Main and not just of the event state.
TEST_F(Kernels, AnEventStateThatYieldsEndsTheWaitAndItsExitReplacesTheParent) {
    const Ref<AIAgent> npc = Npc(
        "<AIState><Id>1</Id><Name>Main</Name><IsRootState>true</IsRootState><Sequence>"
        "<AIEventCustomEvent><EventName>Go</EventName><StateId>2</StateId></AIEventCustomEvent>"
        "<AITaskWaitForYield/><AITaskAddTag><Tag>resumed</Tag></AITaskAddTag>"
        "<AIEventCustomEvent><EventName>Leave</EventName><StateId>3</StateId></AIEventCustomEvent>"
        "<AITaskWait/></Sequence></AIState>"
        "<AIEventState><Id>2</Id><Name>Yielder</Name><Sequence><AITaskYield/><AITaskWait/></Sequence></AIEventState>"
        "<AIEventState><Id>3</Id><Name>Leaver</Name><Sequence><AITaskAddTag><Tag>left</Tag></AITaskAddTag>"
        "</Sequence><Exits>" +
        Exit("Success", {4}) +
        "</Exits></AIEventState>"
        "<AIState><Id>4</Id><Name>Elsewhere</Name></AIState>");
    Step();
    // Fired after a frame, so that Main has already reached the task that waits for the yield and
    // the event before it is being watched.
    npc->FireEvent("Go");
    Step(3);
    EXPECT_THAT(Tags(*npc), ElementsAre("resumed"));
    // The Leave event stands behind the first wait in the sequence, so it is fired only once
    // "resumed" has shown that Main got that far.
    npc->FireEvent("Leave");
    Step(3);
    EXPECT_THAT(Running(*npc), ElementsAre("Elsewhere"));
    EXPECT_THAT(Tags(*npc), ElementsAre("resumed", "left"));
}

TEST_F(Kernels, TimersRunOnTheGameClockWhichAPauseStopsAndSoDoWaits) {
    // Exit() has no place for an EventName, so the element is inserted into its result directly
    // behind the opening tag. The length of that tag is the offset, and it has to match the kind
    // passed to Exit().
    const Ref<AIAgent> npc =
        Npc("<AIState><Id>1</Id><Name>A</Name><IsRootState>true</IsRootState><Sequence>"
            "<AITaskStartEventTimer><EventName>Ring</EventName><Time>2</Time></AITaskStartEventTimer>"
            "<AITaskWait><WaitTime>1</WaitTime></AITaskWait><AITaskAddTag><Tag>waited</Tag></AITaskAddTag>"
            "<AITaskWait/></Sequence><Exits>" +
            Exit("Rang", {2}, "AIStateExitEvent")
                .insert(std::string_view("<AIStateExitEvent>").size(), "<EventName>Ring</EventName>") +
            "</Exits></AIState><AIState><Id>2</Id><Name>Rung</Name></AIState>");
    Step();
    // The pause is shared by all agents, not held by this one, so it has to be lifted again below.
    // The five seconds that follow exceed both the wait of 1 and the timer of 2, so either would
    // show if it still ran.
    AIAgent::Global::Paused() = true;
    StepSeconds(5);
    EXPECT_TRUE(Tags(*npc).empty());
    EXPECT_THAT(Running(*npc), ElementsAre("A"));
    AIAgent::Global::Paused() = false;
    // 1.1 seconds falls between the two: the wait of 1 is over and the timer of 2 is still
    // pending. The next second brings the total to 2.1 and lets it ring.
    StepSeconds(1.1);
    EXPECT_THAT(Tags(*npc), ElementsAre("waited"));
    EXPECT_THAT(Running(*npc), ElementsAre("A"));
    StepSeconds(1);
    EXPECT_THAT(Running(*npc), ElementsAre("Rung"));

    // A frame without time moves nothing at all.
    Time::SetScale(0);
    // Read after the scale is already zero, so the comparison below can be exact: no frame in
    // between may add anything.
    const float clock = npc->GameTime();
    Step(5);
    EXPECT_EQ(npc->GameTime(), clock);
    // The scale belongs to the global clock and not to the agent, so it is put back.
    Time::SetScale(1);
}

// The listener starts a timer of the same name while the old one is ringing, so the agent has to
// cope with its timers changing in the middle of a ring.
TEST_F(Kernels, ATimerStartedAgainByItsOwnListenerRingsAgainAndAVerboseAgentSaysWhatItFires) {
    const Ref<AIAgent> npc = Npc("<AIState><Id>1</Id><IsRootState>true</IsRootState></AIState>");
    npc->debugLevel = DebugLevel::Verbose;
    std::vector<float> rang;
    // The listener holds its own Ref to the agent but refers to the local list, so it must not be
    // called after this test returns.
    npc->AddEventListener(Detached([&, npc](const std::string& name) {
                              rang.push_back(npc->GameTime());
                              npc->StartEventTimer(name, 2);
                          }),
                          "Tick");
    npc->StartEventTimer("Tick", 2);
    // With a new timer of 2 seconds from each ring, the rings fall near 2, 4 and 6 seconds. The
    // extra tenth leaves room for rings that come a frame late.
    StepSeconds(6.1);
    ASSERT_EQ(rang.size(), 3u);
    EXPECT_NEAR(rang[1] - rang[0], 2, 0.05);
    EXPECT_EQ(log.Take("Adding Event Listener: Tick"), 1);
    // Take() removes the messages it counts, which is why the check for zero further down is not
    // disturbed by these three.
    EXPECT_EQ(log.Take("Firing Event: Tick"), 3);

    npc->debugLevel = DebugLevel::Warning;
    npc->FireEvent("Tick");
    EXPECT_EQ(log.Take("Firing Event"), 0);
}

// The NPC stands at the origin and the player at (3, 5, 0). On the ground that is 3 units, which
// picks the exit named 5; with the height counted it would be the root of 34, about 5.8, and the
// exit would be "far".
TEST_F(Kernels, ConditionsChooseTheirExitsByDistanceTagAndProperty) {
    const Ref<Player> player = Add<Player>("Player");
    player->GetTransform().SetPosition({3, 5, 0});
    const Ref<AIAgent> npc =
        Npc("<AIConditionDistance><Id>1</Id><IsRootState>true</IsRootState><Exits>" + Exit("2", {2}) + Exit("5", {3}) +
            Exit("far", {4}) +
            "</Exits></AIConditionDistance>"
            "<AIState><Id>2</Id><Name>near</Name></AIState><AIState><Id>3</Id><Name>middle</Name></AIState>"
            "<AIState><Id>4</Id><Name>far</Name></AIState>");
    Step(3);
    // Heights do not count: 3 units away is within 5, and not within 2.
    EXPECT_THAT(Running(*npc), ElementsAre("middle"));

    PropertyBag bag;
    bag.SetProperty("health", 80.0f);
    bag.SetProperty("mood", std::string("mood_up"));
    // As stored kernels were written: the literal is the left operand.
    EXPECT_TRUE(AIConditionProperty::Holds("health < 50", bag));
    // With health at 80, "health < 50" is read as 50 < 80 and holds, while this one is read as 50
    // > 80 and does not. Swapping the operands back would turn the meaning of stored kernels
    // round.
    EXPECT_FALSE(AIConditionProperty::Holds("health > 50", bag));
    EXPECT_TRUE(AIConditionProperty::Holds("health <= 80", bag));
    // The operator needs spaces around it. Without them the condition does not hold, though 80 <=
    // 80 is true.
    EXPECT_FALSE(AIConditionProperty::Holds("health<=80", bag));
    // No property called name was set, and an absent one counts as different from Bob.
    EXPECT_TRUE(AIConditionProperty::Holds("name != Bob", bag));
    // The value keeps the property's name within it.
    EXPECT_TRUE(AIConditionProperty::Holds("mood == mood_up", bag));
    bag.SetProperty("ready", true);
    EXPECT_TRUE(AIConditionProperty::Holds("ready == TRUE", bag));
    // A single equals sign is not accepted as a comparison, so the result is false even though the
    // property is true.
    EXPECT_FALSE(AIConditionProperty::Holds("ready = true", bag));

    // Texts compare in the alphabetical order of the current language, not by their bytes.
    bag.SetProperty("town", std::string("Bergen"));
    // Again the literal is on the left: arendal comes before Bergen in the alphabet. By bytes the
    // lower case a would come after the capital B and the answer would be false.
    EXPECT_TRUE(AIConditionProperty::Holds("town < arendal", bag));
    bag.SetProperty("town", std::string("Zebra"));
    const Culture before = Culture::Current();
    Culture::SetCurrent(Culture("nb-NO"));
    // Norwegian puts Å behind Z, so Ålesund > Zebra holds; English sorts it with A, so it does
    // not. Bytes would give the Norwegian answer both times, so the two checks are needed
    // together.
    EXPECT_TRUE(AIConditionProperty::Holds("town > Ålesund", bag));
    Culture::SetCurrent(Culture("en-US"));
    EXPECT_FALSE(AIConditionProperty::Holds("town > Ålesund", bag));
    // The culture is global, so it is restored for whatever runs next. The checks above are
    // EXPECTs, which do not leave the function when they fail, so this line is still reached.
    Culture::SetCurrent(before);
}

// A name holds an int, a float, a text and a bool apart; adding to the int tells its listeners the sum, appending to
// the text tells nobody; a scope that is none of the three stores nothing and says so.
TEST_F(Kernels, APropertyBagKeepsItsFourTablesApartAndTellsOfTheSumsItMakes) {
    PropertyBag bag;
    std::vector<std::pair<std::string, PropertyModifiedEventArgs::Value_t>> told;
    bag.SubscribePropertyModified(
        {this, [&](PropertyBag&, const PropertyModifiedEventArgs& args) { told.emplace_back(args.Name, args.Value); }});
    // Stored as an int only: the float, text and bool of the same name read as if they had never
    // been set.
    bag.SetProperty("x", 3);
    EXPECT_EQ(bag.GetFloat("x"), 0);
    EXPECT_EQ(bag.GetString("x"), "");
    EXPECT_FALSE(bag.GetBool("x"));
    // An absent int counts as 0, so the sums are 5 and then 5 - 2 = 3.
    bag.ModifyProperty("count", 5);
    bag.ModifyProperty("count", -2);
    EXPECT_EQ(bag.GetInt("count"), 3);
    bag.ModifyProperty("word", std::string_view("a"));
    bag.ModifyProperty("word", std::string_view("b"));
    EXPECT_EQ(bag.GetString("word"), "ab");
    using Told = std::pair<std::string, PropertyModifiedEventArgs::Value_t>;
    // The listeners get the new sums 5 and 3, not the changes 5 and -2. Neither the plain set of
    // "x" nor the two appends to "word" appear.
    EXPECT_THAT(told, ElementsAre(Told("count", 5), Told("count", 3)));

    const Ref<AIAgent> npc = Npc("<AIState><Id>1</Id><Name>Main</Name><IsRootState>true</IsRootState></AIState>");
    const auto unknown = static_cast<GamePropertyType>(3);
    npc->SetProperty(unknown, "x", 1.0f);
    EXPECT_EQ(log.Take("Unknown property type 3"), 1);
    EXPECT_EQ(npc->GetFloatProperty(unknown, "x"), 0);
    // The refused write must not have landed in the character's scope either, hence a second read
    // through a valid type.
    EXPECT_EQ(npc->GetFloatProperty(GamePropertyType::Character, "x"), 0);
    // Clears away what the read through the unknown scope may have logged; the number is
    // deliberately not checked.
    log.Take("Unknown property type 3");
}

TEST_F(Kernels, AnOrEventListensThroughItsMembersAndIsActiveWhenAnyIs) {
    // The StateId stands on the AIEventOr and not on its members, whose xsi:type picks the
    // concrete event class. One member becoming active is enough to start state 2.
    const Ref<AIAgent> npc =
        Npc("<AIState><Id>1</Id><Name>Main</Name><IsRootState>true</IsRootState><Sequence>"
            "<AIEventOr><StateId>2</StateId><Events>"
            "<AIEvent xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:type=\"AIEventCustomEvent\">"
            "<EventName>Wave</EventName></AIEvent>"
            "<AIEvent xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:type=\"AIEventHasTag\">"
            "<Tag>never</Tag></AIEvent></Events></AIEventOr><AITaskWait/></Sequence></AIState>"
            "<AIEventState><Id>2</Id><Sequence><AITaskAddTag><Tag>waved</Tag></AITaskAddTag><AITaskWait/></Sequence>"
            "</AIEventState>");
    // Neither member is active yet, as nothing was fired and the tag "never" is not on the
    // character. These frames show that the or-event does not start its state by itself.
    Step(3);
    EXPECT_TRUE(Tags(*npc).empty());
    npc->FireEvent("Wave");
    Step();
    EXPECT_THAT(Tags(*npc), ElementsAre("waved"));
}

TEST_F(Kernels, KernelChangesOfNumbersAreToldOnTheBus) {
    std::vector<std::string> told;
    // Subscribed before the NPC is built, so that a change made in its very first frame is heard
    // as well.
    EventBus::Subscribe<NpcEvent::PropertyChanged>(
        {this, [&](NpcEvent::PropertyChanged& m) { told.push_back(m.Args.Name); }});
    const Ref<AIAgent> npc =
        Npc("<AIState><Id>1</Id><IsRootState>true</IsRootState><Sequence>"
            "<AITaskSetProperty><Property>level</Property><Value>1</Value></AITaskSetProperty>"
            "<AITaskManipulateProperty><Property>picks</Property><Operator>+</Operator><Value>1</Value>"
            "</AITaskManipulateProperty><AITaskManipulateProperty><Property>picks</Property><Operator>*</Operator>"
            "<Value>4</Value></AITaskManipulateProperty><AITaskManipulateProperty><Property>note</Property>"
            "<Operator>-</Operator><Value>abc</Value></AITaskManipulateProperty>"
            "<AITaskSetProperty><Property>flag</Property><Value>TRUE</Value></AITaskSetProperty>"
            "<AITaskWait/></Sequence></AIState>");
    // Eight frames are more than one for each of the five tasks before the endless wait.
    Step(8);
    EXPECT_FLOAT_EQ(npc->Properties().GetFloat("level"), 1);
    // The first step adds 1 to an absent value and gives 1, the second multiplies it by 4.
    EXPECT_FLOAT_EQ(npc->Properties().GetFloat("picks"), 4);
    EXPECT_TRUE(npc->Properties().GetBool("flag"));
    EXPECT_EQ(npc->Properties().GetString("note"), "");
    // "picks" is told twice, once for each step. "note" is missing, because subtracting the text
    // abc changes nothing and so there is nothing to tell.
    EXPECT_THAT(told, ElementsAre("level", "picks", "picks", "flag"));
}

TEST_F(Kernels, MoodsRiseForUpInAnyCaseAndShowTheirClass) {
    const Ref<AIAgent> npc =
        Npc("<AIState><Id>1</Id><IsRootState>true</IsRootState><Sequence>"
            "<AITaskModifyMindset><Mindset>Mood</Mindset><Value>up</Value></AITaskModifyMindset>"
            "<AITaskWait/></Sequence></AIState>");
    Step(3);
    // The kernel wrote "Mood" and the component lists "mood", so names match whatever their case.
    // The lookup returns a pointer that is checked before the value is read.
    const Mindset* mood = npc->GetCharacter()->GetMindsets()->GetMindset("mood");
    ASSERT_TRUE(mood);
    EXPECT_FLOAT_EQ(mood->GetValue(), 67);
    EXPECT_EQ(mood->GetClass(), 2);
}

TEST_F(Kernels, AnAgentWithoutAnAnimatorOrRigOrKernelStillRuns) {
    AIKernels::LoadKernels(
        Document("<AIState><Id>1</Id><IsRootState>true</IsRootState><Sequence>"
                 "<AITaskStartEventTimer><EventName>E</EventName><Time>1</Time>"
                 "</AITaskStartEventTimer><AITaskIdle/><AITaskWait/></Sequence></AIState>"));
    // No brainName is set here, so the agent looks for Default, reports that once, and still keeps
    // its clock running without a brain.
    const Ref<AIAgent> bare = Add<AIAgent>("Bare");
    Step();
    EXPECT_EQ(log.Take("AIKernel not found: Default"), 1);
    StepSeconds(0.5);
    EXPECT_GT(bare->GameTime(), 0.4f);

    // Built by hand because Npc() would add a Character and moods, and this agent is meant to have
    // nothing but its kernel.
    const Ref<AIAgent> npc = SceneObject::Create("Stray")->AddComponent<AIAgent>([](AIAgent& a) { a.brainName = "K"; });
    Step(3);
    // No rig to stop: said once, and the kernel goes on.
    EXPECT_EQ(log.Take("Need CharacterSetup to do that!"), 1);
    EXPECT_THAT(npc->Brain()->runningStates.size(), 1u);
}

TEST_F(Kernels, StopOtherStatesLeavesOnlyTheCaller) {
    // Both states are roots and so run side by side from the start. B stops A after half a second,
    // and the tag shows that a state stopped by another still runs its exit items.
    const Ref<AIAgent> npc =
        Npc("<AIState><Id>1</Id><Name>A</Name><IsRootState>true</IsRootState><Sequence><AITaskWait/></Sequence>"
            "<SequenceExit><AITaskAddTag><Tag>A left</Tag></AITaskAddTag></SequenceExit></AIState>"
            "<AIState><Id>2</Id><Name>B</Name><IsRootState>true</IsRootState><Sequence><AITaskWait>"
            "<WaitTime>0.5</WaitTime></AITaskWait><AITaskStopOtherStates/><AITaskWait/></Sequence></AIState>");
    StepSeconds(1);
    EXPECT_THAT(Running(*npc), ElementsAre("B"));
    EXPECT_THAT(Tags(*npc), ElementsAre("A left"));
}

TEST_F(Kernels, ADialogTaskThatMayPauseTheRunningDialogPausesItAndTheNpcHoldingItResumesItLater) {
    // Alice's dialog has two lines, Bob's one.
    const auto line = [](std::string_view npc, int id, std::string_view phrase, std::string_view children = {}) {
        // Children are nested inside their node, so a line passed as children is spoken after its
        // parent. Without any, the Children element is left out altogether.
        return fmt::format(R"(<DialogNode id="{}" player="false"><NPC name="{}"/>{}<LanguageSpecifications>)"
                           R"(<LanguageSpecification language="english"><Phrase>{}</Phrase>)"
                           R"(</LanguageSpecification></LanguageSpecifications></DialogNode>)",
                           id, npc, children.empty() ? "" : fmt::format("<Children>{}</Children>", children), phrase);
    };
    const auto dialog = [](int id, std::string_view npc, const std::string& roots) {
        return fmt::format(R"(<Dialog id="{0}"><Name>{1}Talk</Name><NPCs><NPC name="{1}"/></NPCs>)"
                           R"(<Roots>{2}</Roots></Dialog>)",
                           id, npc, roots);
    };
    Dialogs::ParseDialogs("<Dialogs>" +
                          dialog(1, "Alice", line("Alice", 1, "Hold on.", line("Alice", 2, "Where were we?"))) +
                          dialog(2, "Bob", line("Bob", 1, "Excuse me.")) + "</Dialogs>");
    // Resolved only after both dialogs are parsed, and before the manager is asked to start one.
    Dialogs::ResolveDialogs();
    DialogManager& dialogs = *Add<DialogManager>("Dialogs");
    // Spoken lines and the pause, resume and end of dialogs go into one list, so their order
    // relative to each other is checked too.
    std::vector<std::string> heard;
    EventBus::Subscribe<DialogTextEvent>({this, [&](DialogTextEvent& text) { heard.push_back(text.Text()); }});
    EventBus::Subscribe<DialogEvent::Pause>(
        {this, [&](DialogEvent::Pause& pause) { heard.push_back("pause " + pause.Dialog->Name); }});
    EventBus::Subscribe<DialogEvent::Resume>(
        {this, [&](DialogEvent::Resume& resume) { heard.push_back("resume " + resume.Dialog->Name); }});
    EventBus::Subscribe<DialogEvent::End>(
        {this, [&](DialogEvent::End& end) { heard.push_back("end " + end.Dialog->Name); }});
    const auto character = [](std::string name) {
        const Ref<SceneObject> object = SceneObject::Create(name);
        object->AddComponent<Mindsets>([](Mindsets& moods) { moods.mindsets = {"mood"}; });
        return object->AddComponent<Character>([&](Character& c) { c.SetArchetype(name); });
    };
    // The "talked" tag comes after the dialog task in the sequence, so it appears only once that
    // task is over. The tests below use it as the sign that the conversation has ended.
    const auto talker = [](Character& who, bool pauseExisting) {
        AIKernels::LoadKernels(
            Document(fmt::format("<AIState><Id>1</Id><Name>Talk</Name><IsRootState>true</IsRootState>"
                                 "<Sequence><AITaskStartDialog><Name>Talk</Name>"
                                 "<PauseExistingDialog>{}</PauseExistingDialog></AITaskStartDialog>"
                                 "<AITaskAddTag><Tag>talked</Tag></AITaskAddTag></Sequence>"
                                 "</AIState>",
                                 pauseExisting ? "true" : "false")),
            "test");
        return who.Object().AddComponent<AIAgent>([](AIAgent& agent) { agent.brainName = "K"; });
    };

    const Ref<Character> alice = character("Alice");
    // Alice has no agent yet, so her dialog is started directly at the manager and nothing of hers
    // can interfere while Bob breaks in.
    ASSERT_TRUE(dialogs.StartDialog("AliceTalk"));
    Step();
    ASSERT_THAT(heard, ElementsAre("Hold on."));

    // Bob's kernel breaks in: Alice's dialog is paused, and Bob's plays to its end.
    const Ref<AIAgent> bob = talker(*character("Bob"), true);
    ASSERT_TRUE(StepUntil([&] { return bob->GetCharacter()->HasTag("talked"); }, 30));
    EXPECT_THAT(heard, ElementsAre("Hold on.", "pause AliceTalk", "Excuse me.", "end BobTalk"));
    EXPECT_TRUE(CharacterInDialog::Of(alice)->CurrentDialogFrame) << "Alice holds her paused dialog";

    // Alice's own dialog task goes on with the dialog she holds, rather than choosing one.
    const Ref<AIAgent> agent = talker(*alice, false);
    ASSERT_TRUE(StepUntil([&] { return alice->HasTag("talked"); }, 30));
    // Alice goes on with her second line and "Hold on." is not repeated, which shows that the
    // paused dialog was resumed at its place and not started again.
    EXPECT_THAT(heard, ElementsAre("Hold on.", "pause AliceTalk", "Excuse me.", "end BobTalk", "resume AliceTalk",
                                   "Where were we?", "end AliceTalk"));
    EXPECT_FALSE(dialogs.IsInDialog());
    EXPECT_TRUE(log.Texts(LogKind::Error).empty());
}

TEST_F(Kernels, ATappedNpcAttendsToThePlayerAndItsRigHearsOfIt) {
    struct Rig : CharacterSetup {
        void OnTap() override { ++taps; }
        int taps = 0;
    };
    Markup::Create(R"(<Object name="Stage">
        <Object name="Eye" tag="MainCamera" localPosition="0 1 -6"><Camera/></Object>
        <Object name="Input"><TouchInput/></Object>
      </Object>)");
    const Ref<Player> player = Add<Player>("Learner");
    player->GetTransform().SetPosition({-5, 0, 0});
    const Ref<AIAgent> npc = Npc("<AIState><Id>1</Id><IsRootState>true</IsRootState></AIState>");
    const Ref<Rig> rig = npc->Object().AddComponent<Rig>();
    // The touch needs a body to hit. Centre 0.9 and height 1.8 make a capsule that stands on the
    // ground, from 0 to 1.8.
    npc->Object().AddComponent<CapsuleCollider>([](CapsuleCollider& body) {
        body.SetCenter({0, 0.9f, 0});
        body.SetHeight(1.8f);
    });
    int taps = 0;
    npc->AddEventListener(Detached([&](const std::string&) { ++taps; }), "TouchTap");
    Step();
    // Cleared after the first frame, so that the player found below can only have come from the
    // tap.
    npc->SetCurrentPlayer(nullptr);

    // Each pointer action gets a frame of its own, so that press, move and release are handled one
    // after another.
    const auto touch = [&](PointerAction::Kind what, Vector2 at) {
        Input::Current().Post(PointerAction{what, at, 0});
        Step();
    };
    touch(PointerAction::Kind::Down, {270, 480});
    touch(PointerAction::Kind::Up, {270, 480});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(rig->taps, 1);
    EXPECT_EQ(npc->CurrentPlayer(), player);

    // A drag over the NPC is not taken, and is no tap.
    touch(PointerAction::Kind::Down, {270, 480});
    // Moving 60 units before the release makes this a drag, so the count has to stay at the 1 left
    // by the tap above.
    touch(PointerAction::Kind::Move, {330, 480});
    touch(PointerAction::Kind::Up, {330, 480});
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(TouchInput::OverrideCamera());
}

}  // namespace
}  // namespace Praxim
