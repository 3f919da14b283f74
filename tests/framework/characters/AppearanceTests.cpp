/*
 * Builds small scenes in code and checks how NPCs are spawned, dressed and marked with icons,
 * cursors and minimap entries, and how waypoints link up. Behaviour is driven through kernels
 * written as markup: the fixture loads one, creates an agent that names it, and the test then
 * steps the clock and looks at the scene. Nothing in a kernel runs until time is stepped, so a
 * test can still add children and components after making the NPC. Cursors are kept behind static
 * calls and are cleared by the test that uses them.
 */
#include <stdexcept>

#include "engine/markup/Markup.h"
#include "engine/physics3d/Colliders.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/world/Material.h"
#include "engine/world/Renderers.h"
#include "framework/characters/appearance/CharacterFactory.h"
#include "framework/characters/appearance/CharacterIcons.h"
#include "framework/characters/appearance/CharacterMeshSetup.h"
#include "framework/characters/behaviour/AIAgent.h"
#include "framework/characters/behaviour/AIDisplayTasks.h"
#include "framework/characters/behaviour/AIKernel.h"
#include "framework/characters/behaviour/NpcEvent.h"
#include "framework/characters/model/Character.h"
#include "framework/characters/navigation/NavigationNode.h"
#include "framework/events/bus/EventBus.h"
#include "framework/player/map/MiniMap.h"
#include "framework/scene/cursor/CursorAsset.h"
#include "framework/scene/cursor/MouseCursor.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;

/// Answers a kernel's question on the NPC.
class Gatekeeper final : public Component {
public:
    // Registering the method under its name is what lets the markup's Method element, which holds
    // the text IsOpen, reach it.
    static void Describe(TypeBuilder<Gatekeeper>& type) {
        type.Base<Component>().Method("IsOpen", &Gatekeeper::IsOpen);
    }
    // The answer goes into the caller's result. The flag is read afresh on each call, so a test
    // can change it while the NPC is running.
    void IsOpen(AIEventCallback::CallbackResult& result) { result.IsTrue = open; }
    bool open = false;
};

class Appearance : public FrameworkTest {
protected:
    // The type has to be registered before a test adds the component to an NPC.
    Appearance() { RegisterTypes<Gatekeeper>(); }

    /// A factory with a template of that name, which waits inactive, and spawn points at x = 0, 1, 2, ….
    Ref<CharacterFactory> Factory(int spawnPoints, const char* templateName = "Foreman") {
        const Ref<SceneObject> original = SceneObject::Create(templateName);
        original->AddComponent<Character>([&](Character& c) { c.SetArchetype(templateName); });
        // The template is switched off, yet a character made from it is expected to be active, so
        // the factory must activate what it creates.
        original->SetActive(false);
        const Ref<SceneObject> object = SceneObject::Create("Factory");
        for (int i = 0; i < spawnPoints; ++i) {
            // The points are children of the factory's object and are not handed to it in any
            // other way; it finds them there itself.
            const Ref<SceneObject> point = SceneObject::Create("Spawn", object);
            point->GetTransform().SetPosition({static_cast<float>(i), 0, 0});
        }
        return object->AddComponent<CharacterFactory>(
            [&](CharacterFactory& factory) { factory.characterTemplates = {original}; });
    }

    /// A kernel whose one state runs the items once.
    Ref<AIAgent> Npc(const std::string& items) {
        // The closing wait has no time given and holds the sequence at its end, so the items
        // before it are not run a second time.
        return NpcOf("<AIState><Id>1</Id><IsRootState>true</IsRootState><Sequence>" + items +
                     "<AITaskWait/></Sequence></AIState>");
    }

    Ref<AIAgent> NpcOf(const std::string& states) {
        // Each call loads its kernel under the same name, K, and the agent made right after it
        // looks that name up. A second call in one test therefore gives its new NPC the new
        // states.
        AIKernels::LoadKernels("<Kernels><AIKernel><Name>K</Name><AllStates>" + states +
                               "</AllStates></AIKernel></Kernels>");
        const Ref<SceneObject> object = SceneObject::Create("Npc");
        object->AddComponent<Character>([](Character& c) { c.SetArchetype("Npc"); });
        return object->AddComponent<AIAgent>([](AIAgent& agent) { agent.brainName = "K"; });
    }
};

