/*
 * Feeds key strokes and pointer actions into Input and steps the engine to see what a frame makes
 * of them, then checks the cursor, the screen and facts about the system. Posted input shows after
 * a Step, and a change that would hide an earlier one waits for a later frame. The cursor and the
 * screen are tried both without a window and connected to one that is off screen.
 */
#include "engine/platform/Cursor.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/platform/Window.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineTest.h"

namespace Praxim {
namespace {

using Kind = PointerAction::Kind;
using InputTest = EngineTest;

TEST_F(InputTest, TwoPressesBetweenFramesAreBothSeen) {
    Input& input = Input::Current();
    for (const bool isDown : {true, false, true}) input.Post(KeyStroke{Key::Escape, isDown});

    Step();
    // The first frame takes the press and the release. The second press would be lost among the
    // same flags, so it is left for the next frame.
    EXPECT_TRUE(input.WentDown(Key::Escape) && input.WentUp(Key::Escape));
    Step();
    EXPECT_TRUE(input.WentDown(Key::Escape));
    // A repeat keeps the key held but does not count as a new press.
    input.Post(KeyStroke{.Key = Key::Escape, .IsRepeat = true});
    Step();
    EXPECT_FALSE(input.WentDown(Key::Escape));
    EXPECT_TRUE(input.IsHeld(Key::Escape));
}

TEST_F(InputTest, EvenTheQuickestTouchShowsItsBeginningAndItsEnd) {
    Input& input = Input::Current();
    input.Post(PointerAction{Kind::Down, {10, 10}, 0});
    input.Post(PointerAction{Kind::Down, {50, 50}, 1});
    input.Post(PointerAction{Kind::Up, {12, 10}, 0});
    const auto phases = [&] {
        Step();
        std::vector<Touch::Phase> seen;
        for (const Touch& touch : input.Touches()) seen.push_back(touch.State);
        return seen;
    };

    using enum Touch::Phase;
    // Finger 0 has already lifted, but its Up is held back for a frame so that Began can be seen.
    EXPECT_THAT(phases(), testing::ElementsAre(Began, Began));
    EXPECT_THAT(phases(), testing::ElementsAre(Ended, Stationary));
    input.Post(PointerAction{Kind::Move, {55, 50}, 1});
    // Finger 0 is gone after the frame that showed Ended, so index 0 is now finger 1, which moved
    // from x 50 to 55.
    EXPECT_THAT(phases(), testing::ElementsAre(Moved));
    EXPECT_EQ(input.Touches()[0].Delta, Vector2(5, 0));
}

TEST_F(InputTest, ATouchKnowsTheTimeSinceItLastChanged) {
    Input& input = Input::Current();
    input.Post(PointerAction{Kind::Down, {10, 10}, 0});
    // The first of the four frames shows Began; by the last one the touch is Stationary.
    Step(4);
    EXPECT_EQ(input.Touches()[0].State, Touch::Phase::Stationary);
    input.Post(PointerAction{Kind::Move, {14, 10}, 0});
    input.Post(PointerAction{Kind::Move, {20, 10}, 0});
    Step();
    // Both moves fall into one frame and are summed: from 10 by way of 14 to 20 makes 10.
    EXPECT_EQ(input.Touches()[0].Delta, Vector2(10, 0));
    // The touch began in frame 1 and changed next in frame 5, hence four frames. The cancel comes
    // one frame after that, so its time is a single frame.
    EXPECT_NEAR(input.Touches()[0].DeltaTime, 4 * Time::FrameSeconds, 1e-5);
    input.Post(PointerAction{Kind::Cancel, {20, 12}, 0});
    Step();
    EXPECT_EQ(input.Touches()[0].State, Touch::Phase::Cancelled);
    EXPECT_NEAR(input.Touches()[0].DeltaTime, Time::FrameSeconds, 1e-5);
}

TEST_F(InputTest, WithoutMultiTouchOtherFingersAreIgnoredUntilTheyLift) {
    Input& input = Input::Current();
    input.SetMultiTouchEnabled(false);
    input.Post(PointerAction{Kind::Down, {10, 10}, 0});
    input.Post(PointerAction{Kind::Down, {50, 50}, 1});
    Step();
    input.Post(PointerAction{Kind::Up, {10, 10}, 0});
    // Finger 1 was ignored when it went down and stays so although finger 0 is lifting. Its move
    // is dropped, which leaves the Up of finger 0 as the one event.
    input.Post(PointerAction{Kind::Move, {60, 50}, 1});
    Step();
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].Finger, 0);
    EXPECT_EQ(input.Events().size(), 1u);
    // The lift ends the ignoring, so the press that follows starts a touch as usual.
    input.Post(PointerAction{Kind::Up, {60, 50}, 1});
    input.Post(PointerAction{Kind::Down, {70, 50}, 1});
    Step();
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].Finger, 1);
}

