#include <numeric>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>

#include "tools/drive/program/FrameTimes.h"

namespace Praxim {
namespace {

TEST(FrameTimesTest, APercentileIsTheNearestRank) {
    std::vector<double> hundred(100);
    std::iota(hundred.rbegin(), hundred.rend(), 1.0);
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
    EXPECT_EQ(frames.Summary(), "202 frames: 99th percentile 4.0 ms, longest 300.0 ms, at 12: wait \"Result\"");
}

}  // namespace
}  // namespace Praxim
