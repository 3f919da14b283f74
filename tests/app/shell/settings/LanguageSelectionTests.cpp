/*
 * Drives the language overlay as a learner would and checks what a choice changes and when the
 * request that opened it is answered. Each test boots the overlay's template with two languages
 * configured, then publishes a request and keeps its promise. The promise stays pending while the
 * overlay is open, which is how the tests tell a choice from a close.
 */
#include "app/shell/config/PraximConfig.h"
#include "app/shell/overlays/UINavigation.h"
#include "app/shell/settings/LanguageSelectionPanel.h"
#include "engine/platform/Preferences.h"
#include "framework/events/bus/EventBus.h"
#include "framework/services/config/App.h"
#include "tests/support/StyledSceneTest.h"

namespace Praxim {
namespace {

/// The overlay on a scene of its own, for a project of English and Norwegian.
class LanguageSelectionTest : public StyledSceneTest {
protected:
    void SetUp() override {
        BootOn(R"(<Object template="overlays/LanguageSelection"/>)");
        PraximConfig::InitConfig(R"({"languages": ["english", "norwegian"]})");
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
    EXPECT_EQ(Preferences::Current().GetString("locale"), "nb-NO") << "what the login service's pages are asked in";
    // Choosing a language does not answer the request; the tap on @Close below does.
    EXPECT_TRUE(asked.IsPending());
    user.Tap("@Close");
    EXPECT_FALSE(asked.IsPending());
    user.WaitUntilAbsent("Norwegian");
}

TEST_F(LanguageSelectionTest, EveryRequestIsAnsweredHoweverTheOverlayCloses) {
    const Promise first = Ask();
    const Promise second = Ask();
    // The second request settles the first, so no earlier caller is left waiting while the overlay
    // stays up for the newer one.
    EXPECT_FALSE(first.IsPending());
    EXPECT_TRUE(second.IsPending());
    user.TapAt({270, 40});
    StepSeconds(1);
    EXPECT_FALSE(second.IsPending());
}

TEST_F(LanguageSelectionTest, OnlyTheProjectsLanguagesAreOffered) {
    // Replaces the two languages from SetUp, and has to come before Ask for the overlay to offer
    // one button.
    PraximConfig::InitConfig(R"({"languages": ["english"]})");
    Ask();
    user.WaitFor("English");
    EXPECT_FALSE(user.Sees("Norwegian"));
    EXPECT_EQ(Scenes::FindComponent<LanguageSelectionPanel>()->Buttons().size(), 1u);
}

}  // namespace
}  // namespace Praxim
