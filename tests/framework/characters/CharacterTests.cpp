/*
 * Checks the model behind an NPC: the registry by archetype, tags, moods, the index of actors and
 * outfits, waypoints with their queues, and the rig's walking and turning. Each test makes its
 * characters in code, steps the clock where a component needs a frame to act, and reads the result
 * from the scene or the log. The registry, the index and the dialog's current NPC are reached
 * through static calls, so tests set them up themselves before relying on them. The movement tests
 * need a floor and an agent before anything can walk, and they wait for a condition under a time
 * limit.
 */
#include "engine/core/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/characters/behaviour/AIAgent.h"
#include "framework/characters/behaviour/AIKernel.h"
#include "framework/characters/behaviour/AITasks.h"
#include "framework/characters/model/Character.h"
#include "framework/characters/model/CharacterInDialog.h"
#include "framework/characters/model/CharacterIndex.h"
#include "framework/characters/model/Mindsets.h"
#include "framework/characters/navigation/NavigationNode.h"
#include "framework/characters/rig/CharacterSetup.h"
#include "framework/dialog/requirements/NpcRequirementsHelper.h"
#include "framework/foundation/serialization/SerializationException.h"
#include "framework/player/Player.h"
#include "framework/player/control/PlayerControl.h"
#include "tests/support/FrameworkTest.h"
#include "tests/support/Warehouse.h"

