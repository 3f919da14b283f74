#include <fmt/format.h>

#include "engine/physics3d/CharacterController.h"
#include "engine/physics3d/Colliders.h"
#include "engine/physics3d/Contacts.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/PhysicsRaycaster.h"
#include "tests/support/EngineTest.h"

namespace Praxim {
namespace {

using ::testing::ElementsAre;

/// Writes down what its object's colliders hear, enabled or not.
struct Witness : Component, ITriggerHandler, ICollisionHandler {
    void OnTriggerEnter(Collider& other) override { heard.push_back("enter " + other.Object().Name()); }
    void OnTriggerExit(Collider& other) override { heard.push_back("exit " + other.Object().Name()); }
    void OnCollisionEnter(const Collision& collision) override {
        heard.push_back("touch " + collision.OtherObject->Name());
        normal = collision.Normal;
    }
    void OnCollisionExit(const Collision& collision) override {
        heard.push_back("part " + collision.OtherObject->Name());
    }

    std::vector<std::string> heard;
    Vector3 normal{};
};

class PhysicsTest : public EngineTest {
protected:
    template <class T>
    Ref<T> Place(std::string name, Vector3 position, int layer = 0) {
        const auto object = SceneObject::Create(std::move(name));
        object->GetTransform().SetPosition(position);
        object->SetLayer(layer);
        return object->AddComponent<T>();
    }

    Ref<BoxCollider> Box(std::string name, Vector3 position, Vector3 size, int layer = 0) {
        const auto box = Place<BoxCollider>(std::move(name), position, layer);
        box->SetSize(size);
        return box;
    }

    static std::vector<std::string> Heard(const Component& component) {
        return component.Object().GetComponent<Witness>()->heard;
    }

    static Ray Forward(Vector3 origin) { return {origin, {0, 0, 1}}; }
};

TEST_F(PhysicsTest, AMovingColliderEntersAndLeavesATriggerOnceEach) {
    const auto door = Box("door", {0, 0, 0}, {2, 2, 2});
    door->SetTrigger(true);
    const auto witness = door->Object().AddComponent<Witness>();
    // The trigger's own handlers are told even while disabled, so that they keep count.
    witness->SetEnabled(false);
    const auto walker = Place<SphereCollider>("walker", {-5, 0, 0});
    walker->Object().AddComponent<Witness>();

    for (int frame = 0; frame < 120; ++frame) {
        walker->GetTransform().SetPosition({-5 + frame * 0.1f, 0, 0});
        Step();
    }
    EXPECT_THAT(witness->heard, ElementsAre("enter walker", "exit walker"));
    EXPECT_THAT(Heard(*walker), ElementsAre("enter door", "exit door"));
}

TEST_F(PhysicsTest, AColliderDisabledOrDestroyedInsideATriggerLeavesIt) {
    const auto zone = Box("zone", {0, 0, 0}, {4, 4, 4});
    zone->SetTrigger(true);
    const auto witness = zone->Object().AddComponent<Witness>();
    const auto visitor = Place<BoxCollider>("visitor", {10, 0, 0});
    Step();
    visitor->GetTransform().SetPosition({0, 0, 0});
    StepSeconds(0.1);

    visitor->SetEnabled(false);
    EXPECT_THAT(witness->heard, ElementsAre("enter visitor", "exit visitor"));
    visitor->SetEnabled(true);
    StepSeconds(0.1);
    visitor->Object().SetActive(false);
    visitor->Object().SetActive(true);
    StepSeconds(0.1);
    visitor->Object().DestroyImmediate();
    StepSeconds(0.1);
    EXPECT_THAT(witness->heard, ElementsAre("enter visitor", "exit visitor", "enter visitor", "exit visitor",
                                            "enter visitor", "exit visitor"));
}

TEST_F(PhysicsTest, StaticCollidersNeverMeetAndATimeScaleOfZeroStopsContacts) {
    const auto floor = Box("floor", {0, 0, 0}, {10, 1, 10});
    floor->Object().AddComponent<Witness>();
    const auto crate = Box("crate", {0, 0.5f, 0}, {1, 1, 1});
    StepSeconds(0.1);
    EXPECT_THAT(Heard(*floor), ElementsAre());

    Time::SetScale(0);
    crate->GetTransform().SetPosition({0, 0.9f, 0});
    StepSeconds(0.1);
    EXPECT_THAT(Heard(*floor), ElementsAre());

    Time::SetScale(1);
    StepSeconds(0.1);
    ASSERT_THAT(Heard(*floor), ElementsAre("touch crate"));
    EXPECT_NEAR(floor->Object().GetComponent<Witness>()->normal.y, -1, 1e-3);
    crate->GetTransform().SetPosition({0, 3, 0});
    StepSeconds(0.1);
    EXPECT_THAT(Heard(*floor), ElementsAre("touch crate", "part crate"));
}

TEST_F(PhysicsTest, RaysSeeLayersTriggersAndDistancesAsAsked) {
    Box("near", {0, 0, 5}, {1, 1, 1}, 3);
    Box("ignored", {0, 0, 3}, {1, 1, 1}, Physics::IgnoreRaycastLayer);
    const auto volume = Box("volume", {0, 0, 2}, {1, 1, 1});
    volume->SetTrigger(true);
    Box("far", {0, 0, 10}, {1, 1, 1});

    const auto first = [](Ray ray, float distance, uint32_t layers) {
        const auto hit = Physics::Raycast(ray, distance, layers);
        return hit ? hit->Object->Name() : std::string("none");
    };
    EXPECT_EQ(first(Forward({}), Physics::Infinity, Physics::DefaultRaycastLayers), "near");
    EXPECT_EQ(first(Forward({}), Physics::Infinity, Physics::AllLayers), "ignored");
    EXPECT_EQ(first(Forward({}), Physics::Infinity, ~(1u << 3) & Physics::DefaultRaycastLayers), "far");
    EXPECT_EQ(first(Forward({}), 4.4f, Physics::DefaultRaycastLayers), "none");
    EXPECT_EQ(first(Forward({}), 4.6f, Physics::DefaultRaycastLayers), "near");
    EXPECT_EQ(first({{}, {0, 0, 0}}, 100, Physics::AllLayers), "none");
    EXPECT_EQ(first(Forward({}), 0, Physics::AllLayers), "none");
    EXPECT_FALSE(Physics::Linecast({0, 0, 10}, {0, 0, 10}));

    const auto hit = Physics::Raycast({{0, 0, 0}, {0, 0, 2}});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->Distance, 4.5f, 1e-3);
    EXPECT_NEAR(hit->Point.z, 4.5f, 1e-3);
    EXPECT_NEAR(hit->Normal.z, -1, 1e-3);
    EXPECT_EQ(hit->Collider->Object().Name(), "near");

