/*
 * Checks the minimap, the navigation arrow and the missions that drive both. The map tests convert
 * world positions into map coordinates and follow icons through their life, while ArrowTest adds a
 * player, arrow templates and a MissionManager on top of the same map. There a compiled mission
 * shows items, icons and the arrow when an objective starts and clears them when it succeeds, and
 * dialog events move conversation objectives on. Components need a step after their creation
 * before the tests rely on them.
 */
#include "engine/physics3d/Colliders.h"
#include "engine/platform/Input.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/world/Renderers.h"
#include "framework/characters/model/Character.h"
#include "framework/characters/model/CharacterInDialog.h"
#include "framework/dialog/events/DialogEvents.h"
#include "framework/events/bus/EventBus.h"
#include "framework/player/Player.h"
#include "framework/player/control/PlayerControl.h"
#include "framework/player/map/ArrowNav.h"
#include "framework/player/map/MiniMap.h"
#include "framework/player/missions/MissionItem.h"
#include "framework/player/missions/MissionManager.h"
#include "framework/player/missions/ObjectiveKinds.h"
#include "framework/scene/reactions/Reaction.h"
#include "framework/scene/reactions/ReactionTriggered.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

/// A shop of 20 by 10 metres round the origin, drawn on a picture of 200 by 100.
struct MiniMapTest : FrameworkTest {
    // The map takes the world's size from the collider of the object named ShopSize, so that
    // object exists before the step that starts the map. A picture of 200 by 100 for 20 by 10
    // metres gives 10 units a metre.
    void SetUp() override {
        FrameworkTest::SetUp();
        const auto shop = SceneObject::Create("ShopSize");
        shop->AddComponent<BoxCollider>()->SetSize({20, 3, 10});
        map = SceneObject::Create("Map")->AddComponent<MiniMap>([](MiniMap& m) {
            m.mapSize = {0, 0, 200, 100};
            m.supportsLargeMap = true;
        });
        Step();
    }

    Ref<MiniMap> map;
};

TEST_F(MiniMapTest, TheWorldsCentreIsTheMapsCentreAndNorthIsUp) {
    EXPECT_EQ(map->ShopSize().width, 20);
    // The height of 7 has no effect on the map.
    EXPECT_EQ(map->WorldCoordsToMinimapCoords({0, 7, 0}), Vector3(0, 0, 0));
    // x is -10 times 10, so -100. z is turned round, -5 times -10, so 50: the map's y grows
    // downwards and north, along positive z, comes out on top.
    EXPECT_EQ(map->WorldCoordsToMinimapCoords({-10, 0, -5}), Vector3(-100, 50, 0));
    EXPECT_EQ(map->WorldCoordsToMinimapCoords({10, 0, 5}), Vector3(100, -50, 0));
    Input::Current().Post(KeyStroke{Key::Tab});
    Step();
    EXPECT_TRUE(map->DisplayingLargeMap());
}

TEST_F(MiniMapTest, IconsAreKeyedByNameAndFollowTheirObjectWhileItLives) {
    const auto forklift = SceneObject::Create("Forklift");
    forklift->GetTransform().SetPosition({3, 0, 1});
    map->AddIcon({.Name = "Forklift", .TrackTransform = forklift->GetTransform()});
    // The second icon of the same name is refused and logged. Had it replaced the first, the
    // position checked below would be (9, 9, 9).
    map->AddIcon({.Name = "Forklift", .WorldPos = {9, 9, 9}});
    EXPECT_EQ(log.Take("Key Forklift allready exists in Minimap icons!"), 1);
    forklift->GetTransform().SetPosition({4, 0, 2});
    // The icon takes over the new position during this step, before the object is destroyed.
    Step();
    forklift->Destroy();
    Step(2);
    ASSERT_EQ(map->GetIcons().size(), 1);
    EXPECT_EQ(map->GetIcons()[0].WorldPos, Vector3(4, 0, 2)) << "the last place it was seen";
    // Removing an unknown name does nothing, so the next line still finds its icon.
    map->RemoveIcon("Nothing");
    map->RemoveIcon("Forklift");
    EXPECT_TRUE(map->GetIcons().empty());
}