namespace Praxim {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Characters : public FrameworkTest {
protected:
    // The archetype is set in the callback, so the character already has it when it registers. An
    // empty archetype passed here is what brings up the registry's complaint.
    Ref<Character> Make(const std::string& archetype, const std::string& name) {
        return SceneObject::Create(name)->AddComponent<Character>([&](Character& c) { c.SetArchetype(archetype); });
    }
};

TEST_F(Characters, TheRegistryHoldsTheEnabledCharactersByArchetype) {
    const Ref<Character> first = Make("Driver", "Anna");
    const Ref<Character> second = Make("Driver", "Bo");
    // The second Driver is reported but still kept: it takes over as soon as the first is switched
    // off.
    EXPECT_EQ(log.Take("A character with Archetype 'Driver' already exists."), 1);
    EXPECT_EQ(Character::Tracker::Get("Driver"), first);
    first->Object().SetActive(false);
    EXPECT_EQ(Character::Tracker::Get("Driver"), second);
    second->Object().SetActive(false);
    // The archetype itself disappears with its last active character, rather than staying behind
    // as an empty entry.
    EXPECT_TRUE(Character::Tracker::Archetypes().empty());
    EXPECT_FALSE(Character::Tracker::Get("Driver"));
    EXPECT_EQ(log.Take("No characters of archetype 'Driver' are active"), 1);

    first->Object().SetActive(true);
    // Anna is registered again here, so this miss comes from the filter and is logged differently
    // from having no active character.
    EXPECT_FALSE(Character::Tracker::Get("Driver", [](const Character& c) { return c.CharacterName() == "Cy"; }));
    EXPECT_EQ(log.Take("Supplied filter did not match"), 1);
    Character::Util::SetArchetype(*first, "Foreman");
    EXPECT_EQ(Character::Tracker::Get("Foreman"), first);
    // One entry in all shows that the change of archetype moved the character instead of
    // registering it twice.
    EXPECT_THAT(Character::Tracker::All().size(), 1u);

    // Without an archetype a character is never registered, and leaving says nothing.
    const Ref<Character> nobody = Make("", "Nobody");
    EXPECT_EQ(log.Take("Characters must have archetypes to register"), 1);
    nobody->Object().SetActive(false);
    EXPECT_EQ(log.Take("already removed"), 0);
}

TEST_F(Characters, TagsAreHeldOnceAndTalkingIsAWishOrATag) {
    const Ref<Character> npc = Make("Visitor", "Vi");
    EXPECT_TRUE(npc->AddTag("busy"));
    // The return value tells whether the tag was new. Tags are compared with their case, so "Busy"
    // is a different tag.
    EXPECT_FALSE(npc->AddTag("busy"));
    EXPECT_FALSE(npc->HasTag("Busy"));
    npc->SetCanTalk(true);
    // Repeating the wish changes nothing: the tag WantToTalk is held once, and the switch is
    // logged once.
    npc->SetCanTalk(true);
    EXPECT_THAT(npc->Tags(), ElementsAre("busy", "WantToTalk"));
    EXPECT_EQ(log.Take("SETTING CANTALK ON: Vi [Visitor]"), 1);
    npc->SetCanTalk(false);
    EXPECT_FALSE(npc->CanTalk());
    // The wish was withdrawn just above, so it is the call for a default dialog, even with an
    // empty name, that makes the character able to talk again.
    npc->SetDefaultDialog("");
    EXPECT_TRUE(npc->CanTalk());
    EXPECT_FALSE(npc->DialogForOverride);
    // This takes the message about the empty string out of the log; the count is not checked.
    log.Take("Argument string empty");
}

TEST_F(Characters, MoodsMoveAClassAtATimeAndStopJustPastTheBoundary) {
    DialogBasedMindset mood("mood");
    // A new mood starts at 34, the lowest value of the middle class, and counts as changed before
    // any tag has been processed.
    EXPECT_FLOAT_EQ(mood.GetValue(), 34);
    EXPECT_TRUE(mood.DidChange());
    // One mood runs through all the steps, so their order matters. From 34, up enters the top
    // class at 67, where a second up changes nothing. Down goes to 66, the nearest value of the
    // middle class, and down again to 33, the nearest of the lowest. The doubled tags cross both
    // boundaries at once, between 33 and 67. The last two leave 33 alone, because the mood's name
    // must match exactly, including its case.
    const struct {
        const char* tag;
        float value;
    } steps[] = {{"mood_up", 67},  {"mood_up", 67},    {"mood_down", 66}, {"mood_down", 33}, {"mood_down", 33},
                 {"mood_up2", 67}, {"mood_down2", 33}, {"other_up", 33},  {"Mood_up", 33}};
    for (const auto& [tag, value] : steps) {
        mood.ProcessDialogTag(tag);
        EXPECT_FLOAT_EQ(mood.GetValue(), value) << tag;
    }
    DialogBasedMindset neutral("mood");
    neutral.ProcessDialogTag("mood_up2");
    // From the middle there is just one class above, so a step of two ends at 67 like a step of
    // one.
    EXPECT_FLOAT_EQ(neutral.GetValue(), 67);

    // The indicator shows the class of the last mood of the list.
    const Ref<SceneObject> npc = SceneObject::Create("Npc");
    const Ref<SceneObject> view = SceneObject::Create("Indicator", npc);
    const Ref<SceneObject> up = SceneObject::Create("Up", view);
    const Ref<SceneObject> down = SceneObject::Create("Down", view);
    // The indicator sits on a child of the NPC, while the moods are added to the NPC itself
    // afterwards.
    view->AddComponent<MindsetView>([&](MindsetView& v) {
        v.up = up;
        v.down = down;
    });
    const Ref<Mindsets> moods = npc->AddComponent<Mindsets>([](Mindsets& m) { m.mindsets = {"mood"}; });
    Step(2);
    // The middle class shows neither arrow, although both objects were created active.
    EXPECT_FALSE(up->ActiveSelf());
    EXPECT_FALSE(down->ActiveSelf());
    moods->ProcessDialogTag("mood_up");
    Step();
    EXPECT_TRUE(up->ActiveSelf());
    // The mood was at 67, so two classes down take it to 33, and the arrows change over.
    moods->ProcessDialogTag("mood_down2");
    Step();
    EXPECT_FALSE(up->ActiveSelf());
    EXPECT_TRUE(down->ActiveSelf());
    // Class 0 is the lowest one. The name is compared with its case here as well.
    EXPECT_TRUE(moods->IsMindset("mood", 0));
    EXPECT_FALSE(moods->IsMindset("Mood", 0));

    // It turns to the learner's camera.
    const Ref<SceneObject> learner = SceneObject::Create("Learner");
    learner->GetTransform().SetPosition({5, 0, 0});
    const Ref<Player> player = learner->AddComponent<Player>();
    player->SetCameraControl(learner->AddComponent<PlayerControl>());
    const Ref<SceneObject> walker = SceneObject::Create("Walker");
    walker->AddComponent<Character>([](Character& c) { c.SetArchetype("Walker"); });
    walker->AddComponent<Mindsets>([](Mindsets& m) { m.mindsets = {"mood"}; });
    Step();
    // The NPC stands at the origin and the learner at x = 5, so its forward axis, +z, must come to
    // point along +x.
    EXPECT_NEAR(glm::distance(npc->GetTransform().TransformVector({0, 0, 1}), Vector3(1, 0, 0)), 0, 1e-4);
    // On a character's own object, the body is the rig's to turn.
    EXPECT_NEAR(glm::distance(walker->GetTransform().TransformVector({0, 0, 1}), Vector3(0, 0, 1)), 0, 1e-4);
}

TEST_F(Characters, DialogRequirementsReadTheNpcsTagsAndMood) {
    const Ref<Character> npc = Make("Foreman", "Fo");
    npc->Object().AddComponent<Mindsets>([](Mindsets& m) { m.mindsets = {"mood"}; });
    Step();
    // Mindsets made after the character are found through the object.
    auto& registry = Requirement::Functions::Default();
    // This adds the NPC conditions to the registry, so it has to come before any requirement that
    // uses them is compiled.
    NpcRequirementsHelper::Init(registry);
    // With no current NPC there are no tags to find: the equality is false and the inequality
    // true.
    EXPECT_FALSE(Requirement::Compile(registry, "tag=busy")->Evaluate());
    EXPECT_TRUE(Requirement::Compile(registry, "tag!=busy")->Evaluate());
    NpcRequirementsHelper::SetCurrentNpc(CharacterInDialog::Of(npc));
    log.Take("override");
    npc->AddTag("busy");
    EXPECT_TRUE(Requirement::Compile(registry, "tag=busy")->Evaluate());
    EXPECT_TRUE(Requirement::Compile(registry, "mood=neutral")->Evaluate()) << "a new mood is neutral";
    EXPECT_FALSE(Requirement::Compile(registry, "mood=positive")->Evaluate());
    // The current NPC is set through a static call, so it is cleared here rather than left for
    // whatever evaluates a requirement next.
    NpcRequirementsHelper::SetCurrentNpc(nullptr);
}

TEST_F(Characters, TheIndexTellsWhichActorPlaysWhom) {
    // Without an index there is nothing to download.
    CharacterIndex::Initialize("");
    log.Take("Characters downloaded");
    EXPECT_TRUE(CharacterIndex::DownloadCharacters().IsResolved());
    // The text before the root element is skipped. Hanne plays two of the three characters and
    // must be listed once among the actors.
    CharacterIndex::Initialize(R"(junk<Characters>
      <Character><Gender>Female</Gender><Name>Foreman</Name><Actor>Hanne</Actor></Character>
      <Character><Gender>Male</Gender><Name>Driver</Name><Actor>Hanne</Actor></Character>
      <Character><Gender>Male</Gender><Name>Picker</Name><Actor>Omar</Actor></Character>
    </Characters>)");
    EXPECT_EQ(log.Take("Characters downloaded"), 1);
    EXPECT_THAT(CharacterIndex::GetAllActors(), ElementsAre("Hanne", "Omar"));
    EXPECT_EQ(CharacterIndex::GetActorFor("Picker"), "Omar");
    // Names are matched with their case, and an unknown one gives an empty string.
    EXPECT_EQ(CharacterIndex::GetActorFor("picker"), "");
    ASSERT_EQ(CharacterIndex::Loaded()->size(), 3u);
    EXPECT_EQ(CharacterIndex::Loaded()->at(0).Gender, Gender::Female);
    EXPECT_EQ(CharacterIndex::Loaded()->at(1).Gender, Gender::Male);
    // An element that is never closed is an error, unlike the empty text at the start of the test.
    EXPECT_THROW(CharacterIndex::Initialize("<Characters>"), XmlException);
    try {
        CharacterIndex::Initialize(
            "<Characters><Character><Gender>Other</Gender><Name>Clerk</Name></Character></Characters>");
        // This is reached if no exception was thrown. The test catches the exception itself
        // because it also checks that the message names both the character and the wrong value.
        ADD_FAILURE() << "a gender that is neither Male nor Female reads";
    } catch (const XmlException& error) {
        EXPECT_THAT(error.what(), HasSubstr("\"Clerk\" the gender \"Other\""));
    }
}

TEST_F(Characters, ACharacterWearsTheOutfitThatTheIndexGivesIt) {
    // The outfit is a list of part names separated by spaces. The leading and the doubled space
    // must not produce empty names, so this one reads as three parts.
    CharacterIndex::Initialize(R"(<Characters>
      <Character><Name>Visitor</Name><Actor>Visitor</Actor><Outfit> Top_Blazer  Shoes_Smart Glasses</Outfit></Character>
      <Character><Name>Clerk</Name><Actor>Clerk</Actor><Outfit/></Character>
    </Characters>)");
    log.Take("Characters downloaded");
    const auto model = [](const std::string& archetype) {
        const Ref<SceneObject> object = SceneObject::Create(archetype);
        // The object stays inactive while its parts are made, so the character meets a complete
        // model when it is switched on.
        object->SetActive(false);
        for (const char* part : {"Body", "Trousers", "Top_Blazer", "Top_Shirt", "Shoes_Smart", "Glasses", "Cap"}) {
            // All parts start visible except Top_Blazer. The outfit therefore has to switch one
            // part on and others off to pass.
            SceneObject::Create(part, object)->SetActive(std::string_view(part) != "Top_Blazer");
        }
        object->AddComponent<Character>([&](Character& c) { c.SetArchetype(archetype); });
        object->SetActive(true);
        return object;
    };
    const Ref<SceneObject> visitor = model("Visitor");
    const Ref<SceneObject> clerk = model("Clerk");
    Step();
    std::vector<std::string> worn;
    for (const Ref<SceneObject>& part : visitor->Children()) {
        if (part->ActiveSelf()) worn.push_back(part->Name());
    }
    // Body and Trousers stay although the outfit does not name them, while Top_Shirt and Cap go.
    // OrientationTarget is not among the parts made above; it is added under the character's
    // object when the character is set up.
    EXPECT_THAT(worn, ElementsAre("Body", "Trousers", "Top_Blazer", "Shoes_Smart", "Glasses", "OrientationTarget"));
    // An empty outfit leaves the model as it was made.
    EXPECT_TRUE(clerk->Find("Cap")->ActiveSelf());
    EXPECT_FALSE(clerk->Find("Top_Blazer")->ActiveSelf());
}

TEST_F(Characters, WaypointsAreFoundByAliasAndQueueTheirVisitors) {
    const Ref<SceneObject> container = SceneObject::Create("NavigationNodes");
    const auto node = [&](const char* name, const char* alias, Vector3 at, int max = 0) {
        const Ref<SceneObject> object = SceneObject::Create(name, container);
        object->GetTransform().SetPosition(at);
        return object->AddComponent<NavigationNode>([&](NavigationNode& n) {
            n.alias = alias;
            n.maxVisitors = max;
        });
    };
    const Ref<NavigationNode> a = node("A", "till", {0, 0, 0}, 1);
    node("End", "till", {4, 0, 0}, 1);
    const Ref<NavigationNode> b = node("B", "till", {8, 0, 0}, 1);
    const Ref<SceneObject> queueObject = SceneObject::Create("Queue", container);
    queueObject->GetTransform().SetPosition({0, 0, 5});
    const Ref<QueueNavigationNode> queue = queueObject->AddComponent<QueueNavigationNode>();
    const Ref<NavigationNodes> nodes = container->AddComponent<NavigationNodes>();
    // Adding NavigationNodes renames the waypoints. The one called End was made between a and b
    // and yet takes no number, so b gets 1 and not 2.
    EXPECT_EQ(a->Object().Name(), "NavigationNode_0");
    EXPECT_EQ(b->Object().Name(), "NavigationNode_1");

    const Ref<AIAgent> one = Add<AIAgent>("One"), two = Add<AIAgent>("Two"), three = Add<AIAgent>("Three");
    log.Take("AIKernels not loaded");
    a->AddAgent(*one);
    // Waypoint a admits one visitor and has one, so another agent must not be sent there. The draw
    // is random, hence the repeats.
    for (int i = 0; i < 20; ++i) EXPECT_NE(nodes->FindRandomNodeByAlias("till", *two), a);
    // The picks are the run's own draws, so that a run under the fake clock goes the same way every time.
    const auto picks = [&] {
        // Seeding before each run makes the two lists comparable. The test compares them with each
        // other, not with a fixed sequence.
        Engine::Current().State<Random>().Seed(7);
        std::vector<std::string> names;
        for (int i = 0; i < 12; ++i) names.push_back(nodes->FindRandomNodeByAlias("till", *two)->Object().Name());
        return names;
    };
    EXPECT_EQ(picks(), picks());
    // Places lie one unit apart, counted back from the node at z = 5: the first agent stands at 5,
    // the second at 4 and the third at 3.
    queue->AddAgent(*one);
    queue->AddAgent(*two);
    queue->AddAgent(*three);
    // Forward is +z: the line runs back from the node.
    EXPECT_EQ(queue->GetNextQueuePositionFor(*three), Vector3(0, 0, 3));
    // When the first agent leaves, the others move up, so the third goes from 3 to 4. The one that
    // left is offered the place behind the remaining two, which is 5 - 2 = 3.
    queue->RemoveAgent(*one);
    EXPECT_EQ(queue->GetNextQueuePositionFor(*three), Vector3(0, 0, 4));
    EXPECT_EQ(queue->GetNextQueuePositionFor(*one), Vector3(0, 0, 3));

    Step();
    // No node links to itself; the path runs start to end.
    EXPECT_TRUE(std::ranges::none_of(a->Links(), [&](const Ref<NavigationNode>& n) { return n == a; }));
    NavigationPathFinder finder;
    // A search from a waypoint to itself gives a path of that one waypoint, not an empty path.
    EXPECT_EQ(finder.Search(*a, *a).size(), 1u);
    const auto path = finder.Search(*a, *b);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), a);
    EXPECT_EQ(path.back(), b);
}

