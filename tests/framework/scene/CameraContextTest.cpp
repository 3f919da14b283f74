/*
 * Checks how a stack of camera contexts decides which virtual cameras are enabled. The stack is
 * shared state reached through static functions: a default context lies at the bottom, priorities
 * place the others above it, and the top one shows its cameras while the rest are switched off.
 * Tests push, raise and remove contexts and compare the enabled flags after each move. The last
 * two let the unloading of a scene and the player's distance from a point change the same stack.
 */
#include <string>
#include <vector>

#include "engine/markup/Markup.h"
#include "engine/scene/Transform.h"
#include "engine/world/VirtualCamera.h"
#include "framework/scene/cameras/PointOfInterest.h"
#include "framework/scene/cameras/VirtualCameraContext.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

class CameraContextTest : public FrameworkTest {
protected:
    // The flag is set before the camera joins a context, and it matters later: the default context
    // goes back to this pattern when it returns to the top.
    Ref<VirtualCamera> Camera(const std::string& name, bool enabled = true) {
        const Ref<VirtualCamera> camera = Add<VirtualCamera>(name);
        camera->SetEnabled(enabled);
        return camera;
    }

    // One flag per camera in the given order, so a whole pattern is compared at once.
    static std::vector<bool> States(const std::vector<Ref<VirtualCamera>>& cameras) {
        std::vector<bool> states;
        for (const Ref<VirtualCamera>& camera : cameras) states.push_back(camera->Enabled());
        return states;
    }
};

TEST_F(CameraContextTest, TheTopContextShowsItsCamerasAndTheOthersAreSwitchedOff) {
    const auto hall = Camera("Hall"), gate = Camera("Gate", false);
    VirtualCameraContext::Default()->AddCameras({hall, gate});
    const auto desk = Camera("Desk", false);
    // Creating a context does not push it. With priority 5 it will stand above the default, whose
    // priority is -1.
    const auto office = VirtualCameraContext::Create("Office", 5, {desk});
    EXPECT_FALSE(office->IsOnStack());

    VirtualCameraContext::Push(office);
    EXPECT_EQ(VirtualCameraContext::Current(), office);
    // Desk comes on although it was added switched off, and Hall goes dark with its context.
    EXPECT_EQ(States({hall, gate, desk}), (std::vector{false, false, true}));

    // One of equal priority goes below the first, which shows its cameras again.
    const auto yard = VirtualCameraContext::Create("Yard", 5, {Camera("Crane")});
    EXPECT_TRUE(VirtualCameraContext::TryPush(yard));
    // A context already on the stack is not pushed twice; the result is false and not an
    // exception.
    EXPECT_FALSE(VirtualCameraContext::TryPush(yard));
    EXPECT_EQ(VirtualCameraContext::Current(), office);
    // Crane was created enabled and is switched off because its context lies below the top.
    EXPECT_EQ(States(yard->VirtualCameras()), std::vector{false});

    EXPECT_TRUE(VirtualCameraContext::Remove(office));
    EXPECT_EQ(VirtualCameraContext::Current(), yard);
    EXPECT_EQ(States({desk, yard->VirtualCameras()[0]}), (std::vector{false, true}));
    // Created as "Yard" and removed as "yard": lookups ignore case.
    EXPECT_TRUE(VirtualCameraContext::Remove("yard"));
    EXPECT_EQ(VirtualCameraContext::Current(), VirtualCameraContext::Default());
    // Hall is on and Gate off, as when they were added. Gate does not come on merely because its
    // context is on top again.
    EXPECT_EQ(States({hall, gate}), (std::vector{true, false}));

    // A lone default context is not popped.
    EXPECT_EQ(VirtualCameraContext::Pop(), VirtualCameraContext::Default());
    EXPECT_TRUE(VirtualCameraContext::Default()->IsOnStack());
}