    Physics::SetQueriesHitTriggers(true);
    EXPECT_EQ(first(Forward({}), Physics::Infinity, Physics::DefaultRaycastLayers), "volume");
    std::vector<std::string> all;
    for (const RaycastHit& each : Physics::RaycastAll(Forward({}), Physics::Infinity, Physics::AllLayers)) {
        all.push_back(each.Object->Name());
    }
    EXPECT_THAT(all, ElementsAre("volume", "ignored", "near", "far"));
}

TEST_F(PhysicsTest, QuestionsSeeCollidersWhereTheyAreNowAndAsTheyAreNow) {
    const auto box = Box("box", {0, 0, 5}, {1, 1, 1});
    box->GetTransform().SetPosition({3, 0, 5});
    EXPECT_FALSE(Physics::Raycast(Forward({})));
    EXPECT_TRUE(Physics::Raycast(Forward({3, 0, 0})));
    box->SetSize({8, 1, 1});
    EXPECT_TRUE(Physics::Raycast(Forward({})));
    EXPECT_NEAR(box->Bounds().Size().x, 8, 0.01f);
    box->Object().SetLayer(Physics::IgnoreRaycastLayer);
    EXPECT_FALSE(Physics::Raycast(Forward({})));
    box->Object().SetLayer(0);
    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Forward({})));
    EXPECT_EQ(box->Bounds(), Bounds());

    // Under a parent that moves.
    const auto carrier = SceneObject::Create("carrier");
    const auto load = Box("load", {0, 0, 5}, {1, 1, 1});
    load->Object().SetParent(carrier);
    EXPECT_TRUE(Physics::Raycast(Forward({})));
    carrier->GetTransform().SetPosition({0, 10, 0});
    EXPECT_FALSE(Physics::Raycast(Forward({})));
    EXPECT_EQ(Physics::Raycast(Forward({0, 10, 0}))->Object->Name(), "load");
}

TEST_F(PhysicsTest, ScenesDescribeColliders) {
    const auto object = Markup::Create(R"(<Object layer="4">
        <BoxCollider center="0 0 5" size="2 2 2" isTrigger="true"/>
        <CapsuleCollider radius="0.25" height="3" direction="2"/>
        <CharacterController stepOffset="0.4"/>
        <PhysicsRaycaster eventMask="16" maxDistance="50"/></Object>)");
    EXPECT_TRUE(object->GetComponent<BoxCollider>()->IsTrigger());
    EXPECT_NEAR(object->GetComponent<BoxCollider>()->Bounds().Min().z, 4, 1e-3);
    EXPECT_EQ(object->GetComponent<CapsuleCollider>()->Direction(), 2);
    EXPECT_FLOAT_EQ(object->GetComponent<CharacterController>()->StepOffset, 0.4f);
    EXPECT_EQ(object->GetComponent<PhysicsRaycaster>()->EventMask, 16u);
    EXPECT_TRUE(Physics::Raycast(Forward({0, 0, -10}), 100, 1u << 4));
    EXPECT_THROW(object->GetComponent<CapsuleCollider>()->SetDirection(3), ArgumentOutOfRangeException);
}