TEST_F(Characters, AnAlignedMoveTurnsTheCharacterOnlyAtItsOwnDestination) {
    Warehouse::AddFloor({}, {20, 20});
    const Ref<SceneObject> object = SceneObject::Create("Walker");
    const Ref<NavMeshAgent> walker = object->AddComponent<NavMeshAgent>();
    const Ref<CharacterSetup> rig = object->AddComponent<CharacterSetup>();
    Step();
    // Being at the destination is not enough, since the agent may still be slowing down; the speed
    // must also have dropped below 0.05.
    const auto arrive = [&] {
        return StepUntil([&] { return rig->IsAtDestination() && glm::length(walker->Velocity()) < 0.05f; }, 20);
    };
    // Sent to stand facing +x, it turns there.
    rig->MoveToNavigationTargetAndAlign({0, 0, 3}, {1, 0, 0});
    ASSERT_TRUE(arrive());
    // The turn happens after the arrival and takes time, so the angle is read later. Facing +x is
    // a yaw of 90 degrees.
    StepSeconds(3);
    EXPECT_NEAR(object->GetTransform().EulerAngles().y, 90, 2);
    // Sent on with no direction, it keeps the way it walked rather than turn to the old one.
    rig->MoveToNavigationTarget({0, 0, -3});
    ASSERT_TRUE(arrive());
    const float walked = object->GetTransform().EulerAngles().y;
    // This is as long as the first turn was given, so a leftover direction would have had time to
    // show.
    StepSeconds(3);
    EXPECT_NEAR(object->GetTransform().EulerAngles().y, walked, 1);
    // The remainder folds the difference into -180 to 180, so that angles a full turn apart count
    // as equal. For a walk towards -z, a yaw of 180 gives 90, well over 30.
    EXPECT_GT(std::abs(std::remainder(walked - 90.0f, 360.0f)), 30);

    // Without an agent to walk, an aligned move says so and does nothing more.
    const Ref<CharacterSetup> stranded = Add<CharacterSetup>("Stranded");
    stranded->MoveToNavigationTargetAndAlign({1, 0, 1}, {0, 0, 1});
    EXPECT_EQ(log.Take("No NavmeshAgent!"), 1);
}

