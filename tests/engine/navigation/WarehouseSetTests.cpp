/*
 * Opens the warehouse scene as it is committed and checks it against its own model file, with rays
 * and with walking agents. The fixture loads the scene and steps once, so each test begins with
 * the mesh ready and can look pieces up by name under the Warehouse object. One test reads the
 * model's JSON and compares every marked node with the object made from it, and another casts rays
 * as taps. The others check that the shipped bake belongs to the set, that a changed set is baked
 * anew, and that agents reach the named places and pass each other.
 */
#include <nlohmann/json.hpp>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationArea.h"
#include "engine/physics3d/Colliders.h"
#include "engine/physics3d/Physics.h"
#include "engine/scene/Transform.h"
#include "engine/world/Light.h"
#include "engine/world/Renderers.h"
#include "tests/support/EngineTest.h"

namespace Praxim {
namespace {

namespace fs = std::filesystem;

/// The committed set as its scene file opens it: what its file marks, and walking in it.
class WarehouseSet : public EngineTest {
protected:
    // The base has to be set up before a scene can be loaded. The step after loading gives the
    // mesh its first chance to be read or baked.
    void SetUp() override {
        EngineTest::SetUp();
        Scenes::Load("set/Warehouse");
        Step();
    }

    /// The description of the set's file, as its nodes were written.
    static nlohmann::json Description() {
        // A binary glTF file starts with a header of 12 bytes, followed by the JSON chunk: 4 bytes
        // of length, 4 of type, then the text from byte 20 on. A length of 1000 means bytes 20 to
        // 1019.
        const std::string bytes =
            Files::Read(Files::InstallFolder() / "resources" / "Models" / "Set" / "Warehouse.glb");
        uint32_t length;
        std::memcpy(&length, bytes.data() + 12, 4);
        return nlohmann::json::parse(bytes.substr(20, length));
    }

    // Takes a path as well as a plain name, such as NavigationNodes/MainWay_West.
    static Ref<SceneObject> Place(std::string_view name) { return Scenes::Find("Warehouse")->Find(name); }

