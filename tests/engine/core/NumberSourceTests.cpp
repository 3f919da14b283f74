/*
 * Checks random numbers, curves, gradients and colour codes against results worked out by hand.
 * These are plain values evaluated directly, so the tests share no state.
 */
#include <limits>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "engine/core/Curve.h"
#include "engine/core/Gradient.h"
#include "engine/core/Random.h"

namespace Praxim {
namespace {

TEST(Random, RepeatsForASeedAndExcludesTheEndOfAWholeRange) {
    Random random(7), twin;
    twin.Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int drawn = random.Range(-1, 3);
        EXPECT_EQ(drawn, twin.Range(-1, 3));
        seen.insert(drawn);
    }
    EXPECT_EQ(seen, (std::set{-1, 0, 1, 2}));
    EXPECT_EQ(random.Range(4, 4), 4);
    // The width of this range is 2³² - 1, too large for an int, so computing it must not overflow.
    EXPECT_LT(random.Range(INT32_MIN, INT32_MAX), INT32_MAX);
}

TEST(Curve, IsStraightSmoothOrSteppedBetweenKeysAndFlatOutside) {
    EXPECT_FLOAT_EQ(Curve::Linear(1, 10, 3, 20).Evaluate(1.5f), 12.5f);
    // A quarter of the way along, smoothing gives 3 × 0.25² - 2 × 0.25³ = 0.15625.
    EXPECT_FLOAT_EQ(Curve::EaseInOut(0, 0, 2, 1).Evaluate(0.5f), 0.15625f);
    // An infinite tangent out of the first key makes the curve hold 1 until the next key.
    const Curve step{{{0, 1, 0, std::numeric_limits<float>::infinity()}, {1, 2}}};
    EXPECT_EQ(step.Evaluate(-1), 1);
    EXPECT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_EQ(step.Evaluate(5), 2);
    EXPECT_EQ(Curve().Evaluate(1), 0);
}

TEST(Gradient, BlendsColourAndAlphaApart) {
    const Gradient gradient{{{Color::Black(), 0.25f}, {Color::White(), 0.75f}}, {{1, 0.5f}, {0, 1}}};
    // The colour is halfway between its keys at 0.25 and 0.75, while alpha only starts to fall at
    // its first key, 0.5.
    EXPECT_EQ(gradient.Evaluate(0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(gradient.Evaluate(0.75f), Color(1, 1, 1, 0.5f));
    EXPECT_EQ(Gradient().Evaluate(0), Color::White());
}

TEST(Color, ReadsAndWritesHtmlCodes) {
    const std::pair<const char*, std::optional<Color>> codes[] = {
        {"#2447C6", Color::FromBytes(0x24, 0x47, 0xC6)},
        {"#2447c680", Color::FromBytes(0x24, 0x47, 0xC6, 0x80)},
        {"#F0A", Color::FromBytes(0xFF, 0x00, 0xAA)},
        {"#F0A8", Color::FromBytes(0xFF, 0x00, 0xAA, 0x88)},
        {"Transparent", Color::FromBytes(0, 0, 0, 0)},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"#12345", std::nullopt},
        {"#-12", std::nullopt},
        {"#0x1234", std::nullopt},
        {"#GG0000", std::nullopt},
        {"2447C6", std::nullopt},
        {"bluish", std::nullopt},
    };
    // Short codes double each digit, so F0A reads as FF00AA, and a code without alpha is opaque.
    for (const auto& [code, color] : codes) EXPECT_EQ(Color::FromHtml(code), color) << code;
    EXPECT_EQ(Color::FromBytes(0x24, 0x47, 0xC6, 0x80).ToHtml(), "#2447C680");
    // Channels are clamped to 0 to 1 before writing, and 0.5 × 255 = 127.5 rounds up to 80 in
    // hexadecimal.
    EXPECT_EQ(Color(2, -1, 0.5f, 1).ToHtml(), "#FF0080FF");
}

}  // namespace
}  // namespace Praxim