TEST_F(Appearance, TheFactorySpawnsAtItsPointsAndTellsOfEachSpawn) {
    std::vector<Ref<Character>> spawned;
    // This collects the spawns that are announced, so its size tells announced spawns from silent
    // ones.
    EventBus::Subscribe<NpcEvent::CharacterSpawned>(
        {this, [&](NpcEvent::CharacterSpawned& message) { spawned.push_back(message.Character); }});

    const Ref<CharacterFactory> three = Factory(3);
    ASSERT_EQ(three->SpawnPoints().size(), 3u);
    // The points were created active and the test never switches them off, so the factory does.
    EXPECT_FALSE(three->SpawnPoints().front()->Object().ActiveSelf());
    // No spawn point has the index -1, so the first draw passes the comparison as well.
    int previous = -1;
    for (int i = 0; i < 30; ++i) {
        const int index = three->RandomizeSpawn();
        EXPECT_NE(index, previous);
        previous = index;
    }

    const Ref<SceneObject> foreman = three->CreateCharacter(0);
    // Which of the three points was drawn is not known here. The test therefore checks the height,
    // which is 0 at all of them, and not x.
    ASSERT_TRUE(foreman);
    EXPECT_TRUE(foreman->ActiveInHierarchy());
    EXPECT_EQ(foreman->GetTransform().Position().y, 0);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned.front(), foreman->GetComponent<Character>());

    // By name, at a transform of the caller's, turned as it is.
    const Ref<SceneObject> place = SceneObject::Create("Door");
    place->GetTransform().SetPosition({5, 0, 5});
    place->GetTransform().SetEulerAngles({0, 90, 0});
    const Ref<SceneObject> atDoor = three->CreateCharacter("Foreman", &place->GetTransform());
    ASSERT_TRUE(atDoor);
    EXPECT_EQ(atDoor->GetTransform().Position(), Vector3(5, 0, 5));
    EXPECT_NEAR(atDoor->GetTransform().EulerAngles().y, 90, 0.01);
    EXPECT_EQ(spawned.size(), 2u);

    // At a bare position nobody is told.
    EXPECT_TRUE(three->CreateCharacter(0, Vector3(1, 0, 1)));
    EXPECT_EQ(spawned.size(), 2u);

    // An unknown name is an ordinary failure, with an empty reference and a log entry. An index
    // past the end throws instead: the factory has one template, so 0 is its sole valid index.
    EXPECT_FALSE(three->CreateCharacter("Juggler", nullptr));
    EXPECT_EQ(log.Take("Trying to spawn non existent character: Juggler"), 1);
    EXPECT_THROW(three->CreateCharacter(4), std::out_of_range);
}

TEST_F(Appearance, WithTwoSpawnPointsOneMayComeTwiceInARow) {
    const Ref<CharacterFactory> two = Factory(2, "Driver");
    bool repeated = false;
    int previous = two->RandomizeSpawn();
    for (int i = 0; i < 40 && !repeated; ++i) repeated = std::exchange(previous, two->RandomizeSpawn()) == previous;
    EXPECT_TRUE(repeated);
}

TEST_F(Appearance, IconsStartHiddenAndTasksShowThemByName) {
    // The board below has an icon for the first task but none for "sing", so the second task asks
    // for something that is not there. The talk icon has to stay visible all the same.
    const Ref<AIAgent> npc =
        Npc("<AITaskSetCharacterIcon><Icon>talk</Icon><Show>true</Show></AITaskSetCharacterIcon>"
            "<AITaskSetCharacterIcon><Icon>sing</Icon><Show>true</Show></AITaskSetCharacterIcon>");
    // The board can be added after the NPC because the tasks wait for the first step of the clock.
    const Ref<SceneObject> board = SceneObject::Create("Icons", &npc->Object());
    const Ref<SceneObject> talk = SceneObject::Create(CharacterIcons::TALK, board);
    const Ref<SceneObject> thumb = SceneObject::Create(CharacterIcons::THUMB_UP, board);
    board->AddComponent<CharacterIcons>();
    // Both icons were created active, so adding the component is what hid them.
    EXPECT_FALSE(talk->ActiveSelf());
    EXPECT_FALSE(thumb->ActiveSelf());
    StepSeconds(0.2);
    EXPECT_TRUE(talk->ActiveSelf());
    EXPECT_FALSE(thumb->ActiveSelf());

    // Without a board the task says so and goes on.
    const Ref<AIAgent> bare = Npc("<AITaskSetCharacterIcon><Icon>talk</Icon></AITaskSetCharacterIcon>");
    StepSeconds(0.2);
    // The board belongs to the first NPC, so this second one has none of its own to find.
    EXPECT_EQ(log.Take("Cannot set icon because it does not have a CharacterIcons component attached"), 1);
}