TEST_F(MiniMapTest, ACharactersIconTellsItsState) {
    // Four separate textures, because the checks compare shared pointers; the content of the
    // pictures plays no part.
    map->minimapGreyShopper = std::make_shared<Texture>(Bitmap(1, 1));
    map->minimapYellowShopper = std::make_shared<Texture>(Bitmap(1, 1));
    map->minimapGreenShopper = std::make_shared<Texture>(Bitmap(1, 1));
    map->minimapGreenDark = std::make_shared<Texture>(Bitmap(1, 1));
    const Ref<Character> visitor =
        SceneObject::Create("Visitor")->AddComponent<Character>([](Character& c) { c.SetArchetype("Visitor"); });
    map->AddCharacter(visitor, nullptr);
    EXPECT_EQ(map->GetIconForCharacter(*visitor), map->minimapGreyShopper);
    // The tags add up and none is taken away, so the visitor ends with all three. The order of
    // precedence is therefore leaving, then HadTalk, then LookedAt, and grey without any of them.
    visitor->AddTag("LookedAt");
    EXPECT_EQ(map->GetIconForCharacter(*visitor), map->minimapYellowShopper);
    visitor->AddTag("HadTalk");
    EXPECT_EQ(map->GetIconForCharacter(*visitor), map->minimapGreenShopper);
    visitor->AddTag("leaving");
    EXPECT_EQ(map->GetIconForCharacter(*visitor), map->minimapGreenDark);
    map->RemoveCharacter(*visitor);
    EXPECT_TRUE(map->GetAttachedCustomers().empty());
}

using MiniMapWithoutShopTest = FrameworkTest;

TEST_F(MiniMapWithoutShopTest, SaysWhatTheSceneLacksAndKeepsWhatCameBeforeItStarted) {
    const Ref<MiniMap> map = SceneObject::Create("Map")->AddComponent<MiniMap>();
    // Added before the first step, so before the map has started. The missing shop is logged in
    // that step and must not cost the icon.
    map->AddIcon({.Name = "Early"});
    Step();
    EXPECT_EQ(log.Take("There must be an object called ShopSize"), 1);
    ASSERT_EQ(map->GetIcons().size(), 1u) << "an icon added before the map started is kept";
}

/// A player, the manager with arrow templates, and a map.
struct ArrowTest : MiniMapTest {
    // The map comes first, from the base fixture. The arrow templates are handed over while
    // ArrowNav is being set up, so it has them when it makes its main arrow, and the closing step
    // starts all the components together.
    void SetUp() override {
        MiniMapTest::SetUp();
        playerObject = SceneObject::Create("Player");
        control = playerObject->AddComponent<PlayerControl>([](PlayerControl& c) { c.debug = false; });
        playerObject->AddComponent<Player>();
        playerObject->AddComponent<MissionAgent>();
        const auto head = SceneObject::Create("Head");
        head->AddComponent<MeshRenderer>();
        const auto body = SceneObject::Create("Body");
        body->AddComponent<MeshRenderer>();
        arrows = SceneObject::Create("Arrows")->AddComponent<ArrowNav>([&](ArrowNav& a) {
            a.arrowHead = head;
            a.arrowBody = body;
        });
        SceneObject::Create("Missions")->AddComponent<MissionManager>();
        Step();
    }

    Ref<SceneObject> playerObject;
    Ref<PlayerControl> control;
    Ref<ArrowNav> arrows;
};

