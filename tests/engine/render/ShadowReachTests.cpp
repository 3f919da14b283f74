#include <random>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/gl/ShadowReach.h"

namespace Praxim {
namespace {

struct ReachCase {
    const char* what;
    Bounds caster;
    Vector3 direction;
    Bounds receiver;
    /// Empty when the shadow falls elsewhere.
    std::optional<Bounds> reach;
};

TEST(ShadowReach, IsThePartOfAReceiverThatACastersShadowCanFallOn) {
    const Bounds floor = Bounds::FromMinMax({-5, 0, -5}, {5, 0, 5});
    const Bounds box = Bounds::FromMinMax({-0.5f, 1, -0.5f}, {0.5f, 2, 0.5f});
    const Vector3 down(0, -1, 0), slanted = glm::normalize(Vector3(1, -1, 0));
    const ReachCase cases[] = {
        {"straight down onto its footprint", box, down, floor, Bounds::FromMinMax({-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f})},
        // At 45 degrees the box's bottom reaches the floor one along, its top two.
        {"slanted, stretched along the light", box, slanted, floor,
         Bounds::FromMinMax({0.5f, 0, -0.5f}, {2.5f, 0, 0.5f})},
        {"away from the floor", box, -down, floor, std::nullopt},
        {"beside the receiver along an axis the light does not move on", box, down,
         Bounds::FromMinMax({3, -0.1f, -1}, {5, 0, 1}), std::nullopt},
        {"a receiver the shadow passes over before it comes down", box, slanted,
         Bounds::FromMinMax({4, -0.1f, -1}, {5, 0, 1}), std::nullopt},
        {"a receiver around the caster", box, down, Bounds::FromMinMax({-1, 0, -1}, {1, 3, 1}),
         Bounds::FromMinMax({-0.5f, 0, -0.5f}, {0.5f, 2, 0.5f})},
    };
    for (const ReachCase& each : cases) {
        const std::optional<Bounds> reach = ShadowReach(each.caster, each.direction, each.receiver);
        ASSERT_EQ(reach.has_value(), each.reach.has_value()) << each.what;
        if (!reach) continue;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(reach->Min()[axis], each.reach->Min()[axis], 1e-4f) << each.what << ", axis " << axis;
            EXPECT_NEAR(reach->Max()[axis], each.reach->Max()[axis], 1e-4f) << each.what << ", axis " << axis;
        }
    }
}

TEST(ShadowReach, ABoxProjectsToThePixelsItCoversOfWhatLiesBeforeTheEye) {
    // Looking along -z from the origin, with half of the viewport's width a unit at a distance of 1.
    const Matrix4 projection = glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 100.0f);
    const glm::ivec4 viewport(10, 20, 200, 200);
    // From 101.3 to 148.7 pixels along each axis, and a pixel beyond.
    const glm::ivec4 rect =
        ProjectedRect(Bounds::FromMinMax({0.013f, 0.013f, -1}, {0.487f, 0.487f, -1}), projection, viewport);
    EXPECT_EQ(rect, glm::ivec4(10 + 100, 20 + 100, 50, 50));
    EXPECT_EQ(ProjectedRect(Bounds::FromMinMax({-1, -1, -1}, {1, 1, 1}), projection, viewport), viewport);
    // A floor below the eye that reaches behind it covers the bottom of the view, up to its far edge.
    const glm::ivec4 floor = ProjectedRect(Bounds::FromMinMax({-1, -1, -9}, {1, -1, 9}), projection, viewport);
    EXPECT_EQ(glm::ivec2(floor), glm::ivec2(viewport)) << "from the bottom left corner";
    EXPECT_EQ(floor.z, viewport.z);
    EXPECT_NEAR(floor.w, 100 - 100 / 9.0f, 2) << "to just below the middle";
    EXPECT_EQ(ProjectedRect(Bounds::FromMinMax({-1, -1, 1}, {1, 1, 2}), projection, viewport).z, 0) << "behind";
    const glm::ivec4 aside = ProjectedRect(Bounds::FromMinMax({5, 0, -2}, {6, 1, -1}), projection, viewport);
    EXPECT_LE(aside.z, 0) << "out of view";
}

/// What the merge must give: of all pairs, the first whose join adds least is joined, until at most `most` remain and
/// every join would add.
std::vector<glm::ivec4> MergedOneByOne(std::vector<glm::ivec4> rects, size_t most) {
    const auto size = [](const glm::ivec4& rect) { return int64_t{rect.z} * rect.w; };
    const auto join = [](const glm::ivec4& a, const glm::ivec4& b) {
        const glm::ivec2 low = glm::min(glm::ivec2(a), glm::ivec2(b));
        const glm::ivec2 high = glm::max(glm::ivec2(a) + glm::ivec2(a.z, a.w), glm::ivec2(b) + glm::ivec2(b.z, b.w));
        return glm::ivec4(low, high - low);
    };
    while (rects.size() > 1) {
        size_t first = 0, second = 1;
        int64_t least = INT64_MAX;
        for (size_t a = 0; a < rects.size(); ++a) {
            for (size_t b = a + 1; b < rects.size(); ++b) {
                const int64_t added = size(join(rects[a], rects[b])) - size(rects[a]) - size(rects[b]);
                if (added < least) std::tie(first, second, least) = std::tuple(a, b, added);
            }
        }
        if (least > 0 && rects.size() <= most) break;
        rects[first] = join(rects[first], rects[second]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(second));
    }
    return rects;
}

TEST(ShadowReach, RectanglesMergeIntoTheFewThatAddLeast) {
    // Apart, overlapping, nested, in a row that touches, and the same one twice.
    const std::vector<glm::ivec4> apart = {{0, 0, 10, 10}, {100, 100, 10, 10}};
    EXPECT_EQ(MergedOneByOne(apart, 4), apart);
    const std::vector<std::vector<glm::ivec4>> cases = {
        apart,
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {200, 0, 5, 5}},
        {{0, 0, 100, 100}, {10, 10, 5, 5}, {20, 20, 5, 5}, {300, 300, 1, 1}},
        {{0, 0, 10, 10}, {10, 0, 10, 10}, {20, 0, 10, 10}, {30, 0, 10, 10}, {40, 0, 10, 10}, {50, 0, 10, 10}},
        {{3, 3, 7, 7}, {3, 3, 7, 7}},
        {},
    };
    for (const std::vector<glm::ivec4>& rects : cases) {
        for (const size_t most : {size_t{1}, size_t{2}, size_t{4}}) {
            std::vector<glm::ivec4> merged = rects;
            MergeRects(merged, most);
            EXPECT_EQ(merged, MergedOneByOne(rects, most)) << rects.size() << " rectangles, at most " << most;
        }
    }
    // Many shadows on one floor, as a set of racks casts them, with ties among equal rectangles.
    std::mt19937 random(5);
    for (int round = 0; round < 40; ++round) {
        std::vector<glm::ivec4> rects(std::uniform_int_distribution<size_t>(2, 60)(random));
        for (glm::ivec4& rect : rects) {
            rect = {std::uniform_int_distribution(0, 50)(random) * 8, std::uniform_int_distribution(0, 50)(random) * 8,
                    std::uniform_int_distribution(1, 8)(random) * 8, std::uniform_int_distribution(1, 8)(random) * 8};
        }
        std::vector<glm::ivec4> merged = rects;
        MergeRects(merged, 4);
        EXPECT_EQ(merged, MergedOneByOne(rects, 4)) << "round " << round;
    }
}

}  // namespace
}  // namespace Praxim
