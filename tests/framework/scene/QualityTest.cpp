/*
 * Checks how FPSMaintainer settles on a quality level, hands it to the engine and to a character's
 * detail limits, and reports level and full-screen changes. The tests go through Start, which
 * writes the settings, hooks the listener and takes one step in which the choice is made. Restart
 * followed by Start shows what a new run begins with.
 */
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/world/QualitySettings.h"
#include "framework/characters/model/Character.h"
#include "framework/scene/quality/FPSMaintainer.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

class QualityTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        character =
            SceneObject::Create("Foreman")->AddComponent<Character>([](Character& c) { c.SetArchetype("Foreman"); });
    }

    /// A manager that has made its choice.
    FPSMaintainer& Start(bool launcher, int engineLevel = 2) {
        auto& settings = Settings::Get<FPSMaintainerSettings>();
        settings.UseLauncherQualitySetting = launcher;
        settings.AutoAdjustQuality = false;
        QualitySettings::SetQualityLevel(engineLevel);
        FPSMaintainer& maintainer = FPSMaintainer::Instance();
        // The listener has to be in place before the step, or the first choice would go
        // unrecorded.
        maintainer.QualityChanged().AddListener({this, [this](int level) { changes.push_back(level); }});
        Step();
        return maintainer;
    }

    Ref<Character> character;
    std::vector<int> changes;
};

TEST_F(QualityTest, AFirstStartTakesTheInitialPresetAndKeepsIt) {
    FPSMaintainer& maintainer = Start(false);
    EXPECT_EQ(maintainer.VisualQuality(), 1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(changes, std::vector{1});
    EXPECT_EQ(character->HighLodLimit, 10);
    EXPECT_EQ(character->StaticLodLimit, 25);
    EXPECT_EQ(log.Take("Setting quality to medium..."), 1);

    maintainer.SetQualityUltra();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    EXPECT_EQ(character->LowLodLimit, 40);

    // The same preset again tells of it and sets the limits, but leaves the engine's level alone.
    QualitySettings::SetQualityLevel(0);
    // Spoiled by hand, as the engine's level was, to show what the repeat writes: the limit
    // returns to 30 while the level stays 0.
    character->HighLodLimit = 0;
    maintainer.SetQualityUltra();
    EXPECT_EQ(changes, (std::vector{1, 3, 3}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(character->HighLodLimit, 30);

    Restart();
    // The kept choice of 3 wins over the initial preset 1 and over the engine level 2 that Start
    // sets.
    EXPECT_EQ(Start(false).VisualQuality(), 3);
}

TEST_F(QualityTest, TheLaunchersLevelIsTakenAndOneAboveUltraCountsAsLow) {
    // Ultra is 3, so 5 has no preset and drops to 0 instead of being held at 3.
    const struct {
        int engineLevel, applied;
    } cases[] = {{5, 0}, {3, 3}, {2, 2}, {0, 0}};
    for (const auto& test : cases) {
        Restart();
        EXPECT_EQ(Start(true, test.engineLevel).VisualQuality(), test.applied) << test.engineLevel;
    }
}

TEST_F(QualityTest, FullScreenIsToldBeforeAndOnceTheScreenHasChanged) {
    FPSMaintainer& maintainer = Start(false);
    std::vector<std::pair<char, bool>> heard;
    maintainer.OnBeforeFullscreenStateChange().AddListener({this, [&](bool on) { heard.emplace_back('b', on); }});
    maintainer.OnFullscreenStateChangeComplete().AddListener({this, [&](bool on) { heard.emplace_back('c', on); }});
    maintainer.SetFullScreen(true);
    EXPECT_TRUE(maintainer.IsSwitchingFullscreenState());
    Step();
    EXPECT_TRUE(Screen::Current().IsFullScreen());
    EXPECT_FALSE(maintainer.IsSwitchingFullscreenState());
    // The screen is already full, so this call tells nothing; the toggle then goes back and gives
    // the second pair.
    maintainer.SetFullScreen(true);
    maintainer.ToggleFullScreen();
    Step();
    EXPECT_EQ(heard, (std::vector<std::pair<char, bool>>{{'b', true}, {'c', true}, {'b', false}, {'c', false}}));
    EXPECT_EQ(log.Take("Switched to fullscreen"), 1);
}

TEST_F(QualityTest, TheRetiredAutomaticAdjustmentSaysSoOnce) {
    Start(false);
    // Turned on after Start, which clears it. Five steps must still bring a single message.
    Settings::Get<FPSMaintainerSettings>().AutoAdjustQuality = true;
    log.Allow("AutoAdjustment of quality level is no longer supported!");
    Step(5);
    EXPECT_EQ(log.Take("AutoAdjustment of quality level is no longer supported!"), 1);
}

}  // namespace
}  // namespace Praxim