TEST_F(ArrowTest, TheArrowBobsGrowsWithDistanceAndStepsAsideForATalk) {
    const Ref<NavigationArrow> arrow = arrows->MainArrow();
    ASSERT_TRUE(arrow);
    arrows->SetPoint({30, 0, 0});
    EXPECT_TRUE(arrow->IsShown());
    // Both start outside the range from 2.5 to 3, so the first counted frame replaces them.
    float lowest = 10, highest = 0;
    for (int frame = 0; frame < 400; ++frame) {
        Step();
        // The first hundred frames are left out, so that the arrow's approach to its rhythm does
        // not widen the measured range.
        if (frame > 100) lowest = std::min(lowest, arrow->YOffset()), highest = std::max(highest, arrow->YOffset());
    }
    EXPECT_NEAR(lowest, 2.5f, 0.02f);
    EXPECT_NEAR(highest, 3, 0.02f);
    // Placed relative to the arrow itself, so the distance is exactly 30 metres whatever height
    // the bobbing has reached.
    playerObject->GetTransform().SetPosition(arrow->GetTransform().Position() - Vector3(30, 0, 0));
    Step();
    const Vector3 body = arrow->Body()->GetTransform().LocalScale();
    // At 30 metres the body has doubled in width but not in length, while the head has doubled in
    // length.
    EXPECT_NEAR(body.x, 2, 0.05f);
    EXPECT_NEAR(body.z, 1, 0.05f);
    EXPECT_NEAR(arrow->Head()->GetTransform().LocalScale().z, 2, 0.05f);

    control->SetIsTalking(true);
    Step();
    EXPECT_FALSE(arrow->IsShown());
    control->SetIsTalking(false);
    Step();
    EXPECT_TRUE(arrow->IsShown()) << "back once the talk is over";
    control->SetIsTalking(true);
    Step();
    // Hide during a talk also cancels the return of the arrow, which would otherwise come back
    // when the talk ends.
    arrows->Hide();
    control->SetIsTalking(false);
    Step();
    EXPECT_FALSE(arrow->IsShown()) << "hidden during the talk, it stays hidden";
}

TEST_F(ArrowTest, AnItemIsClickableAndMarkedOnlyWhileAnObjectiveNamesIt) {
    // An item made with own set brings its own collider and trigger and is visible from the start.
    // Without it the item has neither and hides on awake, so the two show what the mission adds
    // and what it finds.
    const auto makeItem = [](const char* name, Vector3 at, bool own) {
        const auto object = SceneObject::Create(name);
        object->GetTransform().SetPosition(at);
        if (own) {
            object->AddComponent<BoxCollider>();
            object->AddComponent<Trigger>([](Trigger& t) { t.SetKey("Shelf"); });
        }
        return object->AddComponent<MissionItem>([&](MissionItem& item) {
            item.itemName = "Shelf";
            item.showArrow = true;
            item.hideOnAwake = !own;
        });
    };
    const Ref<MissionItem> bare = makeItem("Bare", {2, 0, 3}, false);
    const Ref<MissionItem> equipped = makeItem("Equipped", {-2, 0, 3}, true);
    Step();
    EXPECT_FALSE(bare->Object().ActiveSelf()) << "hidden until an objective wants it";
    // The hidden item counts too: both are registered under the name, whether active or not.
    ASSERT_EQ(MissionManager::Instance().GetMissionItems("Shelf").size(), 2);
    EXPECT_TRUE(MissionManager::Instance().GetMissionItems("Crate").empty());

    const auto mission = MissionManager::Instance().SpawnMission("Nothing");
    EXPECT_EQ(mission, nullptr);
    EXPECT_EQ(log.Take("Could not load mission: Nothing"), 1);
    // The mission has one objective, which asks for two interactions with items named Shelf.
    MissionManager::Instance().Compile("Stock\n\tmust interactwith 2 Shelf \"stock_the_shelf\"\n");
    const auto running = MissionManager::Instance().SpawnMission("Stock");
    Step(3);
    EXPECT_TRUE(bare->Object().ActiveSelf());
    EXPECT_TRUE(bare->GetComponent<BoxCollider>()) << "a collider to be clicked";
    ASSERT_TRUE(bare->GetComponent<Trigger>());
    EXPECT_TRUE(bare->GetComponent<Trigger>()->Listen()) << "and it listens from the start";
    EXPECT_EQ(map->GetIcons().size(), 1) << "one icon for the objective, however many items";
    // The sum is (-2, -1, 3): the place of the item Equipped, one metre lower.
    EXPECT_EQ(arrows->MainArrow()->Point(), Vector3(-2, -1, 0) + Vector3(0, 0, 3));

    // One interaction with each item makes up the two that the objective asks for.
    bare->GetComponent<Trigger>()->ManualTrigger();
    equipped->GetComponent<Trigger>()->ManualTrigger();
    Step(2);
    const auto& objective = running->Phases()[0]->Objectives()[0];
    EXPECT_EQ(objective->Status(), MissionObjective::ObjectiveStatus::Success);
    // Trigger and collider are removed from the item that got them from the objective. The other
    // had its own beforehand and must keep them.
    EXPECT_FALSE(bare->GetComponent<Trigger>()) << "what was added goes";
    EXPECT_FALSE(bare->GetComponent<BoxCollider>());
    EXPECT_TRUE(equipped->GetComponent<Trigger>()) << "what the item had stays";
    EXPECT_TRUE(equipped->GetComponent<BoxCollider>());
    EXPECT_TRUE(map->GetIcons().empty());
    EXPECT_FALSE(arrows->MainArrow()->IsShown());
}

