#include "app/shell/settings/TutorialPage.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/config/App.h"
#include "framework/ui/panels/FullscreenPanelSlideshow.h"
#include "tests/support/StyledSceneTest.h"

namespace Praxim {
namespace {

/// The page with the default slides, since the sample module has no tutorial of its own.
class TutorialPageTest : public StyledSceneTest {
protected:
    void SetUp() override {
        BootOn(R"(<Object template="pages/TutorialPage"/>)");
        page = Scenes::FindComponent<TutorialPage>(Inactive::Include);
        page->FinishedCallback = {this, [this] { ++finished; }};
        page->Activate(OffscreenPosition::None, 0);
        StepSeconds(1);
    }

    Ref<TutorialPage> page;
    int finished = 0;
};

TEST_F(TutorialPageTest, TheLastSlideSaysDoneAndPressingItStartsOverAndCallsBack) {
    EXPECT_EQ(log.Take("Using default tutorial since no tutorial was found under: safety/Tutorial/"), 1);
    user.WaitFor("Pick a scenario on the map");
    // Without content, each slide says which picture the module has not published, where the picture would be.
    EXPECT_EQ(log.Take("Tutorial image not uploaded in Loomwright:\n\nwelcome"), 1);
    user.WaitFor("@TutorialSlideMap/error");
    EXPECT_EQ(page->ButtonText(), "next");
    // The button's token reads in the language chosen, also after a change.
    App::State::SetLanguage("norwegian");
    StepSeconds(0.5f);
    EXPECT_TRUE(user.Sees("Neste"));
    App::State::SetLanguage("english");
    user.Tap("Next");
    user.WaitFor("Answer quickly and well");
    EXPECT_EQ(page->ButtonText(), "next");
    user.Tap("Next");
    user.WaitFor("Earn stars and certificates");
    EXPECT_EQ(page->ButtonText(), "done_button");
    EXPECT_EQ(finished, 0);
    user.Tap("Done");
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(page->ButtonText(), "next");
    user.WaitFor("Pick a scenario on the map");
}

}  // namespace
}  // namespace Praxim