TEST_F(Appearance, AnAppearanceKeepsDeniedGroupsOutAndReplacesOnlyTheSlotsItNames) {
    const Ref<SceneObject> character = SceneObject::Create("Npc");
    // A part belongs to one group and may deny another. The number 0 stands for no group: the hats
    // carry denyGroup 0, and yet the denied groups at the end hold 7 alone.
    const auto part = [&](const char* name, int inGroup, int denyGroup) {
        const Ref<SceneObject> mesh = SceneObject::Create(name, character);
        return MeshPart{.mesh = mesh, .inGroup = inGroup, .denyGroup = denyGroup};
    };
    const auto material = [](Color color) {
        auto made = std::make_shared<Material>();
        made->SetMainColor(color);
        return made;
    };
    MeshPart jacket = part("Jacket", 0, 7);
    const Ref<MeshRenderer> renderer = jacket.mesh->AddComponent<MeshRenderer>();
    const auto red = material({1, 0, 0}), blue = material({0, 0, 1});
    // All three slots start red. The alternative names slot index 2, so slots 0 and 1 must come
    // out untouched.
    renderer->SetSharedMaterials({red, red, red});
    jacket.alternativeMaterials = {{.UsedSlotsCount = 1, .SlotIndexes = {2}, .Materials = {blue}}};
    const MeshPart cap = part("Cap", 7, 0), helmet = part("Helmet", 7, 0);

    // The outcome does not depend on chance. The list of upper bodies holds just the jacket, and
    // both hairs are in group 7, which the jacket denies, so neither may be worn whichever is
    // drawn.
    const Ref<CharacterMeshSetup> setup = character->AddComponent<CharacterMeshSetup>([&](CharacterMeshSetup& s) {
        s.randomize = false;
        s.SetUpperBodies({jacket});
        s.SetHairs({cap, helmet});
    });
    setup->RandomizeMeshes();
    // The jacket keeps both hats out, and wears the blue in its third slot only.
    EXPECT_TRUE(jacket.mesh->ActiveSelf());
    EXPECT_FALSE(cap.mesh->ActiveSelf());
    EXPECT_FALSE(helmet.mesh->ActiveSelf());
    EXPECT_THAT(setup->DeniedGroups(), ElementsAre(7));
    const auto worn = renderer->SharedMaterials();
    ASSERT_EQ(worn.size(), 3u);
    // The untouched slots are compared by colour, the replaced one by identity with the blue
    // material.
    EXPECT_EQ(worn[0]->MainColor(), red->MainColor());
    EXPECT_EQ(worn[1]->MainColor(), red->MainColor());
    EXPECT_EQ(worn[2], blue);
}

TEST_F(Appearance, AStateTakesDownOnlyItsOwnCursorAndLeavesTheOthers) {
    AIState first, second;
    const auto a = std::make_shared<CursorAsset>(), b = std::make_shared<CursorAsset>();
    // Both stacks are reached through static calls, so they are emptied before the test counts
    // entries or asks for the current cursor.
    AIMousePointer::ClearStack();
    MouseCursor::ResetCursor();
    // A hover effect's cursor, under the states' own.
    const auto hover = std::make_shared<CursorAsset>();
    MouseCursor::Push(hover, 10);
    AIMousePointer::PushMousePointer(first, a);
    AIMousePointer::PushMousePointer(second, b);
    EXPECT_EQ(MouseCursor::Current(), b);
    // Not the first state's entry: nothing.
    AIMousePointer::PopMousePointer(second, a);
    // An entry is taken down when state and cursor both match. Cursor a was pushed by the first
    // state, so the second state's request leaves both entries in place.
    EXPECT_EQ(AIMousePointer::Stack().size(), 2u);
    // This entry lies beneath b. Removing it from the middle must not disturb the cursor on top.
    AIMousePointer::PopMousePointer(first, a);
    EXPECT_EQ(MouseCursor::Current(), b);
    AIMousePointer::PopMousePointer(second, b);
    EXPECT_TRUE(AIMousePointer::Stack().empty());
    // With the states' entries gone, the cursor pushed before them shows again, so the states
    // never removed what was not theirs.
    EXPECT_EQ(MouseCursor::Current(), hover);
    MouseCursor::Pop(hover);
    EXPECT_EQ(MouseCursor::Current(), MouseCursor::DefaultCursor());
}

