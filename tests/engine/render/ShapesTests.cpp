/*
 * Checks shapes by the area that their triangles cover: each case builds a mesh, and Ink adds it
 * up to compare with an area worked out by hand.
 */
#include <array>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/render/Shapes.h"

namespace Praxim {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

/// The area of the triangles, weighted by opacity: a gap or an overlap changes it, and a true fringe does not.
float Ink(const Mesh& mesh) {
    float ink = 0;
    for (size_t i = 0; i < mesh.Indices().size(); i += 3) {
        const auto corner = [&](int which) { return mesh.Vertices()[mesh.Indices()[i + which]]; };
        const glm::mat2 sides(corner(1).Position - corner(0).Position, corner(2).Position - corner(0).Position);
        // The determinant is twice the triangle's area, made positive so that the winding does not
        // matter. 765 is three times 255, so the alphas give the mean opacity.
        ink +=
            std::abs(glm::determinant(sides)) / 2 * (corner(0).Color.a + corner(1).Color.a + corner(2).Color.a) / 765;
    }
    return ink;
}

TEST(Shapes, CoverTheirTrueArea) {
    static constexpr Rect Box{10, 20, 200, 100};
    // The repeated point makes a segment of no length, which has no direction.
    static constexpr std::array<Vector2, 4> Bend{{{0, 0}, {100, 0}, {100, 0}, {100, 100}}};
    // The pill's radius of 999 is held to half the height, 50, which leaves a square of 100 by 100
    // and a disc of 2500 Pi.
    const struct {
        const char* name;
        void (*add)(Mesh&);
        float area;
    } cases[]{
        {"square corners", [](Mesh& mesh) { Shapes::AddRoundedRect(mesh, Box, 0, {}); }, 20000},
        {"one corner", [](Mesh& mesh) { Shapes::AddRoundedRect(mesh, Box, {0, 40, 0, 0}, {}); }, 18400 + 400 * Pi},
        {"pill", [](Mesh& mesh) { Shapes::AddRoundedRect(mesh, Box, 999, {}); }, 10000 + 2500 * Pi},
        {"border", [](Mesh& mesh) { Shapes::AddBorder(mesh, Box, 0, 10, {}); }, 20000 - 180 * 80},
        {"hairline", [](Mesh& mesh) { Shapes::AddBorder(mesh, Box, 0, 0.5f, {}); }, 298},
        {"line", [](Mesh& mesh) { Shapes::AddLine(mesh, Bend, 10, {}); }, 2000 + 25 * Pi},
        {"feathered",
         [](Mesh& mesh) {
             mesh.AddRect(Box, Color::White());
             Shapes::Feather(mesh, std::array{0, 1, 1, 2, 3}, 1);
         },
         20000},
        {"slice",
         [](Mesh& mesh) {
             Shapes::AddCircle(mesh, {}, 100, {});
             // A sweep of 1.5 Pi out of the full 2 Pi is kept, three quarters of 10000 Pi.
             Shapes::CutSlice(mesh, {}, 1, 1.5f * Pi, 1);
         },
         7500 * Pi},
        {"no size", [](Mesh& mesh) { Shapes::AddRoundedRect(mesh, {0, 0, NAN, 10}, 5, {}); }, 0},
    };
    for (const auto& shape : cases) {
        Mesh mesh;
        shape.add(mesh);
        // For an area of 0 the tolerance is 0 too, so the shape without a size must add no ink and
        // no NaN.
        EXPECT_NEAR(Ink(mesh), shape.area, shape.area * 0.004) << shape.name;
    }
}

}  // namespace
}  // namespace Praxim
