/*
 * Builds small floors and obstacles, steps the engine frame by frame and checks what navigation
 * agents do on them. A test places its floor and agents first, then steps so that the mesh is
 * baked and the agents join it, and then gives destinations and watches positions, velocities and
 * path state. The waiting helper and the flat distance are shared through the fixture, which also
 * brings the log and the data folder of its base. The last two tests turn to the bake itself: its
 * content hash, the file kept under that hash, and what happens when that file is cut short or of
 * another version.
 */
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationArea.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Warehouse.h"

namespace Praxim {
namespace {

class Navigation : public EngineTest {
protected:
    // The object is moved before the component is added, so the agent finds itself at its starting
    // point from the beginning.
    Ref<NavMeshAgent> AddAgent(Vector3 position, std::string name = "Walker") {
        const auto object = SceneObject::Create(std::move(name));
        object->GetTransform().SetPosition(position);
        return object->AddComponent<NavMeshAgent>();
    }

    /// Walks until the agent stands, as a caller waiting for it would see it.
    [[nodiscard]] bool Arrive(const NavMeshAgent& agent, double seconds = 20) {
        // The pending check has to be part of the condition: just after a request the agent may
        // still stand still, and the wait would otherwise end before the walk began. An agent with
        // a stopping distance of 2 counts as arrived from 2.05 m on, once it is slower than 0.05
        // m/s.
        return StepUntil(
            [&] {
                return !agent.PathPending() && agent.RemainingDistance() <= agent.StoppingDistance() + 0.05f &&
                       glm::length(agent.Velocity()) < 0.05f;
            },
            seconds);
    }

    // Height is left out, so a small difference between the mesh's surface and the destination's y
    // does not count as distance.
    static float Flat(Vector3 a, Vector3 b) { return glm::distance(Vector2(a.x, a.z), Vector2(b.x, b.z)); }
};

TEST_F(Navigation, WalksRoundAnObstacleFacingWhereItGoes) {
    // The floor is centred on its position: x runs from -10 to 10 and z from -5 to 5. The wall, 7
    // m long and centred on z = -1.5, covers z from -5 to 2, which leaves the 3 m from z = 2 to 5
    // open.
    Warehouse::AddFloor({}, {20, 10});
    // A wall across the floor, open only at the far side.
    Warehouse::AddObstacle({0, 0, -1.5f}, {1, 2, 7});
    // Sent off before the mesh is baked, it heads there once placed.
    const auto agent = AddAgent({-5, 0, 0});
    // Without a mesh yet there is nothing to test the point against, so the request is accepted
    // and stays pending. Once a mesh exists, a point far from it is refused at once, as a later
    // test shows.
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    EXPECT_TRUE(agent->PathPending());
    // The first step puts the agent on the mesh and leaves the request pending; the second one
    // plans the path.
    Step();
    ASSERT_TRUE(agent->IsOnNavMesh());
    EXPECT_TRUE(agent->PathPending());
    Step();
    EXPECT_FALSE(agent->PathPending());
    EXPECT_TRUE(agent->HasPath());
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::Complete);

    const std::vector<Vector3> corners = agent->PathCorners();
    // A straight line would have two corners, the start and the end. Going round the wall needs at
    // least one more.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_LT(Flat(corners.front(), agent->GetTransform().Position()), 0.01f);
    EXPECT_LT(Flat(corners.back(), {5, 0, 0}), 0.01f);
    EXPECT_TRUE(std::ranges::any_of(corners, [](Vector3 corner) { return corner.z > 2; }));
    // The straight way is 10 m. Even bending at the single point x = 0, z = 2 would take 2 *
    // sqrt(25 + 4), about 10.8 m, so 10.5 tells a detour from a path through the wall.
    EXPECT_GT(agent->RemainingDistance(), 10.5f);

    bool crossed = false;
    float largestZ = 0;
    ASSERT_TRUE(StepUntil([&] {
        const Vector3 at = agent->GetTransform().Position();
        // The wall is 0.5 m to either side of x = 0, and 0.25 is a little under the agent's radius
        // of 0.3 m. Being within 0.75 m of the middle while z is below 2 would mean that the body
        // cut into the wall.
        crossed |= std::abs(at.x) < 0.5f + 0.25f && at.z < 2;
        largestZ = std::max(largestZ, at.z);
        // The remaining distance reads 0 for an agent without a path, so HasPath keeps a lost path
        // from passing as an arrival.
        return agent->HasPath() && agent->RemainingDistance() < 0.05f;
    }));
    EXPECT_FALSE(crossed);
    // The wall's end at z = 2 plus the radius of 0.3 m gives 2.3; the check leaves 0.1 m of slack.
    EXPECT_GT(largestZ, 2.2f);
    EXPECT_LT(Flat(agent->GetTransform().Position(), {5, 0, 0}), 0.05f);
    EXPECT_TRUE(Arrive(*agent));
    EXPECT_TRUE(agent->HasPath());