    Ref<NavMeshAgent> AddWalker(std::string_view from) {
        const auto object = SceneObject::Create("Walker");
        object->GetTransform().SetPosition(Place(from)->GetTransform().Position());
        return object->AddComponent<NavMeshAgent>();
    }
};

TEST_F(WarehouseSet, EveryPieceIsWhatItsExtrasSay) {
    const nlohmann::json nodes = Description()["nodes"];
    int colliders = 0, areas = 0;
    for (const nlohmann::json& node : nodes) {
        // Nodes without extras claim nothing that could be checked, and lights are left to the
        // sun's check at the end.
        if (!node.contains("extras") || node["extras"].contains("light")) continue;
        const nlohmann::json& extras = node["extras"];
        const std::string name = node["name"];
        SCOPED_TRACE(name);
        const Ref<SceneObject> piece = Place(name);
        ASSERT_TRUE(piece);

        // A missing key counts as an empty text, so both lines then demand that the piece has
        // neither collider. With "box" the first expects one and the second expects none.
        const std::string collider = extras.value("collider", "");
        EXPECT_EQ(bool(piece->GetComponent<BoxCollider>()), collider == "box");
        EXPECT_EQ(bool(piece->GetComponent<MeshCollider>()), collider == "mesh");
        if (const Ref<Collider> solid = piece->GetComponent<Collider>()) {
            ++colliders;
            EXPECT_EQ(solid->IsTrigger(), extras.value("trigger", false));
        }
        // A size in the extras implies a box collider, whose size is read here directly.
        if (extras.contains("size")) {
            EXPECT_EQ(piece->GetComponent<BoxCollider>()->Size(),
                      Vector3(extras["size"][0], extras["size"][1], extras["size"][2]));
        }
        const Ref<NavigationArea> area = piece->GetComponent<NavigationArea>();
        EXPECT_EQ(bool(area), extras.contains("navigation"));
        if (area) {
            ++areas;
            EXPECT_EQ(area->Kind(),
                      extras["navigation"] == "Walkable" ? NavigationAreaKind::Walkable : NavigationAreaKind::Obstacle);
        }
        // The defaults are part of what is checked: a piece that says nothing has no tag, lies on
        // layer 0 and is active.
        EXPECT_EQ(piece->Tag(), extras.value("tag", ""));
        EXPECT_EQ(piece->Layer(), extras.value("layer", 0));
        EXPECT_EQ(piece->ActiveSelf(), extras.value("active", true));
        // Asked just of nodes with a mesh. With render set to false the piece must have no
        // renderer, although it has geometry.
        if (node.contains("mesh")) EXPECT_EQ(bool(piece->GetComponent<MeshRenderer>()), extras.value("render", true));
        if (const Ref<MeshRenderer> drawn = piece->GetComponent<MeshRenderer>()) {
            EXPECT_EQ(drawn->CastsShadows(), extras.value("shadows", true));
        }
    }
    // The other direction: as many colliders and areas in the scene as the loop counted means that
    // none exists beyond those the file marks. Inactive objects are included, as the loop counted
    // pieces that start inactive too.
    EXPECT_EQ(Scenes::FindComponents<Collider>(Inactive::Include).size(), size_t(colliders));
    EXPECT_EQ(Scenes::FindComponents<NavigationArea>(Inactive::Include).size(), size_t(areas));
    // Keeps the test from passing on a file that has lost its extras, where the loop would have
    // nothing to compare.
    EXPECT_GE(colliders, 20);
    EXPECT_EQ(Place("SpillPuddle")->ActiveInHierarchy(), false) << "the spill waits for a scene that wants it";

    const Ref<Light> sun = Light::Sun();
    ASSERT_TRUE(sun);
    // Compares the address, so the sun must be this very object and not another of the same name.
    EXPECT_EQ(&sun->Object(), Place("Sun").Get());
    EXPECT_LT(sun->Direction().y, -0.5f) << "it shines down onto the floor";
}

TEST_F(WarehouseSet, ATapOnTheFloorFindsTheFloorThroughTheHallsBounds) {
    // From above the main way: the bounds of the whole hall are a trigger, which a tap passes through.
    const auto floor = Physics::Raycast({{0, 10, 1.9f}, {0, -1, 0}});
    ASSERT_TRUE(floor);
    EXPECT_EQ(floor->Collider->Object().Name(), "Floor");
    EXPECT_EQ(floor->Collider->Object().Tag(), "Floor");
    EXPECT_NEAR(floor->Point.y, 0, 0.01f);
    const auto rack = Physics::Raycast({{0, 10, -0.8f}, {0, -1, 0}});
    ASSERT_TRUE(rack);
    EXPECT_EQ(rack->Collider->Object().Name(), "Rack_1");
    // Through the open break-room door nothing stands, however the leaf stands open.
    const Vector3 door = Place("BreakRoomDoor")->GetTransform().Position();
    // The line runs 1 m above the floor, from the door's position to 2 m beyond it towards
    // negative z.
    EXPECT_FALSE(Physics::Linecast(door + Vector3(0, 1, 0), door + Vector3(0, 1, -2)));
    // From the hall at eye height towards the desk, the office's glass stands between: a tap reaches nothing behind.
    const Vector3 eye(-5, 1.6f, 6.8f), desk(-9.6f, 0.86f, 6.8f);
    const auto glass = Physics::Raycast({eye, glm::normalize(desk - eye)});
    ASSERT_TRUE(glass);
    EXPECT_EQ(glass->Collider->Object().Name(), "OfficeGlass");
    // Below the glass each partition is a solid panel down to its bottom rail, which stops a tap as the glass does.
    for (const auto& [from, to] : {std::pair(Vector3(-5, 0.5f, 6.8f), Vector3(-9.6f, 0.5f, 6.8f)),
                                   std::pair(Vector3(-9.5f, 0.3f, 2), Vector3(-9.5f, 0.3f, 6))}) {
        const auto panel = Physics::Raycast({from, glm::normalize(to - from)});
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->Collider->Object().Name(), "OfficeWalls");
        // The ray is given no length, so the hit must also be shown to lie before the end point
        // and not somewhere behind it.
        EXPECT_LT(glm::distance(panel->Point, from), glm::distance(to, from));
    }
    // The forklift's box ends at its fork carriage, and each stack of pallets at the dock has a box of its own: over
    // the tines a tap meets them low down, beside them a stack, and never the top of the mast.
    const auto tines = Physics::Raycast({{8.6f, 10, 6.2f}, {0, -1, 0}});
    ASSERT_TRUE(tines);
    EXPECT_EQ(tines->Collider->Object().Name(), "ForkliftTines");
    // Straight down from 10 m, a hit below 0.15 m is the tines themselves. A box round the whole
    // forklift would be met far higher up.
    EXPECT_LT(tines->Point.y, 0.15f);
    const auto pallets = Physics::Raycast({{8.3f, 10, 6.7f}, {0, -1, 0}});
    ASSERT_TRUE(pallets);
    EXPECT_EQ(pallets->Collider->Object().Name(), "DockPallets_2");
    const auto body = Physics::Raycast({{7, 10, 6.2f}, {0, -1, 0}});
    ASSERT_TRUE(body);
    EXPECT_EQ(body->Collider->Object().Name(), "Forklift");
}

TEST_F(WarehouseSet, OpensOnTheBakeThatShipsWithItAndWalksFromTheDockIntoTheBreakRoomRoundTheRacks) {
    ASSERT_TRUE(NavMesh::Current().HasMesh());
    const uint64_t baked = NavMesh::Current().ContentHash();
    EXPECT_TRUE(NavMesh::FindShippedBake(baked))
        << "no bake ships for the set as it is: the build's target shipped-navigation bakes it";
    // The hash has a shipped file and no navigation folder was made in the data folder; together
    // they show that the mesh was read and not baked.
    EXPECT_FALSE(fs::exists(dataFolder.Path() / "navigation")) << "nothing was baked";

    const auto walker = AddWalker("Dock");
    const Vector3 target = Place("BreakRoom")->GetTransform().Position();
    Step();
    ASSERT_TRUE(walker->IsOnNavMesh());
    ASSERT_TRUE(walker->SetDestination(target));
    Step(2);
    EXPECT_EQ(walker->PathStatus(), NavMeshPathStatus::Complete);
    EXPECT_GE(walker->PathCorners().size(), 4u) << "round the racks and through the door";
    // HasPath belongs to the condition because the remaining distance is 0 without a path. On a
    // timeout the message gives the position, the distance left and the status.
    ASSERT_TRUE(StepUntil([&] { return walker->HasPath() && walker->RemainingDistance() < 0.05f; }, 30))
        << walker->GetTransform().Position().x << " " << walker->GetTransform().Position().z << " "
        << walker->RemainingDistance() << " " << int(walker->PathStatus());
    const Vector3 at = walker->GetTransform().Position();
    EXPECT_LT(glm::distance(Vector2(at.x, at.z), Vector2(target.x, target.z)), 0.1f);
    EXPECT_LT(at.z, -4) << "inside the break room";
    EXPECT_NEAR(at.y, 0.012f, 0.02f) << "its feet on the break room's floor";

    // A start on the same data uses the shipped bake again.
    Restart();
    Scenes::Load("set/Warehouse");
    Step();
    // An equal hash after a restart means that loading the scene gives the same content each time,
    // on which finding a bake by its hash depends.
    EXPECT_EQ(NavMesh::Current().ContentHash(), baked);
}

TEST_F(WarehouseSet, ASetThatChangedIsBakedAnewInsteadOfReadFromTheShippedBake) {
    const uint64_t shipped = NavMesh::Current().ContentHash();
    // The rack of the first aisle, a metre along the hall: the shipped bake would walk through it.
    const Ref<SceneObject> rack = Place("Rack_1");
    // The rack must carry an area, as moving a piece that takes no part in the bake would leave
    // the hash as it was.
    ASSERT_TRUE(rack && rack->GetComponent<NavigationArea>());
    rack->GetTransform().SetPosition(rack->GetTransform().Position() + Vector3(1, 0, 0));
    NavMesh::Current().MarkChanged();
    // Bake is not called here: the step notices the mark and bakes by itself.
    Step();

    const uint64_t changed = NavMesh::Current().ContentHash();
    ASSERT_TRUE(NavMesh::Current().HasMesh());
    EXPECT_NE(changed, shipped);
    EXPECT_FALSE(NavMesh::FindShippedBake(changed));
    EXPECT_TRUE(fs::exists(dataFolder.Path() / "navigation" / NavMesh::BakeFileName(changed))) << "baked and kept";
}

TEST_F(WarehouseSet, EveryPlaceAndWaypointCanBeWalkedToFromTheDock) {
    // One walker serves for all places. It gets two steps for each, so it is still near the dock
    // when the next path is planned, and the paths are checked without being walked to their ends.
    const auto walker = AddWalker("Dock");
    Step();
    // The forklift's parking place is the forklift's: it stands there.
    for (const char* place : {"BreakRoomDoor", "BreakRoom", "Office", "Spill", "Entrance", "Aisle_1", "Aisle_2",
                              "Aisle_3", "Aisle_1_End", "Aisle_2_End", "Aisle_3_End", "MainWay_West", "MainWay_East",
                              "Dock_Approach", "Office_Door", "BreakRoom_Door"}) {
        SCOPED_TRACE(place);
        // Found by the bare name in the whole scene, since the list mixes places with waypoints
        // that lie under NavigationNodes. BreakRoomDoor and BreakRoom_Door are two different
        // objects.
        const Vector3 to = Scenes::Find(place)->GetTransform().Position();
        ASSERT_TRUE(walker->SetDestination(to));
        Step(2);
        EXPECT_EQ(walker->PathStatus(), NavMeshPathStatus::Complete);
        // The last corner is where the walker would stand. It has to be within 5 cm of the place,
        // so a place too close to a wall or a rack shows up here.
        const Vector3 end = walker->PathCorners().back();
        EXPECT_LT(glm::distance(Vector2(end.x, end.z), Vector2(to.x, to.z)), 0.05f) << "room to stand at the place";
    }
}

TEST_F(WarehouseSet, WalkersComingTowardsEachOtherPassSideBySide) {
    // Named after the direction they walk in: east starts at the west end of the main way and west
    // at the east end.
    const auto east = AddWalker("NavigationNodes/MainWay_West"), west = AddWalker("NavigationNodes/MainWay_East");
    for (const auto& walker : {east, west}) walker->SetSpeed(1.4f);
    Step();
    ASSERT_TRUE(east->SetDestination(Place("NavigationNodes/MainWay_East")->GetTransform().Position()));
    ASSERT_TRUE(west->SetDestination(Place("NavigationNodes/MainWay_West")->GetTransform().Position()));
    float closest = 100;
    ASSERT_TRUE(StepUntil(
        [&] {
            const Vector3 a = east->GetTransform().Position(), b = west->GetTransform().Position();
            // Taken at every check of the condition, so it holds the moment of passing and not
            // just the distance between the two ends.
            closest = std::min(closest, glm::distance(Vector2(a.x, a.z), Vector2(b.x, b.z)));
            return east->RemainingDistance() < 0.05f && west->RemainingDistance() < 0.05f;
        },
        30));
    // Two radii make 0.6 m, and 0.05 m is allowed for the give of avoidance.
    EXPECT_GT(closest, 0.55f) << "two agents of 0.3 m keep apart";
}

}  // namespace
}  // namespace Praxim