TEST_F(ArrowTest, TalkingCountsTheNamedCharactersAndTheGiverOnly) {
    const auto make = [](const char* archetype) {
        const Ref<Character> character =
            SceneObject::Create(archetype)->AddComponent<Character>([&](Character& c) { c.SetArchetype(archetype); });
        character->Object().AddComponent<CharacterInDialog>();
        return character;
    };
    const Ref<Character> foreman = make("Foreman");
    const Ref<Character> clerk = make("Clerk");
    Step();
    // The end of a dialog is what counts as having talked; no start is published and no dialog is
    // given.
    const auto talk = [](const Ref<Character>& who) {
        EventBus::Publish(DialogEvent::End(nullptr, CharacterInDialog::Of(who), {}));
    };
    // The empty line separates two phases. The first names the foreman, the second leaves the
    // person to the mission's giver.
    MissionManager::Instance().Compile(
        "Report\n\tmust talkto $Foreman about x\n\n\tmust talkto [MissionGiver] \"report_back\"\n");
    const auto mission = MissionManager::Instance().SpawnMission("Report");
    Step();
    EXPECT_TRUE(foreman->HasTag("in_mission"));
    EXPECT_TRUE(foreman->HasTag("WantToTalk"));
    // No giver is named when the mission is spawned; the foreman becomes it as the character the
    // first objective names.
    EXPECT_EQ(mission->MissionGiver(), foreman);
    talk(clerk);
    EXPECT_EQ(mission->Phases()[0]->Objectives()[0]->Status(), MissionObjective::ObjectiveStatus::InProgress);
    talk(foreman);
    // The tags follow the objective: success replaces in_mission with after_mission.
    EXPECT_TRUE(foreman->HasTag("after_mission"));
    EXPECT_FALSE(foreman->HasTag("in_mission"));
    // The next phase does not begin at once, so some time has to pass before its index is checked.
    StepSeconds(1.5);
    ASSERT_EQ(mission->GetCurrentPhaseIndex(), 1);
    talk(clerk);
    EXPECT_EQ(mission->Phases()[1]->Objectives()[0]->Status(), MissionObjective::ObjectiveStatus::InProgress)
        << "the giver stands for the foreman, not for anyone";
    talk(foreman);
    EXPECT_EQ(mission->Phases()[1]->Objectives()[0]->Status(), MissionObjective::ObjectiveStatus::Success);
    log.Take("EnableDialog");
}

}  // namespace
}  // namespace Praxim