    // Turning while it walks: along +x, its yaw is 90 degrees.
    ASSERT_TRUE(agent->SetDestination({9, 0, 0}));
    StepSeconds(0.8);
    EXPECT_NEAR(agent->GetTransform().EulerAngles().y, 90, 3);
    EXPECT_NEAR(agent->GetTransform().EulerAngles().x, 0, 0.01);
}

TEST_F(Navigation, BakesAgainWhenAnAreaComesOrGoesAndTheAgentsWalkOn) {
    Warehouse::AddFloor({}, {20, 10});
    const auto agent = AddAgent({-6, 0, 0});
    Step();
    // Kept to compare with the hash after the wall has gone: the same content has to give the same
    // hash again.
    const uint64_t open = NavMesh::Current().ContentHash();
    ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
    StepSeconds(0.5);

    const auto wall = Warehouse::AddObstacle({0, 0, -1.5f}, {1, 2, 7});
    Step(2);
    EXPECT_NE(NavMesh::Current().ContentHash(), open);
    EXPECT_TRUE(agent->HasPath());
    const std::vector<Vector3> corners = agent->PathCorners();
    // No destination was set again, so a corner beyond the wall's end at z = 2 shows that the
    // agent planned its path anew on the changed mesh.
    EXPECT_TRUE(std::ranges::any_of(corners, [](Vector3 corner) { return corner.z > 2; }));
    EXPECT_TRUE(Arrive(*agent));
    EXPECT_LT(Flat(agent->GetTransform().Position(), {6, 0, 0}), 0.05f);

    wall->Destroy();
    Step(2);
    EXPECT_EQ(NavMesh::Current().ContentHash(), open);
    EXPECT_TRUE(agent->IsOnNavMesh());
}

TEST_F(Navigation, PathIsPendingUntilTheNavigationStepOfTheNextFrame) {
    // Asks for a path from inside a frame's update and looks again in the update of the frame
    // after it, a moment that a test standing between steps cannot observe.
    struct Caller : Component {
        void OnUpdate() override {
            if (Time::FrameCount() == askAt) agent->SetDestination({3, 0, 0});
            if (Time::FrameCount() == askAt + 1) pendingNextFrame = agent->PathPending();
        }
        Ref<NavMeshAgent> agent;
        int64_t askAt = 0;
        bool pendingNextFrame = false;
    };
    Warehouse::AddFloor({}, {10, 10});
    const auto agent = AddAgent({});
    Step();
    const auto caller = agent->Object().AddComponent<Caller>();
    caller->agent = agent;
    // The coming step is the frame that asks and the one after it the frame that looks. The path
    // is still pending in that second update but settled when the step ends, so the navigation
    // step runs after OnUpdate and takes up requests of the frame before.
    caller->askAt = Time::FrameCount() + 1;
    Step(2);
    EXPECT_TRUE(caller->pendingNextFrame);
    EXPECT_FALSE(agent->PathPending());
    EXPECT_TRUE(agent->HasPath());
}

TEST_F(Navigation, ReportsDestinationsThatCannotBeReached) {
    Warehouse::AddFloor({}, {10, 10});
    // The first floor ends at x = 5 and this one begins at 12 - 5 = 7, so 2 m without mesh lie
    // between them.
    Warehouse::AddFloor({12, 0, 0}, {10, 10});
    const auto agent = AddAgent({});
    Step();

    // Nowhere near the mesh: refused at once, with nothing left pending.
    EXPECT_FALSE(agent->SetDestination({0, 0, 40}));
    EXPECT_FALSE(agent->PathPending());
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::Invalid);

