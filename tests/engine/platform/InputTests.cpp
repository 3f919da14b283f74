#include "engine/platform/Input.h"
#include "tests/support/EngineTest.h"

namespace Praxim {
namespace {

using Kind = PointerAction::Kind;
using InputTest = EngineTest;

TEST_F(InputTest, TwoPressesBetweenFramesAreBothSeen) {
    Input& input = Input::Current();
    for (const bool isDown : {true, false, true}) input.Post(KeyStroke{Key::Escape, isDown});

    Step();
    EXPECT_TRUE(input.WentDown(Key::Escape) && input.WentUp(Key::Escape));
    Step();
    EXPECT_TRUE(input.WentDown(Key::Escape));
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
    EXPECT_THAT(phases(), testing::ElementsAre(Began, Began));
    EXPECT_THAT(phases(), testing::ElementsAre(Ended, Stationary));
    input.Post(PointerAction{Kind::Move, {55, 50}, 1});
    EXPECT_THAT(phases(), testing::ElementsAre(Moved));
    EXPECT_EQ(input.Touches()[0].Delta, Vector2(5, 0));
}

}  // namespace
}  // namespace Praxim
