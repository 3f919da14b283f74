#include "app/Application.h"
#include "app/shell/overlays/UINavigation.h"
#include "app/shell/settings/LanguageSelectionPanel.h"
#include "app/startup/SignInShell.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "framework/events/bus/EventBus.h"
#include "framework/services/config/App.h"
#include "tests/support/ScreenTest.h"

namespace Praxim {
namespace {

/// The overlay on a styled screen of its own, for a project of English and Norwegian.
class LanguageSelectionTest : public ScreenTest {
protected:
    LanguageSelectionTest() : ScreenTest(&RegisterApplication) {}

    void SetUp() override {
        WriteResource("LanguageScene.xml", R"(
            <Scene>
              <Object id="canvas" name="Canvas" class="page">
                <Canvas/>
                <CanvasScaler/>
                <Image/>
                <StreamingAssetsCssSource streamingAssetsFileName="Styles/Default.css"/>
                <Dadidede baseSource="@canvas:StreamingAssetsCssSource"/>
                <Object template="overlays/LanguageSelection"/>
              </Object>
            </Scene>)");
        firstScene = "LanguageScene";
        Boot();
        CanvasSystem::Current().SetScreenSize({540, 960});
        SignInShell::Current().Languages = Detached([] { return std::vector<std::string>{"english", "norwegian"}; });
        Step();
    }

    Promise Ask() {
        const Promise asked = EventBus::Promise::Publish(UINavigation::ShowLanguageSelection());
        StepSeconds(1);
        return asked;
    }
};

TEST_F(LanguageSelectionTest, AChoiceTakesEffectAtOnceAndIsKept) {
    const Promise asked = Ask();
    user.WaitFor("Norwegian");
    user.Tap("Norwegian");
    EXPECT_EQ(App::State::Language(), "norwegian");
    EXPECT_EQ(Preferences::Current().GetString("Language"), "norwegian");
    EXPECT_TRUE(asked.IsPending());
    user.Tap("@Close");
    EXPECT_FALSE(asked.IsPending());
    user.WaitUntilAbsent("Norwegian");
}

TEST_F(LanguageSelectionTest, EveryRequestIsAnsweredHoweverTheOverlayCloses) {
    const Promise first = Ask();
    const Promise second = Ask();
    EXPECT_FALSE(first.IsPending());
    EXPECT_TRUE(second.IsPending());
    user.TapAt({270, 40});
    StepSeconds(1);
    EXPECT_FALSE(second.IsPending());
}

TEST_F(LanguageSelectionTest, OnlyTheProjectsLanguagesAreOffered) {
    SignInShell::Current().Languages = Detached([] { return std::vector<std::string>{"english"}; });
    Ask();
    user.WaitFor("English");
    EXPECT_FALSE(user.Sees("Norwegian"));
    EXPECT_EQ(Scenes::FindComponent<LanguageSelectionPanel>()->Buttons().size(), 1u);
}

}  // namespace
}  // namespace Praxim