    // On the other floor, beyond the gap: a partial path to the near edge, flagged as such.
    ASSERT_TRUE(agent->SetDestination({12, 0, 0}));
    EXPECT_TRUE(StepUntil([&] { return !agent->PathPending(); }, 1));
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::Partial);
    EXPECT_TRUE(agent->HasPath());
    // Arrival is measured to the end of the partial path. The agent stops near x = 4.7, the edge
    // at 5 less its radius of 0.3 m, though the destination at 12 is still more than 7 m away.
    EXPECT_TRUE(Arrive(*agent));
    EXPECT_NEAR(agent->GetTransform().Position().x, 5 - 0.3f, 0.15f);
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::Partial);

    // A destination that can be reached replaces the partial status; it does not stick to the
    // agent.
    ASSERT_TRUE(agent->SetDestination({-3, 0, 0}));
    Step(2);
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::Complete);
}

TEST_F(Navigation, AgentsWalkRoundEachOther) {
    Warehouse::AddFloor({}, {20, 4});
    // Head on along one line, and two more crossing them.
    const std::vector<std::pair<Vector3, Vector3>> walks = {
        {{-6, 0, 0}, {6, 0, 0}}, {{6, 0, 0}, {-6, 0, 0}}, {{-6, 0, 1}, {6, 0, -1}}, {{6, 0, -1}, {-6, 0, 1}}};
    std::vector<Ref<NavMeshAgent>> agents;
    for (const auto& [from, to] : walks) agents.push_back(AddAgent(from));
    Step();
    for (size_t i = 0; i < walks.size(); ++i) ASSERT_TRUE(agents[i]->SetDestination(walks[i].second));

    // Starts above any distance possible on a floor of 20 by 4 m, so the first pair measured
    // replaces it.
    float closest = 100;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Each pair is measured once, six for the four agents, every time the condition is
            // checked. This keeps the closest approach of the whole walk and not just the distance
            // at its end.
            for (size_t i = 0; i < agents.size(); ++i) {
                for (size_t j = i + 1; j < agents.size(); ++j) {
                    closest = std::min(
                        closest, Flat(agents[i]->GetTransform().Position(), agents[j]->GetTransform().Position()));
                }
            }
            return std::ranges::all_of(agents, [&](const Ref<NavMeshAgent>& agent) {
                return Flat(agent->GetTransform().Position(), agent->Destination()) < 0.15f;
            });
        },
        30));
    // Two radii of 0.3 m, less a little for the give of avoidance.
    EXPECT_GT(closest, 0.5f);
}

TEST_F(Navigation, TheCrowdGrowsWithoutLosingTheAgentsOnTheirWay) {
    Warehouse::AddFloor({}, {30, 30});
    std::vector<Ref<NavMeshAgent>> agents;
    const auto add = [&](int i) {
        // Ten agents to a row, 1.5 m apart: number 0 stands at (-7, -7), number 59 at (6.5, 0.5)
        // and number 129 at (6.5, 11). With 3 m added in x the goals reach 9.5 at most, still well
        // on the floor, which ends at 15.
        agents.push_back(AddAgent({1.5f * static_cast<float>(i % 10) - 7, 0, 1.5f * static_cast<float>(i / 10) - 7}));
    };
    for (int i = 0; i < 60; ++i) add(i);
    Step();
    for (const Ref<NavMeshAgent>& agent : agents)
        ASSERT_TRUE(agent->SetDestination(agent->GetTransform().Position() + Vector3(3, 0, 0)));
    Step();
    // Seventy more join while the first sixty are walking, which takes the crowd from 60 to 130
    // agents.
    for (int i = 60; i < 130; ++i) add(i);
    Step();
    EXPECT_TRUE(std::ranges::all_of(agents, [](const Ref<NavMeshAgent>& agent) { return agent->IsOnNavMesh(); }));
    // The first sixty in the list are the ones that were given destinations; the later ones were
    // appended behind them and have no path to check.
    EXPECT_TRUE(std::ranges::all_of(agents | std::views::take(60), [](const Ref<NavMeshAgent>& agent) {
        return agent->HasPath() && agent->PathStatus() == NavMeshPathStatus::Complete;
    }));
}