TEST_F(PhysicsTest, EveryShapeStopsARayAtItsSurfaceUnderItsObjectsScaleAndRotation) {
    const auto sphere = Place<SphereCollider>("sphere", {0, 0, 10});
    sphere->GetTransform().SetLocalScale({2, 2, 2});
    EXPECT_NEAR(Physics::Raycast(Forward({}))->Distance, 9, 1e-3);
    sphere->SetEnabled(false);

    const auto capsule = Place<CapsuleCollider>("capsule", {0, 0, 10});
    capsule->GetTransform().SetEulerAngles({90, 0, 0});  // lying along z
    EXPECT_NEAR(Physics::Raycast(Forward({}))->Distance, 9, 1e-3);
    EXPECT_NEAR(Physics::Raycast(Forward({0, 0.3f, 0}))->Distance, 9.1f, 1e-3);
    EXPECT_FALSE(Physics::Raycast(Forward({0, 0.6f, 0})));
    capsule->SetEnabled(false);

    const auto box = Box("box", {0, 0, 10}, {2, 2, 2});
    box->SetCenter({0, 0, -1});
    EXPECT_NEAR(Physics::Raycast(Forward({}))->Distance, 8, 1e-3);
}

TEST_F(PhysicsTest, AMeshColliderLeavesOutTrianglesWithNoAreaAndKeepsTheRest) {
    auto mesh = std::make_shared<Mesh3D>();
    mesh->SetName("ramp");
    mesh->SetVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, {5, 5, 0}});
    // Two good triangles, one with a corner twice and one whose corners lie on a line.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3, 4, 4, 1, 0, 1, 1});
    const auto ground = Place<MeshCollider>("ground", {0, 0, 5});
    ground->SetSharedMesh(mesh);
    const auto hit = Physics::Raycast(Forward({0.2f, 0.5f, 0}));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->Distance, 5, 1e-3);
    EXPECT_EQ(log.Take("The mesh collider of \"ground\" leaves out 2 of the 4 triangles of mesh \"ramp\""), 1);

    // The rest of the scene goes on, and the same mesh is not reported again.
    const auto walker = Place<SphereCollider>("walker", {0, 0, 3});
    walker->SetTrigger(true);
    walker->Object().AddComponent<Witness>();
    for (int frame = 0; frame < 30; ++frame) {
        walker->GetTransform().SetPosition({0, 0, 3 + frame * 0.2f});
        Step();
    }
    EXPECT_THAT(Heard(*walker), ElementsAre("enter ground", "exit ground"));
    EXPECT_EQ(log.Take("leaves out"), 0);
}

class MoverTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Box("floor", {0, -0.5f, 0}, {40, 1, 40});
        mover = Place<CharacterController>("mover", {0, 0.05f, 0});
    }

    /// Walks at a steady pace with gravity, as a player's controls would.
    void Walk(Vector3 velocity, double seconds) {
        for (int frame = 0; frame < RoundToInt(seconds * 60); ++frame) {
            Step();
            mover->Move((velocity + Vector3(0, -9.81f, 0)) * Time::DeltaTime());
        }
    }

    Vector3 Where() const { return mover->GetTransform().Position(); }
    /// How high it stands over a floor: it keeps its skin's width from everything.
    float Over(float floor) const { return Where().y - floor - mover->SkinWidth; }

    Ref<CharacterController> mover;
};

TEST_F(MoverTest, ItStaysOnTheFloorAndSlidesAlongAWall) {
    Box("wall", {0, 1, 3}, {20, 2, 1});
    Walk({0, 0, 0}, 0.2);
    EXPECT_TRUE(mover->IsGrounded());
    EXPECT_NEAR(Over(0), 0, 0.01f);

    Walk({2, 0, 2}, 3);
    // Stopped by the wall's near face at z 2.5, half a unit away, and carried on along it.
    EXPECT_NEAR(Where().z, 2 - mover->SkinWidth, mover->SkinWidth);
    EXPECT_GT(Where().x, 4.5f);
    EXPECT_TRUE(Has(mover->Flags(), CollisionFlags::Sides));
    EXPECT_TRUE(mover->IsGrounded());
    EXPECT_NEAR(Over(0), 0, 0.01f);
}

TEST_F(MoverTest, ItClimbsAStepUpToItsOffsetAndNoHigher) {
    Box("step", {0, 0.1f, 3}, {4, 0.2f, 4});
    Box("ledge", {10, 0.3f, 3}, {4, 0.6f, 4});
    Walk({0, 0, 2}, 2);
    EXPECT_NEAR(Over(0.2f), 0, 0.01f);
    EXPECT_GT(Where().z, 2.5f);
    EXPECT_TRUE(mover->IsGrounded());

    mover->GetTransform().SetPosition({10, 0.05f, -2});
    Walk({0, 0, 2}, 2);
    EXPECT_NEAR(Over(0), 0, 0.01f);
    EXPECT_NEAR(Where().z, 0.5f - mover->SkinWidth, 0.05f);
}

TEST_F(MoverTest, WalkingIntoATriggerRaisesEnterAndLeavingItExit) {
    const auto door = Box("door", {0, 1, 5}, {2, 2, 1});
    door->SetTrigger(true);
    const auto witness = door->Object().AddComponent<Witness>();
    Walk({0, 0, 2}, 5);
    EXPECT_GT(Where().z, 7);
    EXPECT_THAT(witness->heard, ElementsAre("enter mover", "exit mover"));
}

}  // namespace
}  // namespace Praxim
