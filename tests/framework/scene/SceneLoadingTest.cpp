/*
 * Drives scene loading through SceneLoadingManager from a first scene that stays loaded while
 * content scenes come and go beside it. The fixture writes two small scenes and fills the scene
 * list before the base SetUp runs, and the numbers given to LoadScene are places in that list: 1
 * is Dock, 2 is WorldGallery. A load or unload asked of the manager takes frames, so the tests
 * call Settle before they look at the outcome. They then compare the current scene's name, the
 * objects that can be found, the virtual cameras and the object counts.
 */
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/world/VirtualCamera.h"
#include "framework/scene/cameras/VirtualCameraContext.h"
#include "framework/scene/loading/SceneLoadingManager.h"
#include "framework/ui/effects/Fader.h"
#include "tests/support/FrameworkTest.h"
#include "tests/support/SceneCounts.h"

namespace Praxim {
namespace {

class SceneLoadingTest : public FrameworkTest {
protected:
    void SetUp() override {
        WriteResource("Shell.xml",
                      "<Scene><Object name='Main camera' tag='MainCamera'><Camera/><VirtualCameraBrain/></Object>"
                      "<Object name='Map'/></Scene>");
        // Three cameras for the conversion test: one plain, one with a Rotator beside it and one
        // orthographic. Only the first is expected to turn into a virtual camera.
        WriteResource("Dock.xml",
                      "<Scene><Object name='Dock camera'><Camera fieldOfView='40'/><AudioListener/></Object>"
                      "<Object name='Steered camera'><Camera/><Rotator/></Object>"
                      "<Object name='Flat camera'><Camera orthographic='true'/></Object></Scene>");
        scenes = {"Shell", "Dock", "WorldGallery"};
        firstScene = "Shell";
        FrameworkTest::SetUp();
    }

    static std::string Current() {
        const Ref<Scene> scene = SceneLoadingManager::CurrentScene();
        return scene ? scene->Name() : "";
    }

    /// Until the fader has cleared the screen again.
    void Settle() {
        // A fatal assertion in a helper ends the helper alone. After a timeout the calling test
        // runs on with its own checks.
        ASSERT_TRUE(StepUntil([] { return !Fader::Instance().IsFadedOut(); }));
    }
};

TEST_F(SceneLoadingTest, OneContentSceneAtATimeBesideTheShell) {
    int docked = 0, gallery = 0;
    SceneLoadingManager::LoadScene(1, {this, [&] { ++docked; }});
    Settle();
    EXPECT_EQ(Current(), "Dock");
    EXPECT_EQ(docked, 1);
    EXPECT_TRUE(Scenes::Find("Map"));

    SceneLoadingManager::LoadScene(2, {this, [&] { ++gallery; }});
    Settle();
    EXPECT_EQ(Current(), "WorldGallery");
    EXPECT_FALSE(Scenes::Find("Dock camera"));
    // The first caller's action is not run again by a later load.
    EXPECT_EQ(docked, 1);
    EXPECT_EQ(gallery, 1);

    // The scene that is there already: the action at once, and only a fade in.
    SceneLoadingManager::LoadScene(2, {this, [&] { ++gallery; }});
    // Checked before Settle, so the action must have run inside LoadScene itself.
    EXPECT_EQ(gallery, 2);
    Settle();
    EXPECT_EQ(Current(), "WorldGallery");

    SceneLoadingManager::UnloadScene();
    Settle();
    EXPECT_EQ(Current(), "");
    // The one scene left is the shell, which UnloadScene does not touch.
    EXPECT_EQ(Scenes::Loaded().size(), 1u);
    // Three calls, three lines: the request for the scene already there is logged as well.
    EXPECT_EQ(log.Take("Asked to load scene"), 3);
}

TEST_F(SceneLoadingTest, AManagerInTheShellTakesOnlyWhatLoadsBesideItAsContent) {
    WriteResource("Hub.xml", "<Scene><Object name='Loader'><SceneLoadingManager/></Object></Scene>");
    scenes = {"Hub", "Dock"};
    firstScene = "Hub";
    Boot();
    // The scene that holds the manager is not taken as its content scene.
    EXPECT_EQ(Current(), "");
    SceneLoadingManager::LoadScene(1);
    Settle();
    EXPECT_EQ(Current(), "Dock");
    EXPECT_TRUE(Scenes::Find("Loader"));
    // Another scene loaded by other means becomes the content scene too.
    WriteResource("Yard.xml", "<Scene><Object name='Crane'/></Scene>");
    Scenes::Load("Yard", LoadMode::Additive);
    // No Settle here: the manager has to learn of the new scene while Scenes::Load runs.
    EXPECT_EQ(Current(), "Yard");
}

TEST_F(SceneLoadingTest, PlainCamerasBecomeVirtualOnesAndTheOthersStay) {
    SceneLoadingManager::LoadScene(1);
    Settle();
    const auto dock = Scenes::Find("Dock camera");
    EXPECT_FALSE(dock->GetComponent<Camera>());
    EXPECT_FALSE(dock->GetComponent<AudioListener>()) << "the main camera hears for the scene";
    ASSERT_TRUE(dock->GetComponent<VirtualCamera>());
    EXPECT_EQ(dock->GetComponent<VirtualCamera>()->FieldOfView(), 40);
    // Compares the whole list, so a virtual camera made from any other camera would fail here too.
    EXPECT_EQ(VirtualCameraContext::Default()->VirtualCameras(), std::vector{dock->GetComponent<VirtualCamera>()});
    for (const char* kept : {"Steered camera", "Flat camera", "Main camera"}) {
        EXPECT_TRUE(Scenes::Find(kept)->GetComponent<Camera>()) << kept;
        EXPECT_FALSE(Scenes::Find(kept)->GetComponent<VirtualCamera>()) << kept;
    }
}

TEST_F(SceneLoadingTest, TwentyRoundsLeaveNothingBehind) {
    // The services that the first round makes (the fader, the cursor) stay; nothing else may.
    SceneCounts::Now();
    std::vector<SceneCounts> rounds;
    for (int round = 0; round < 20; ++round) {
        SceneLoadingManager::LoadScene(2);
        Settle();
        ASSERT_EQ(Current(), "WorldGallery");
        // Nothing in the test pops this context. If the unload left it behind, the counts would
        // grow by the round and Current would not be the default at the end.
        VirtualCameraContext::Push(VirtualCameraContext::Create("Overview", 4, {}));
        Step(3);
        SceneLoadingManager::UnloadScene();
        Settle();
        ASSERT_EQ(Current(), "");
        rounds.push_back(SceneCounts::Now());
    }
    EXPECT_EQ(VirtualCameraContext::Current(), VirtualCameraContext::Default());
    // Round 0 is the baseline, as it holds what the first round makes for good. Something left
    // behind in every round shows from round 1 on.
    for (size_t round = 1; round < rounds.size(); ++round) EXPECT_EQ(rounds[round], rounds[0]) << round;
}

}  // namespace
}  // namespace Praxim