TEST_F(Navigation, StopsAtItsStoppingDistanceAndBrakesBeforeIt) {
    Warehouse::AddFloor({}, {20, 4});
    const auto agent = AddAgent({-8, 0, 0});
    // With the goal at x = 6, a stopping distance of 2 means standing at x = 4.
    agent->SetStoppingDistance(2);
    Step();
    ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
    float fastest = 0;
    ASSERT_TRUE(StepUntil([&] {
        fastest = std::max(fastest, glm::length(agent->Velocity()));
        return !agent->PathPending() && agent->RemainingDistance() <= agent->StoppingDistance();
    }));
    // The agent has to reach its full speed on the way, so the halt checked below is real braking
    // and not the end of a slow crawl.
    EXPECT_NEAR(fastest, agent->Speed(), 0.05f);
    EXPECT_TRUE(Arrive(*agent, 2));
    EXPECT_NEAR(agent->RemainingDistance(), 2, 0.1f);
    EXPECT_NEAR(agent->GetTransform().Position().x, 4, 0.1f);
    EXPECT_TRUE(agent->HasPath());
    // One more second shows that it does not creep on towards the destination, though it still has
    // a path.
    StepSeconds(1);
    EXPECT_NEAR(agent->GetTransform().Position().x, 4, 0.1f);
}

TEST_F(Navigation, AnAgentOffTheMeshSaysSoAndTheOthersWalkOn) {
    Warehouse::AddFloor({}, {10, 10});
    const auto lost = AddAgent({30, 0, 30}, "Lost");
    const auto walker = AddAgent({-2, 0, 0});
    Step();
    EXPECT_EQ(log.Take("The navigation agent on \"Lost\" is not on the navigation mesh"), 1);
    EXPECT_FALSE(lost->IsOnNavMesh());
    // Before the first bake a request would be accepted and wait. Here a mesh exists and the agent
    // is not on it, so the request is refused.
    EXPECT_FALSE(lost->SetDestination({0, 0, 0}));
    // Compared exactly: an agent off the mesh leaves its object where it is and does not pull it
    // to the nearest floor.
    EXPECT_EQ(lost->GetTransform().Position(), Vector3(30, 0, 30));
    ASSERT_TRUE(walker->SetDestination({2, 0, 0}));
    EXPECT_TRUE(Arrive(*walker));
    EXPECT_EQ(lost->GetTransform().Position(), Vector3(30, 0, 30));

    // Carried onto the mesh, it joins it there; so does one enabled on it again.
    lost->GetTransform().SetPosition({3, 0, 3});
    Step();
    EXPECT_TRUE(lost->IsOnNavMesh());
    // Moved while disabled, the agent joins the mesh at its new place as soon as it is enabled,
    // without a step in between. Its earlier path does not come back.
    walker->SetEnabled(false);
    walker->GetTransform().SetPosition({-4, 0, -4});
    walker->SetEnabled(true);
    EXPECT_TRUE(walker->IsOnNavMesh());
    EXPECT_FALSE(walker->HasPath());
}

TEST_F(Navigation, SceneFilesSetTheAgentsAndTheBake) {
    Warehouse::AddFloor({}, {10, 10});
    // The settings for the bake and the agent's own values come from attributes in the markup. The
    // pillar's area has no mesh to take a shape from, which is logged once and does not keep the
    // floor from being baked.
    const auto object = Markup::Create(R"(
<Object>
  <NavigationSettings agentRadius="0.5" agentHeight="1.6" agentClimb="0.2" maxSlope="30"/>
  <NavMeshAgent speed="2" acceleration="4" angularSpeed="90" stoppingDistance="1" isStopped="true"/>
  <Object name="Pillar"><NavigationArea kind="Obstacle"/></Object>
</Object>)");
    Step();
    EXPECT_EQ(log.Take("The navigation area on \"Pillar\" has no mesh"), 1);
    const auto agent = object->GetComponent<NavMeshAgent>();
    EXPECT_EQ(NavMesh::Current().Settings().AgentRadius, 0.5f);
    EXPECT_EQ(NavMesh::Current().Settings().MaxSlope, 30);
    EXPECT_EQ(agent->Speed(), 2);
    EXPECT_EQ(agent->Acceleration(), 4);
    EXPECT_EQ(agent->AngularSpeed(), 90);
    EXPECT_EQ(agent->StoppingDistance(), 1);
    EXPECT_TRUE(agent->IsStopped());
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_EQ(object->GetComponentInChildren<NavigationArea>()->Kind(), NavigationAreaKind::Obstacle);
}

TEST_F(Navigation, WithoutAnyFloorEveryAgentIsOffTheMesh) {
    const auto agent = AddAgent({});
    Step();
    EXPECT_EQ(log.Take("is not on the navigation mesh"), 1);
    EXPECT_FALSE(NavMesh::Current().HasMesh());
    EXPECT_FALSE(agent->IsOnNavMesh());
}