TEST_F(InputTest, EveryKeyIsFoundByItsName) {
    // Relies on the values of Key running without gaps from 0 to RightAlt; a key placed after
    // RightAlt would not be covered.
    for (int index = 0; index <= static_cast<int>(Key::RightAlt); ++index) {
        const auto key = static_cast<Key>(index);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    EXPECT_EQ(KeyName(Key::Space), "Space");
    EXPECT_EQ(KeyFromName("leftshift"), Key::LeftShift);
    EXPECT_EQ(KeyFromName("Hyper"), std::nullopt);
}

TEST_F(InputTest, WithoutAWindowTheCursorAndTheScreenDoWhatTheyAreTold) {
    SystemCursor& cursor = SystemCursor::Current();
    cursor.SetLocked(true);
    cursor.SetVisible(false);
    EXPECT_TRUE(cursor.IsLocked());
    EXPECT_FALSE(cursor.IsVisible());
    cursor.SetImage(std::make_shared<Texture>(Bitmap(16, 16)), {20, 3});
    // The hot spot is kept inside the image: at a width of 16 the last column is 15, so x 20
    // becomes 15 while y 3 stays.
    EXPECT_EQ(cursor.HotSpot(), glm::ivec2(15, 3));
    cursor.SetImage(nullptr, {4, 4});
    // Without an image the given {4, 4} is dropped and the hot spot is zero.
    EXPECT_EQ(cursor.HotSpot(), glm::ivec2());

    Screen& screen = Screen::Current();
    EXPECT_FALSE(screen.IsFullScreen());
    screen.SetResolution(1080, 1920, true);
    EXPECT_TRUE(screen.IsFullScreen());
    EXPECT_EQ(screen.CurrentResolution(), (Resolution{1080, 1920}));
    EXPECT_EQ(screen.Resolutions().back(), screen.CurrentResolution());
    EXPECT_THROW(screen.SetResolution(0, 10, false), ArgumentOutOfRangeException);
}

TEST_F(InputTest, AWindowTakesTheCursorAndTheScreensRequests) {
    Window window{{.Size = {120, 200}, .OffScreen = true}};
    SystemCursor& cursor = SystemCursor::Current();
    // Set before Connect, so the window has to take over an image that the cursor already holds.
    cursor.SetImage(std::make_shared<Texture>(Bitmap(32, 32, Color32(255, 0, 0))), {16, 16});
    cursor.Connect(window);
    cursor.SetLocked(true);
    cursor.SetLocked(false);
    cursor.SetImage(nullptr);
    EXPECT_FALSE(cursor.IsLocked());

    Screen& screen = Screen::Current();
    screen.Connect(window);
    EXPECT_EQ(screen.CurrentResolution().Width, 120);
    const auto modes = screen.Resolutions();
    ASSERT_FALSE(modes.empty());
    // The order is by area, not by width; the empty braces stand for the default less-than
    // comparison.
    EXPECT_TRUE(std::ranges::is_sorted(modes, {}, [](const Resolution& mode) { return mode.Width * mode.Height; }));
    screen.SetResolution(150, 250, false);
    EXPECT_FALSE(screen.IsFullScreen());
    EXPECT_EQ(screen.CurrentResolution().Width, 150);
}

TEST_F(InputTest, TheSystemNamesItsProcessor) {
    EXPECT_GE(SystemInfo::ProcessorCount(), 1);
    // Linux labels the processor's line in /proc/cpuinfo with "model name"; the answer must be the
    // value without that label.
    EXPECT_FALSE(SystemInfo::ProcessorType().starts_with("model name"));
    EXPECT_FALSE(SystemInfo::IsMobilePlatform());
}

}  // namespace
}  // namespace Praxim