TEST_F(Appearance, ACallbackEventHearsTheAnswerOfTheNpcsComponentsAndOfTheBus) {
    // State 1 puts the question to the NPC's own components and names state 2 as the place to go
    // on a true answer. State 2 adds a tag, which is how the test sees that the switch took place.
    const Ref<AIAgent> npc = NpcOf(
        "<AIState><Id>1</Id><IsRootState>true</IsRootState><Sequence><AIEventCallback><Target>NPC</Target>"
        "<Method>IsOpen</Method><StateId>2</StateId></AIEventCallback><AITaskWait/></Sequence></AIState>"
        "<AIEventState><Id>2</Id><Sequence><AITaskAddTag><Tag>through</Tag></AITaskAddTag><AITaskWait/>"
        "</Sequence></AIEventState>");
    const Ref<Gatekeeper> gate = npc->Object().AddComponent<Gatekeeper>();
    StepSeconds(0.2);
    EXPECT_FALSE(npc->GetCharacter()->HasTag("through"));
    // The first answers were false and the NPC stayed in state 1. The question is asked again
    // while that state waits, so changing the flag is enough to let it through.
    gate->open = true;
    StepSeconds(0.2);
    EXPECT_TRUE(npc->GetCharacter()->HasTag("through"));

    bool asked = false;
    // With the target Global the question travels over the bus. The handler answers through the
    // message's result, which the asking event then reads.
    EventBus::Subscribe<AIEventCallbackMessage>({this, [&](AIEventCallbackMessage& message) {
                                                     asked = message.Method == "Ready";
                                                     message.Result->IsTrue = true;
                                                 }});
    const Ref<AIAgent> other = NpcOf(
        "<AIState><Id>1</Id><IsRootState>true</IsRootState><Sequence><AIEventCallback><Target>Global</Target>"
        "<Method>Ready</Method><StateId>2</StateId></AIEventCallback><AITaskWait/></Sequence></AIState>"
        "<AIEventState><Id>2</Id><Sequence><AITaskAddTag><Tag>through</Tag></AITaskAddTag><AITaskWait/>"
        "</Sequence></AIEventState>");
    StepSeconds(0.2);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(other->GetCharacter()->HasTag("through"));
}

TEST_F(Appearance, NpcsGoOnAndOffTheMinimapWhereTheScenarioHasOne) {
    const std::string onAndOff =
        "<AITaskAddToMinimap/><AITaskWait><WaitTime>0.5</WaitTime></AITaskWait>"
        "<AITaskRemoveFromMinimap/>";
    // With no map in the scene both tasks must pass quietly. The full second covers the wait of
    // 0.5 s between them, so the removal is reached too.
    Npc(onAndOff);
    StepSeconds(1);
    EXPECT_FALSE(MiniMap::Exists());

    SceneObject::Create("ShopSize")->AddComponent<BoxCollider>([](BoxCollider& box) { box.SetSize({20, 4, 20}); });
    const Ref<MiniMap> map = SceneObject::Create("Map")->AddComponent<MiniMap>();
    const Ref<AIAgent> npc = Npc(onAndOff);
    // At 0.2 s the NPC is still inside its wait of 0.5 s and is on the map. The next 0.6 s bring
    // it to 0.8 s, past the removal.
    StepSeconds(0.2);
    EXPECT_THAT(map->GetAttachedCustomers(), ElementsAre(npc->GetCharacter()));
    StepSeconds(0.6);
    EXPECT_TRUE(map->GetAttachedCustomers().empty());
}

TEST_F(Appearance, WaypointsReadTheNamesOfOlderScenes) {
    // Radius and Stoppable are capitalised here although the fields are radius and stoppable, and
    // both spellings must reach the same field.
    const Ref<SceneObject> object =
        Markup::Create(R"(<Object name="Till"><NavigationNode alias="till" Radius="2" Stoppable="true"/></Object>)");
    const Ref<NavigationNode> node = object->GetComponent<NavigationNode>();
    ASSERT_TRUE(node);
    EXPECT_EQ(node->radius, 2);
    EXPECT_TRUE(node->stoppable);
}

TEST_F(Appearance, WaypointsLinkOnlyToTheWaypointsTheySee) {
    const Ref<SceneObject> container = SceneObject::Create("NavigationNodes");
    const auto node = [&](Vector3 at) {
        const Ref<SceneObject> object = SceneObject::Create("Node", container);
        object->GetTransform().SetPosition(at);
        return object->AddComponent<NavigationNode>();
    };
    // The three waypoints form a right angle at a, so the line from b to c is a diagonal that
    // passes x = 3 at z = 3.
    const Ref<NavigationNode> a = node({0, 0, 0}), b = node({6, 0, 0}), c = node({0, 0, 6});
    // A low wall between a and b, which the lower ray meets.
    const Ref<SceneObject> wall = SceneObject::Create("Wall");
    wall->GetTransform().SetPosition({3, 0.2f, 0});
    // Centred at height 0.2 and 0.3 high, the wall spans 0.05 to 0.35. Along z it reaches from -2
    // to 2, so it cuts the line from a to b but not the diagonal from b to c, which passes at z =
    // 3.
    wall->AddComponent<BoxCollider>([](BoxCollider& box) { box.SetSize({0.2f, 0.3f, 4}); });
    // The links are looked at after a step, once the wall and all three waypoints are in place.
    Step();
    EXPECT_THAT(a->Links(), ElementsAre(c));
    EXPECT_THAT(b->Links(), ElementsAre(c));
    EXPECT_THAT(c->Links(), ElementsAre(a, b));
}

}  // namespace
}  // namespace Praxim