TEST_F(CameraContextTest, NamesAndPrioritiesAreGuarded) {
    VirtualCameraContext::Create("Office", 5, {});
    // Another casing of a taken name counts as a duplicate. The exact name "Default" and a blank
    // name are refused as out of range instead.
    EXPECT_THROW(VirtualCameraContext::Create("OFFICE", 1, {}), ArgumentException);
    EXPECT_THROW(VirtualCameraContext::Create("default", 1, {}), ArgumentException);
    EXPECT_THROW(VirtualCameraContext::Create("Default", 1, {}), ArgumentOutOfRangeException);
    EXPECT_THROW(VirtualCameraContext::Create("  ", 1, {}), ArgumentOutOfRangeException);
    EXPECT_THROW(VirtualCameraContext::Get("Nowhere"), ArgumentOutOfRangeException);
    EXPECT_THROW(VirtualCameraContext::Remove("DEFAULT"), ArgumentOutOfRangeException);
    // TryPush answers false for an unknown name, where Get and Remove throw.
    EXPECT_FALSE(VirtualCameraContext::TryPush("Nowhere"));

    const auto office = VirtualCameraContext::Get("office");
    // -5 is not above the default's -1, so the call only logs and the office keeps its 5. The
    // checks further down count on that.
    office->SetPriority(-5);
    EXPECT_EQ(log.Take("cannot be set lower or equal to the default context's priority, which is -1"), 1);
    VirtualCameraContext::Default()->SetPriority(3);
    EXPECT_EQ(log.Take("The default context's priority cannot be changed."), 1);
    EXPECT_EQ(VirtualCameraContext::Default()->Priority(), -1);

    // Raised above the current context, unless it is already level with it.
    const auto yard = VirtualCameraContext::Create("Yard", 5, {});
    VirtualCameraContext::Push(office);
    // Office and Yard both have priority 5, so nothing is raised and Yard goes in below.
    yard->PushToTop();
    EXPECT_EQ(yard->Priority(), 5);
    EXPECT_EQ(VirtualCameraContext::Current(), office);
    // Dock's 2 is below the current 5, so it is raised to 100 above it: 5 + 100 = 105.
    VirtualCameraContext::Create("Dock", 2, {})->PushToTop();
    EXPECT_EQ(VirtualCameraContext::Current()->Name(), "Dock");
    EXPECT_EQ(VirtualCameraContext::Current()->Priority(), 105);

    // Takes off Dock, Office and Yard. The context given as the limit stays and becomes active.
    const auto popped = VirtualCameraContext::PopAllAbove(VirtualCameraContext::Default());
    EXPECT_EQ(popped.size(), 3u);
    EXPECT_EQ(VirtualCameraContext::Current(), VirtualCameraContext::Default());
    EXPECT_TRUE(VirtualCameraContext::Default()->IsActive());
}

TEST_F(CameraContextTest, ContextsGoWithTheirSceneAndTheNextContextTakesOver) {
    WriteResource("Office.xml", "<Scene><Object name='Desk'><VirtualCamera/></Object></Scene>");
    // Loaded additively, so the scene can be unloaded later on its own.
    const Ref<Scene> office = Scenes::Load("Office", LoadMode::Additive);
    const auto desk = Scenes::Find("Desk")->GetComponent<VirtualCamera>();
    // The default context gathered the loaded scene's camera.
    EXPECT_EQ(VirtualCameraContext::Default()->VirtualCameras().size(), 1u);

    // Shares Desk with the default context, so the unloading touches both the top of the stack and
    // the bottom.
    const auto meeting = VirtualCameraContext::Create("Meeting", 10, {desk});
    VirtualCameraContext::Push(meeting);
    Scenes::Unload(*office);
    // The handle is still held here, but the context behind it is destroyed, its name is free
    // again and pushing it is refused.
    EXPECT_TRUE(meeting->IsDestroyed());
    EXPECT_FALSE(VirtualCameraContext::Exists("Meeting"));
    EXPECT_EQ(VirtualCameraContext::Current(), VirtualCameraContext::Default());
    EXPECT_TRUE(VirtualCameraContext::Default()->IsActive());
    EXPECT_TRUE(VirtualCameraContext::Default()->VirtualCameras().empty());
    EXPECT_THROW(VirtualCameraContext::Push(meeting), ArgumentOutOfRangeException);
}

TEST_F(CameraContextTest, APointOfInterestShowsItsCameraWhileThePlayerIsNear) {
    const auto overview = Camera("Overview");
    VirtualCameraContext::Default()->AddCamera(overview);
    // The point stands at the origin with a far radius of 3, and the player's camera serves as the
    // player's position.
    const auto point = Markup::Create(
        "<Object name='Forklift'><Object id='shot' name='Forklift shot'><VirtualCamera/></Object>"
        "<Object id='player' name='Player camera'><VirtualCamera/></Object>"
        "<PointOfInterest virtualCamera='@shot' playerVirtualCamera='@player' farRadius='3'/></Object>");
    const auto player = point->Find("Player camera")->GetComponent<VirtualCamera>();
    // Finds the first camera among the children, which is the shot, as it comes before the
    // player's in the markup.
    const auto shot = point->GetComponentInChildren<VirtualCamera>();
    const auto context = point->GetComponent<PointOfInterest>()->Context();
    EXPECT_EQ(context->Name(), "PointOfInterestForklift");

    // 10 away, well outside the radius of 3.
    player->GetTransform().SetPosition({10, 0, 0});
    Step(2);
    EXPECT_FALSE(point->GetComponent<PointOfInterest>()->Active());

    // 2 is within 3: the point's context takes the top and the default's overview goes off.
    player->GetTransform().SetPosition({2, 0, 0});
    Step();
    EXPECT_EQ(VirtualCameraContext::Current(), context);
    EXPECT_TRUE(shot->Enabled());
    EXPECT_FALSE(overview->Enabled());

    // Exactly 3 already counts as away; the radius itself is not included.
    player->GetTransform().SetPosition({3, 0, 0});
    Step();
    EXPECT_EQ(VirtualCameraContext::Current(), VirtualCameraContext::Default());
    EXPECT_TRUE(overview->Enabled());
}

}  // namespace
}  // namespace Praxim
