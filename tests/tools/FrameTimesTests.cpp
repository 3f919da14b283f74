/*
 * Pins down how frame times are summed up: percentiles, the line of summary, and the longest wait
 * after a step. Frames are added by hand, each with its seconds and the place it belongs to, a
 * number and a step, so the expected figures can be worked out on paper.
 */
#include <numeric>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>

#include "tools/drive/program/FrameTimes.h"

namespace Praxim {
namespace {

TEST(FrameTimesTest, APercentileIsTheNearestRank) {
    std::vector<double> hundred(100);
    // Filling from the back gives 100 down to 1, so the percentile cannot rely on sorted input.
    std::iota(hundred.rbegin(), hundred.rend(), 1.0);
    // For four values a share of 0.5 is rank 2, which is 2 once they are sorted. A share of 0
    // still gives the lowest value, and no values give 0.
    const std::tuple<std::vector<double>, double, double> cases[]{
        {{}, 0.99, 0},       {{7}, 0.5, 7},      {{4, 1, 3, 2}, 0.5, 2}, {{4, 1, 3, 2}, 1, 4},
        {hundred, 0.99, 99}, {hundred, 0.5, 50}, {hundred, 0, 1},
    };
    for (const auto& [values, share, expected] : cases) {
        EXPECT_EQ(Percentile(values, share), expected) << values.size() << " values, " << share;
    }
}

TEST(FrameTimesTest, TheSummaryNamesTheLongestFrameAndWhereItWas) {
    FrameTimes frames;
    EXPECT_EQ(frames.Summary(), "no frames");
    for (int i = 0; i < 200; ++i) frames.Add(0.004, "3: tap \"Play\"");
    frames.Add(0.3, "12: wait \"Result\"");
    frames.Add(0.02, "14: tap \"Play again\"");
    // 0.99 of 202 frames is 199.98, so rank 200, the last of the 4 ms frames; the two slow ones
    // lie beyond it.
    EXPECT_EQ(frames.Summary(), "202 frames: 99th percentile 4.0 ms, longest 300.0 ms, at 12: wait \"Result\"");
}

TEST(FrameTimesTest, AWaitRunsFromAStepToTheEndOfTheNextAndTheLongestOfItsTimesCounts) {
    FrameTimes frames;
    EXPECT_EQ(frames.LongestWait("tap \"Play\""), 0) << "no frames";
    const auto add = [&](int count, double seconds, const std::string& place) {
        for (int i = 0; i < count; ++i) frames.Add(seconds, place);
    };
    add(3, 0.01, "2: tap \"Start\"");
    add(2, 0.02, "3: tap \"Play\"");
    add(4, 0.05, "4: wait \"Learn to move\"");
    add(5, 0.01, "5: sleep 1");
    // The second time, it is shorter.
    add(1, 0.02, "9: tap \"Play\"");
    add(2, 0.01, "10: wait \"Learn to move\"");
    add(1, 0.4, "12: tap \"Replay\"");
    // The first time takes 2 x 0.02 + 4 x 0.05 = 0.24, the second only 0.02 + 2 x 0.01 = 0.04. The
    // frames of step 5 are not counted.
    EXPECT_NEAR(frames.LongestWait("tap \"Play\""), 0.24, 1e-9);
    EXPECT_NEAR(frames.LongestWait("tap \"Replay\""), 0.4, 1e-9) << "the journey's last step waits for nothing";
    EXPECT_EQ(frames.LongestWait("Play\""), 0) << "a whole step, not the end of one";
}

}  // namespace
}  // namespace Praxim