// A precise arrival slides the NPC onto the goal's own spot over a tenth of a second, at the NPC's own height.
TEST_F(Characters, APreciseArrivalSlidesOntoTheGoalsSpotInATenthOfASecond) {
    // A kernel that only stands, so that the task below is the NPC's only errand.
    AIKernels::LoadKernels(
        "<Kernels><AIKernel><Name>Stand</Name><AllStates><AIState><Id>1</Id>"
        "<IsRootState>true</IsRootState></AIState></AllStates></AIKernel></Kernels>",
        "test");
    Warehouse::AddFloor({}, {20, 20});
    const Ref<SceneObject> object = SceneObject::Create("Walker");
    object->AddComponent<NavMeshAgent>();
    object->AddComponent<CharacterSetup>();
    const Ref<AIAgent> agent = object->AddComponent<AIAgent>([](AIAgent& npc) { npc.brainName = "Stand"; });
    Step();
    // The goal lies 0.2 up, so the height check at the end can tell keeping the NPC's own height
    // from taking the goal's.
    agent->CurrentNavigationVector = {0.5f, 0.2f, 3};
    AITaskMoveToTarget task;
    // With both limits at 1 the stopping distance is fixed: the walk ends about one unit short,
    // and that is the gap the slide has to close.
    task.MinStopDistance = task.MaxStopDistance = 1;
    task.Precise = true;
    // The test runs the task by hand, so it must give it the agent before Enter and then tick it
    // once per attempt until it succeeds.
    task.SetAgent(*agent);
    task.Enter();
    ASSERT_TRUE(StepUntil([&] { return task.Tick() == Status::Success; }, 20));
    const Vector3 arrived = object->GetTransform().Position();
    // The distance is measured on the floor plane, leaving out the height, which the slide does
    // not change.
    const auto away = [&] {
        const Vector3 at = object->GetTransform().Position();
        return glm::distance(Vector2(at.x, at.z), Vector2(0.5f, 3));
    };
    // The task has already succeeded here and is not ticked again, so the slide goes on without
    // it.
    EXPECT_GT(away(), 0.9f);
    // A frame into the slide it is on its way, not there at once.
    Step();
    EXPECT_GT(away(), 0.3f);
    // At its end it is there, give or take a frame of the walk that is still slowing down.
    StepSeconds(AITaskMoveToTarget::PreciseArrivalSeconds);
    EXPECT_LT(away(), 0.05f);
    // A further second shows that the NPC stays on the spot, within a tighter limit, once the walk
    // has died away.
    StepSeconds(1);
    EXPECT_LT(away(), 0.02f);
    EXPECT_NEAR(object->GetTransform().Position().y, arrived.y, 0.02f);
}

}  // namespace
}  // namespace Praxim
