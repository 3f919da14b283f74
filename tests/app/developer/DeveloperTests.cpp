/*
 * Checks the developer menu of the settings page, the scenes and log views that it opens, and the
 * texture drawer. Each test calls Open to boot the scene and find the menu, acts on it, and lets
 * Step run a frame before it looks at loaded scenes, layout or drawing. Expected log messages are
 * fetched with log.Take, whose result is the number found.
 */
#include "app/developer/DeveloperMenu.h"
#include "app/developer/TextureDrawer.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/services/diagnostics/ConsolePlusLive.h"
#include "framework/services/diagnostics/RuntimeLog.h"
#include "tests/support/StyledSceneTest.h"

namespace Praxim {
namespace {

/// The developer's part of the settings page, beside the developer tools of the application's scene.
class DeveloperMenuTest : public StyledSceneTest {
protected:
    // Called by each test rather than from SetUp, so that a test can change developerBuild before
    // the scene boots.
    void Open() {
        BootOn(R"(<Object template="developer/DeveloperTools"/><Object template="pages/SettingsPage"/>)");
        // Includes inactive objects, since a learner's build has the menu switched off and its
        // test still needs to find it.
        menu = Scenes::FindComponent<DeveloperMenu>(Inactive::Include);
    }

    Ref<DeveloperMenu> menu;
};

TEST_F(DeveloperMenuTest, OpensTheLogViewerAndTheLogWindow) {
    Open();
    ASSERT_TRUE(menu && menu->Object().ActiveSelf());
    EXPECT_FALSE(RuntimeLog::Instance().IsVisible());
    menu->ToggleLogViewer();
    EXPECT_TRUE(RuntimeLog::Instance().IsVisible());
    menu->ToggleLogViewer();
    EXPECT_FALSE(RuntimeLog::Instance().IsVisible());

    const Ref<ConsolePlusLive> window = ConsolePlusLive::Instance();
    ASSERT_TRUE(window);
    menu->ToggleLogWindow();
    EXPECT_TRUE(window->DrawPanel);
    menu->ToggleLogWindow();
    EXPECT_FALSE(window->DrawPanel);
}

TEST_F(DeveloperMenuTest, ADeveloperSceneOpensOverTheApplicationAndItsBarClosesIt) {
    Open();
    const size_t before = Scenes::Loaded().size();
    menu->OpenScene("duel/BattleTester");
    Step();
    // Opening adds two scenes, not one. Closing the bar has to remove both, which the count at the
    // end confirms.
    ASSERT_EQ(Scenes::Loaded().size(), before + 2);
    const Ref<DeveloperSceneBar> bar = Scenes::FindComponent<DeveloperSceneBar>();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->Title(), "Battle Tester");
    EXPECT_TRUE(Scenes::Find("BattleTester"));
    EXPECT_TRUE(Scenes::Find("SettingsPage")) << "the application stays beneath";

    bar->Close();
    Step();
    EXPECT_EQ(Scenes::Loaded().size(), before);
    EXPECT_FALSE(Scenes::Find("BattleTester"));
    // Searches inactive objects too, so a bar that was merely hidden would fail the test.
    EXPECT_FALSE(Scenes::FindComponent<DeveloperSceneBar>(Inactive::Include));
}

TEST_F(DeveloperMenuTest, TheTestersOpenedOverTheApplicationGiveItsCatalogueBackWhenTheyClose) {
    Open();
    // Gives the application a catalogue with one known scenario, so that the testers' empty one
    // and the one given back can be told apart.
    ScenarioData::ParseScenarioData(
        "<ScenarioData><Scenarios><Scenario><ResourceId>lifting</ResourceId></Scenario></Scenarios></ScenarioData>");
    log.Take("auto-initialized");
    // Holding the pointer keeps this catalogue alive, so no other object can take its address and
    // pass the comparison at the end by chance.
    const std::shared_ptr<ScenarioData> learners = ScenarioData::Data();
    menu->OpenScene("developer/Testers");
    Step();
    EXPECT_TRUE(ScenarioData::Data()->Scenarios.empty()) << "the testers' tiles are of a catalogue of their own";

    Require(Scenes::FindComponent<DeveloperSceneBar>()).Close();
    Step();
    // Compares the object itself, so a catalogue parsed again with equal contents would fail. The
    // next check shows that it was not emptied in the meantime.
    EXPECT_EQ(ScenarioData::Data().get(), learners.get());
    EXPECT_TRUE(ScenarioData::Data()->GetScenarioByResourceId("lifting"));
}

TEST_F(DeveloperMenuTest, ALearnersBuildHasNoDeveloperMenuAndOpensNoDeveloperScene) {
    // Has to be set before Open, which boots the scene.
    developerBuild = false;
    Open();
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->Object().ActiveSelf());
    const size_t before = Scenes::Loaded().size();
    menu->OpenScene("developer/Testers");
    Step();
    EXPECT_EQ(Scenes::Loaded().size(), before);
    // The refusal is logged exactly once and names the scene that was asked for.
    EXPECT_EQ(log.Take("Developer scenes open only in a developer build: developer/Testers"), 1);
}

TEST_F(DeveloperMenuTest, TheLogViewersSwitchesThatStartOnShowTheirPins) {
    Open();
    menu->ToggleLogViewer();
    // From the first frame on which the viewer shows, not only once a slide has ended.
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        for (const char* name : {"Errors", "Warnings", "Messages"}) {
            const Ref<SceneObject> row = Scenes::Find(name);
            ASSERT_TRUE(row) << name;
            const Ref<SceneObject> pin = row->Find("Track/Pin"), track = row->Find("Track");
            // Where the pin rests when switched on: the track's width less the pin's and a margin
            // of 8. A track 100 wide with a pin of 30 gives 62.
            const float end = track->GetRectTransform().Size().x - pin->GetRectTransform().Size().x - 8;
            // Guards the measurement itself: sizes still at 0 would give -8, and the comparison
            // below would then prove nothing about a switch that is on.
            EXPECT_GT(end, 8) << name;
            EXPECT_FLOAT_EQ(pin->GetTransform().LocalPosition().x, end) << name << " at frame " << frame;
        }
    }
}

TEST_F(DeveloperMenuTest, ATextureDrawerShowsItsTextureSmallInTheCornerAndAsksForOneWithout) {
    Open();
    const Ref<TextureDrawer> drawer = SceneObject::Create("Drawer")->AddComponent<TextureDrawer>();
    Step();
    // At least one and not exactly one, so the test does not depend on how often the drawer
    // repeats the message.
    EXPECT_GE(log.Take("Assign a Texture in the inspector."), 1);

    drawer->aTexture = std::make_shared<Texture>(Bitmap(8, 8, Color32(255, 0, 0)));
    Step();
    const auto& batches = CanvasSystem::Current().Frame().Batches();
    ASSERT_FALSE(batches.empty());
    // The drawer's picture is expected in the last batch of the frame, after everything that the
    // page draws.
    const auto& drawn = batches.back();
    EXPECT_EQ(drawn.Texture, drawer->aTexture);
    EXPECT_NEAR(drawn.Bounds.width, 60, 0.5);
    // Height is width over aspect, 60 / 10 = 6. The aspect is the drawer's, as the texture of 8 by
    // 8 would have given a height of 60.
    EXPECT_NEAR(drawn.Bounds.height, 6, 0.5) << "kept at its aspect of 10";
}

}  // namespace
}  // namespace Praxim