TEST_F(Navigation, TakesOutsideMovesOfItsObjectKeptOnTheMesh) {
    Warehouse::AddFloor({}, {20, 10});
    // The block covers x from -1 to 1 and z from 2 to 4, beside the straight way along z = 0.
    Warehouse::AddObstacle({0, 0, 3}, {2, 2, 2});
    const auto agent = AddAgent({-6, 0, 0});
    Step();
    ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
    StepSeconds(0.5);

    // A small push sideways: it walks on from there.
    const Vector3 before = agent->GetTransform().Position();
    agent->GetTransform().SetPosition(before + Vector3(0, 0, 0.5f));
    Step();
    // One step covers little ground, so the new z is still the pushed one. An agent that ignored
    // the push would be back at the old z, 0.5 m away.
    EXPECT_NEAR(agent->GetTransform().Position().z, before.z + 0.5f, 0.05f);

    // A jump into the obstacle: it stands beside it.
    agent->GetTransform().SetPosition({0, 0, 3});
    Step();
    const Vector3 at = agent->GetTransform().Position();
    // The block's half side of 1 m plus the radius of 0.3 m is 1.3, checked with 0.1 m of slack.
    // Being clear along one axis is enough to stand outside it.
    EXPECT_TRUE(std::abs(at.x) > 1.2f || std::abs(at.z - 3) > 1.2f) << at.x << ", " << at.z;
    EXPECT_TRUE(Arrive(*agent));
    EXPECT_LT(Flat(agent->GetTransform().Position(), {6, 0, 0}), 0.05f);
}

TEST_F(Navigation, StopsResumesAndForgetsItsPath) {
    Warehouse::AddFloor({}, {20, 4});
    const auto agent = AddAgent({-8, 0, 0});
    Step();
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    StepSeconds(1);
    agent->SetStopped(true);
    // Stopping brakes the agent instead of freezing it, so it gets a second to come to rest before
    // its position is taken as the halted one.
    StepSeconds(1);
    EXPECT_LT(glm::length(agent->Velocity()), 0.01f);
    EXPECT_TRUE(agent->HasPath());
    const float halted = agent->GetTransform().Position().x;
    StepSeconds(0.5);
    EXPECT_NEAR(agent->GetTransform().Position().x, halted, 0.01f);

    agent->SetStopped(false);
    EXPECT_TRUE(Arrive(*agent));
    EXPECT_NEAR(agent->GetTransform().Position().x, 8, 0.05f);

    ASSERT_TRUE(agent->SetDestination({-8, 0, 0}));
    StepSeconds(0.5);
    agent->ResetPath();
    EXPECT_FALSE(agent->HasPath());
    // Forgetting the path differs from stopping: the distance drops to 0 and the destination
    // becomes the agent's own position, so nothing is left to resume.
    EXPECT_EQ(agent->RemainingDistance(), 0);
    EXPECT_EQ(agent->Destination(), agent->GetTransform().Position());
    StepSeconds(1);
    // It started back from x = 8, so a half second's walk and the braking leave it on the positive
    // side, far from the goal at -8.
    EXPECT_GT(agent->GetTransform().Position().x, 0);
    EXPECT_LT(glm::length(agent->Velocity()), 0.01f);
}

TEST_F(Navigation, AVelocitySetFromOutsideMovesItForAStep) {
    Warehouse::AddFloor({}, {20, 4});
    const auto agent = AddAgent({0, 0, 0});
    Step();
    for (int frame = 0; frame < 60; ++frame) {
        // The velocity is set anew before every step, as it holds for one step. It can be read
        // back at once, before the step uses it.
        agent->SetVelocity({0, 0, 1});
        EXPECT_EQ(agent->Velocity(), Vector3(0, 0, 1));
        Step();
    }
    // As far as the floor's edge, less the agent's radius.
    EXPECT_NEAR(agent->GetTransform().Position().z, 1, 0.02f);
    for (int frame = 0; frame < 120; ++frame) {
        agent->SetVelocity({0, 0, 1});
        Step();
    }
    // The 120 further steps would carry it to z = 3, but the floor ends at 2, which leaves the
    // centre at 1.7.
    EXPECT_NEAR(agent->GetTransform().Position().z, 2 - 0.3f, 0.1f);
}

