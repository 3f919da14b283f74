#include <fmt/format.h>

#include "engine/physics2d/Colliders2D.h"
#include "engine/physics2d/PhysicsSpace2D.h"
#include "engine/physics2d/RigidBody2D.h"
#include "tests/support/EngineTest.h"

namespace Praxim {
namespace {

struct Bumper : Component, ICollisionObserver {
    void OnCollision(const Collision2D& collision) override {
        collisions.push_back(collision);
        if (fragile) Object().DestroyImmediate();
    }
    std::vector<Collision2D> collisions;
    bool fragile = false;
};

struct Physics : EngineTest {
    void SetUp() override {
        EngineTest::SetUp();
        area = Markup::Create(R"(<Object rect="center 1000 800"><PhysicsSpace2D gravity="0" walls="true"/></Object>)");
    }

    Ref<RigidBody2D> Add(Vector2 position, Vector2 velocity,
                         std::string_view collider = R"(<CircleCollider2D bounciness="1" friction="0"/>)") {
        const auto object = Markup::Create(
            fmt::format(
                R"(<Object tag="Bubble" rect="center 100 100 {} {}"><RigidBody2D velocity="{} {}"/>{}</Object>)",
                position.x, position.y, velocity.x, velocity.y, collider),
            area);
        object->AddComponent<Bumper>();
        return object->GetComponent<RigidBody2D>();
    }

    static Vector2 Where(const Ref<RigidBody2D>& body) { return body->GetRectTransform().AnchoredPosition(); }
    static const std::vector<Collision2D>& Hits(const Ref<RigidBody2D>& body) {
        return body->GetComponent<Bumper>()->collisions;
    }

    Ref<SceneObject> area;
};

TEST_F(Physics, BodiesKeepBouncingInsideTheRectangleWhileItsPanelSlidesAndFlips) {
    std::vector<Ref<RigidBody2D>> bubbles;
    for (int i = 0; i < 8; ++i) bubbles.push_back(Add({i * 20, 0}, {600 - i * 170, 200 + i * 50}));
    for (int frame = 0; frame < 600; ++frame) {
        area->GetTransform().SetLocalPosition({frame * 10, 0, 0});
        area->GetTransform().SetLocalEulerAngles({0, frame, 0});
        Step();
        for (const auto& bubble : bubbles) {
            ASSERT_TRUE(Rect(-460, -360, 920, 720).Contains(Where(bubble))) << frame;
        }
    }
    float speeds = 0;
    for (const auto& bubble : bubbles) {
        EXPECT_GT(Hits(bubble).size(), 3u);
        speeds += glm::length(bubble->Velocity);
    }
    EXPECT_GT(speeds, 8 * 200);
}

// A bubble that wobbles is turned by hand every frame; that must not put its body back where the object's rounded
// place says, or its path would hang on how many frames there were.
TEST_F(Physics, ATurnByHandLeavesTheBodyWhereItsOwnMotionTookIt) {
    const auto path = [&](bool turned) {
        const auto body = Add({-300.3f, 10.7f}, {170.3f, 123.1f}, R"(<CircleCollider2D bounciness="1" friction="0"/>)");
        body->FreezeRotation = true;
        std::vector<Vector2> places;
        for (int frame = 0; frame < 240; ++frame) {
            if (turned) body->GetTransform().SetLocalEulerAngles({0, 0, static_cast<float>(frame % 7)});
            Step();
            places.push_back(Where(body));
        }
        body->Object().DestroyImmediate();
        return places;
    };
    const std::vector<Vector2> still = path(false);
    EXPECT_EQ(path(true), still);
}

TEST_F(Physics, BothSidesHearOfAContactOnceWithTheNormalPointingAtThem) {
    const auto left = Add({-100, 0}, {200, 0}), right = Add({100, 0}, {});
    Step(45);
    ASSERT_EQ(Hits(left).size(), 1u);
    ASSERT_EQ(Hits(right).size(), 1u);
    EXPECT_EQ(Hits(left)[0].Other->Object().Tag(), "Bubble");
    EXPECT_NEAR(Hits(left)[0].Normal.x, -1, 1e-4);
    EXPECT_NEAR(Hits(right)[0].Normal.x, 1, 1e-4);
    EXPECT_NEAR(right->Velocity.x, 200, 1);
}

TEST_F(Physics, EveryShapeComesToRestOnTheFloorAndFollowsItsSize) {
    area->GetComponent<PhysicsSpace2D>()->Gravity = {0, -2000};
    const auto circle = Add({-300, 0}, {}, "<CircleCollider2D/>"), box = Add({0, 0}, {}, "<BoxCollider2D/>"),
               capsule = Add({300, 0}, {}, R"(<CapsuleCollider2D size="200 60"/>)");
    StepSeconds(3);
    EXPECT_NEAR(Where(circle).y, -350, 3);
    EXPECT_NEAR(Where(box).y, -350, 3);
    EXPECT_NEAR(Where(capsule).y, -370, 3);
    const uint64_t revision = area->Revision();
    Step(10);
    EXPECT_EQ(area->Revision(), revision);

    circle->GetComponent<CircleCollider2D>()->SetRadius(80);
    box->GetTransform().SetLocalScale(Vector3(1.5f));
    StepSeconds(2);
    EXPECT_NEAR(Where(circle).y, -320, 3);
    EXPECT_NEAR(Where(box).y, -325, 3);
    EXPECT_EQ(Hits(circle).size(), 1u);
    area->GetRectTransform().SetSizeDelta({1000, 1000});
    StepSeconds(2);
    EXPECT_NEAR(Where(capsule).y, -470, 3);
}

TEST_F(Physics, AHeldBodyPushesOthersAndAnUnsimulatedOneIsNotThere) {
    const auto held = Add({-300, 0}, {}), other = Add({0, 0}, {});
    held->BodyType = BodyType2D::Kinematic;
    Step();
    held->GetRectTransform().SetAnchoredPosition({-50, 0});
    Step(30);
    EXPECT_NEAR(Where(held).x, -50, 0.01f);
    EXPECT_GT(Where(other).x, 45);

    held->Simulated = false;
    other->AddForce({-15000, 0});
    Step(60);
    EXPECT_NEAR(Where(other).x, -250, 5);
}

TEST_F(Physics, SurvivesDestructionInAContactAndNumbersThatAreNone) {
    const auto a = Add({-100, 0}, {300, 0}), b = Add({100, 0}, {}), wild = Add({0, 300}, {});
    a->GetComponent<Bumper>()->fragile = b->GetComponent<Bumper>()->fragile = true;
    Step(30);
    EXPECT_FALSE(a || b);
    wild->Velocity = {NAN, INFINITY};
    wild->Mass = 0;
    wild->GetTransform().SetLocalScale(Vector3(0));
    Step(30);
    EXPECT_TRUE(std::isfinite(Where(wild).y));
    wild->GetComponent<CircleCollider2D>()->DestroyImmediate();
    Step();
    area->Destroy();
    Step(2);
}

TEST_F(Physics, ABodyWithoutASpaceFallsOntoAFixedColliderBesideIt) {
    area = Markup::Create(R"(<Object><Object rect="center 500 20 0 -300"><BoxCollider2D/></Object></Object>)");
    const auto body = Add({}, {}, "<CircleCollider2D/>");
    StepSeconds(2);
    EXPECT_NEAR(Where(body).y, -240, 3);
}

}  // namespace
}  // namespace Praxim