TEST_F(Navigation, StandsStillWhileTimeIsStopped) {
    Warehouse::AddFloor({}, {20, 4});
    const auto agent = AddAgent({-8, 0, 0});
    Step();
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    StepSeconds(0.5);
    Time::SetScale(0);
    const Vector3 held = agent->GetTransform().Position();
    StepSeconds(1);
    // Frames go on while the scale is 0, and the position must stay exactly the same, without any
    // drift.
    EXPECT_EQ(agent->GetTransform().Position(), held);
    Time::SetScale(1);
    EXPECT_TRUE(Arrive(*agent));
}

TEST_F(Navigation, KeepsItsBakeInTheDataFolderUnderTheContentsHash) {
    const auto build = [] {
        const auto settings = SceneObject::Create("Settings")->AddComponent<NavigationSettings>();
        // The radius is set before the bake, so it is among the settings the mesh is built with.
        settings->AgentRadius = 0.4f;
        Warehouse::Build();
        NavMesh::Current().Bake();
    };
    build();
    const uint64_t hash = NavMesh::Current().ContentHash();
    ASSERT_NE(hash, 0u);
    EXPECT_EQ(NavMesh::Current().Settings().AgentRadius, 0.4f);
    // The name is the hash as 16 hexadecimal digits with leading zeros: 0x1a2b would give
    // 0000000000001a2b.navmesh.
    const auto file = dataFolder.Path() / "navigation" / fmt::format("{:016x}.navmesh", hash);
    ASSERT_TRUE(std::filesystem::exists(file));

    // The same scene again, from the kept bake; a damaged one is baked anew.
    for (const bool damage : {false, true}) {
        // The file is cut to 500 bytes before the restart, so the new start meets it damaged. A
        // size above 500 afterwards proves that a whole bake was written over it.
        if (damage) Files::Write(file, Files::Read(file).substr(0, 500));
        Restart();
        build();
        EXPECT_EQ(NavMesh::Current().ContentHash(), hash);
        EXPECT_GT(std::filesystem::file_size(file), 500u);
        const auto agent = AddAgent({-17.6f, 0, -8.75f});
        Step();
        ASSERT_TRUE(agent->SetDestination({17.6f, 0, 8.75f}));
        Step();
        EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::Complete);
    }

    // Moving a rack is another scene.
    Scenes::Find("Obstacle")->GetTransform().SetPosition({0, 0, 0.5f});
    // The mesh is told of the move before it is baked directly, without a step.
    NavMesh::Current().MarkChanged();
    NavMesh::Current().Bake();
    EXPECT_NE(NavMesh::Current().ContentHash(), hash);
}

TEST_F(Navigation, ReadsAShippedBakeOfItsHashAndBakesADamagedOneAnew) {
    const auto build = [] {
        Warehouse::Build();
        NavMesh::Current().Bake();
    };
    build();
    const uint64_t hash = NavMesh::Current().ContentHash();
    const auto kept = dataFolder.Path() / "navigation" / NavMesh::BakeFileName(hash);
    const std::string sound = Files::Read(kept);
    const std::string shipped = fmt::format("{}/{}", NavMesh::ShippedBakeFolder, NavMesh::BakeFileName(hash));

    // One shipped file, and whether a fresh bake is expected in spite of it.
    struct Case {
        const char* name;
        std::string file;
        bool baked;
    };
    for (const Case& shipping : {Case{"sound", sound, false}, Case{"cut short", sound.substr(0, 500), true},
                                 Case{"of an older version", "praxim-navmesh-1\n" + sound.substr(17), true}}) {
        SCOPED_TRACE(shipping.name);
        // The kept bake has to go before the restart. It could otherwise serve in place of the
        // shipped one, and its presence at the end would not tell whether a bake took place.
        std::filesystem::remove(kept);
        WriteResource(shipped, shipping.file);
        Restart();
        build();
        EXPECT_EQ(NavMesh::Current().ContentHash(), hash);
        EXPECT_EQ(std::filesystem::exists(kept), shipping.baked) << "only a bake is kept in the data folder";
        EXPECT_EQ(log.Take("is damaged and is baked anew"), shipping.baked ? 1 : 0);
        const auto agent = AddAgent({-17.6f, 0, -8.75f});
        Step();
        ASSERT_TRUE(agent->SetDestination({17.6f, 0, 8.75f}));
        Step();
        EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::Complete);
    }
}

}  // namespace
}  // namespace Praxim
