/*
 * Checks triangle meshes from the data they hold up to what the world gathers for drawing. The
 * plain tests build a mesh by hand or from a shape maker, then read back its indices, normals,
 * bounds, levels of detail, drawing order and closedness. The fixture's tests put meshes on scene
 * objects and read their renderers; the last one also steps the engine and looks at the draws and
 * shadows of the first view. Quad stands for a mesh too small to have coarser levels, Ball for one
 * large enough to have several.
 */
#include "engine/core/Exceptions.h"
#include "engine/scene/Scene.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/world/Light.h"
#include "engine/world/Renderers.h"
#include "engine/world/SkinnedMeshRenderer.h"
#include "engine/world/WorldSystem.h"
#include "tests/support/EngineTest.h"

namespace Praxim {
namespace {

// A unit square in the plane z = 0 whose two triangles share the diagonal from 0 to 2. Both are
// wound so that the cross product of their edges points along +z: (1, 0, 0) x (1, 1, 0) = (0, 0,
// 1).
std::shared_ptr<Mesh3D> Quad() {
    auto mesh = std::make_shared<Mesh3D>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    mesh->SetTriangles({0, 1, 2, 2, 3, 0});
    return mesh;
}

TEST(Mesh, RefusesTrianglesThatAreNotWholeOrReachBeyondItsVertices) {
    Mesh3D mesh = *Quad();
    EXPECT_THROW(mesh.SetTriangles({0, 1}), ArgumentOutOfRangeException);
    // Four vertices make 3 the highest index, so 4 is the first one refused.
    EXPECT_THROW(mesh.AddSubMesh(std::vector<uint32_t>{0, 1, 4}), ArgumentOutOfRangeException);
    EXPECT_THROW(mesh.SetNormals({{0, 0, 1}}), ArgumentOutOfRangeException);
    // A refused call must leave the mesh as it was: still the six indices of the square.
    EXPECT_EQ(mesh.Indices().size(), 6u);
    mesh.AddSubMesh(std::vector<uint32_t>{3, 2, 1});
    // The square's own triangles are sub-mesh 0, so the added one is 1 and 2 does not exist.
    EXPECT_EQ(mesh.IndicesOf(1)[0], 3u);
    EXPECT_THROW(mesh.IndicesOf(2), ArgumentOutOfRangeException);
}

TEST(Mesh, WorksOutFacingNormalsAndItsBounds) {
    Mesh3D mesh = *Quad();
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    for (const Vector3& normal : mesh.Normals()) EXPECT_EQ(normal, Vector3(0, 0, 1));
    EXPECT_EQ(mesh.GetBounds().Center, Vector3(0.5f, 0.5f, 0));
    // Extents are half sizes, measured from the centre: a side of 1 gives 0.5, and the flat z
    // gives 0.
    EXPECT_EQ(mesh.GetBounds().Extents, Vector3(0.5f, 0.5f, 0));
}

// The navigation arrow's head is a cone, the helmet a dome: each must close around what it holds, since the drawing
// leaves out the faces that such a mesh turns away, and face outward everywhere, its top too.
TEST(Mesh, ConesAndDomesFillTheirBoxTopUpAndCloseFacingOutward) {
    // The counts are written per segment: 16 * 2 = 32 triangles for the cone, and 16 * 11 + 16 =
    // 192 for the dome.
    const struct {
        std::shared_ptr<Mesh3D> mesh;
        std::string name;
        size_t triangles;
    } shapes[] = {
        {Mesh3D::Cone({2, 3, 1}, 16), "Cone", 16u * 2},
        {Mesh3D::Dome({2, 3, 1}, 16, 6), "Dome", 16u * (5 * 2 + 1) + 16},
    };
    for (const auto& [mesh, name, triangles] : shapes) {
        SCOPED_TRACE(name);
        EXPECT_EQ(mesh->Name(), name);
        EXPECT_NEAR(glm::distance(mesh->GetBounds().Center, Vector3(0)), 0, 1e-5f);
        // Half of the box of 2 by 3 by 1 that both shapes were asked to fill.
        EXPECT_NEAR(glm::distance(mesh->GetBounds().Extents, Vector3(1, 1.5f, 0.5f)), 0, 1e-5f);
        const std::span<const Vector3> at = mesh->Vertices();
        const std::span<const uint32_t> indices = mesh->Indices();
        EXPECT_EQ(indices.size(), triangles * 3);
        for (size_t i = 0; i < indices.size(); i += 3) {
            const Vector3 a = at[indices[i]], b = at[indices[i + 1]], c = at[indices[i + 2]];
            // Both shapes bulge around the origin, so an outward normal points the same way as the
            // triangle's middle seen from there. A triangle without area gives no valid normal,
            // and the comparison then fails too.
            const Vector3 facing = glm::normalize(glm::cross(b - a, c - a));
            EXPECT_GT(glm::dot(facing, (a + b + c) / 3.0f), 0) << "triangle " << i / 3 << " faces inward";
            for (const uint32_t corner : {indices[i], indices[i + 1], indices[i + 2]}) {
                // With unit normals, 0.3 allows about 72 degrees between a corner's normal and its
                // face: room for smoothing, but not for a normal that points away.
                EXPECT_GT(glm::dot(mesh->Normals()[corner], facing), 0.3f) << "vertex " << corner;
            }
        }
        EXPECT_TRUE(mesh->IsClosed());
        EXPECT_TRUE(std::ranges::any_of(at, [](Vector3 vertex) { return vertex == Vector3(0, 1.5f, 0); }));
    }
}

/// A ball of many small triangles in two halves, one sub-mesh each.
std::shared_ptr<Mesh3D> Ball(int rings = 40, int segments = 60) {
    std::vector<Vector3> positions;
    for (int ring = 0; ring <= rings; ++ring) {
        const float polar = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
        // The last column repeats the positions of the first, so a ring has segments + 1 vertices:
        // 41 * 61 = 2501 by default.
        for (int segment = 0; segment <= segments; ++segment) {
            const float angle = glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(segments);
            positions.emplace_back(std::sin(polar) * std::cos(angle), std::cos(polar),
                                   std::sin(polar) * std::sin(angle));
        }
    }
    std::vector<uint32_t> upper, lower;
    for (int ring = 0; ring < rings; ++ring) {
        for (int segment = 0; segment < segments; ++segment) {
            const auto at = [&](int r, int s) { return static_cast<uint32_t>(r * (segments + 1) + s); };
            // With 40 rings, ring 20 lies on the equator, so rows 0 to 19 go to the upper half and
            // 20 to 39 to the lower.
            auto& half = ring < rings / 2 ? upper : lower;
            // Two triangles for each cell, 4800 by default. At either pole one of the two shrinks
            // to nothing, as a whole ring lies on one point there.
            half.insert(half.end(), {at(ring, segment), at(ring, segment + 1), at(ring + 1, segment + 1),
                                     at(ring, segment), at(ring + 1, segment + 1), at(ring + 1, segment)});
        }
    }
    auto mesh = std::make_shared<Mesh3D>();
    mesh->SetVertices(std::move(positions));
    mesh->SetTriangles(std::move(upper));
    mesh->AddSubMesh(lower);
    return mesh;
}

TEST(Mesh, CoarserLevelsHalveTheTrianglesOverTheSameVerticesAndKeepTheirSubMeshes) {
    const auto ball = Ball();
    const std::span<const MeshDetail> details = ball->Details();
    ASSERT_GE(details.size(), 2u);
    // The full mesh is what the first level is measured against; each level after that is measured
    // against the one before.
    size_t finer = ball->Indices().size();
    float error = 0;
    for (const MeshDetail& detail : details) {
        // The bound is looser than a half: from 14400 indices the first level may keep up to
        // 11520.
        EXPECT_LE(detail.Indices.size(), finer * 4 / 5);
        EXPECT_GT(detail.Error, error) << "errors add up level by level";
        EXPECT_LT(detail.Error, 0.05f) << "of a ball of radius 1";
        ASSERT_EQ(detail.SubMeshes.size(), 2u);
        EXPECT_EQ(detail.SubMeshes[0].FirstIndex, 0u);
        // The two ranges must follow each other without a gap and end with the level's indices, so
        // that each triangle belongs to one sub-mesh.
        EXPECT_EQ(detail.SubMeshes[1].FirstIndex, detail.SubMeshes[0].IndexCount);
        EXPECT_EQ(detail.SubMeshes[1].FirstIndex + detail.SubMeshes[1].IndexCount, detail.Indices.size());
        // The lower half stays below the equator, where the two sub-meshes meet.
        for (size_t at = detail.SubMeshes[1].FirstIndex; at < detail.Indices.size(); ++at) {
            ASSERT_LT(detail.Indices[at], ball->Vertices().size());
            EXPECT_LE(ball->Vertices()[detail.Indices[at]].y, 1e-5f);
        }
        finer = detail.Indices.size();
        error = detail.Error;
    }
    EXPECT_TRUE(Quad()->Details().empty()) << "too small to gain";
}

// With the levels come the order that the driver is given the vertices in and whether the mesh is closed, so that a
// mesh read on a worker is drawn without working them out.
TEST(Mesh, LevelsOfDetailDrawingOrderAndClosednessAreMadeOnceAndAgainOnlyWhenThePositionsOrTrianglesChange) {
    const auto ball = Ball();
    // The addresses tell whether the arrays were made again: equal contents alone would not show
    // it.
    const uint32_t* first = ball->Details().front().Indices.data();
    const uint32_t* order = ball->DrawingOrder().data();
    EXPECT_EQ(ball->DrawingOrder().size(), ball->Vertices().size());
    ball->AddBlendShape({"Swell", std::vector<Vector3>(ball->Vertices().size(), Vector3(0.1f)), {}});
    ball->RecalculateNormals();
    EXPECT_EQ(ball->Details().front().Indices.data(), first) << "a blend shape or normals leave the triangles";
    EXPECT_EQ(ball->DrawingOrder().data(), order);
    const Mesh3D copy = *ball;
    EXPECT_EQ(copy.Details().size(), ball->Details().size());
    EXPECT_TRUE(std::ranges::equal(copy.DrawingOrder(), ball->DrawingOrder()));
    // The indices are copied out first, since the span looks into the mesh that is about to
    // replace them. Only the upper half is set, which leaves one sub-mesh.
    ball->SetTriangles(std::vector<uint32_t>(ball->IndicesOf(0).begin(), ball->IndicesOf(0).end()));
    ASSERT_FALSE(ball->Details().empty());
    EXPECT_EQ(ball->Details().front().SubMeshes.size(), 1u);
    EXPECT_TRUE(Quad()->DrawingOrder().empty()) << "a mesh without levels keeps its own order";

    const auto box = Mesh3D::Box();
    EXPECT_TRUE(box->IsClosed());
    // Seen from outside each side, its picture runs to the viewer's right and up, as a view along z has x to its right:
    // a sign on a wall does not read mirrored.
    for (size_t side = 0; side < 6; ++side) {
        // Each side has four vertices of its own, so side 2 starts at vertex 8.
        const size_t first = side * 4;
        const std::span<const Vector3> at(box->Vertices().data() + first, 4);
        const std::span<const Vector2> uv(box->Uv().data() + first, 4);
        // Finds a side's corner by its texture coordinate, which must be there exactly.
        const auto corner = [&](Vector2 wanted) { return at[std::ranges::find(uv, wanted) - uv.begin()]; };
        const Vector3 right = glm::normalize(corner({1, 0}) - corner({0, 0}));
        const Vector3 up = glm::normalize(corner({0, 1}) - corner({0, 0}));
        const Vector3 outward = glm::normalize(at[0] + at[1] + at[2] + at[3]);
        // For the side towards a viewer who looks along +z, outward is (0, 0, -1) and up (0, 1,
        // 0), whose cross product is (1, 0, 0), the viewer's right.
        EXPECT_LT(glm::distance(glm::cross(outward, up), right), 1e-5f) << "side " << side;
        EXPECT_GT(glm::dot(box->Normals()[first], outward), 0.99f) << "side " << side;
    }
    EXPECT_TRUE(Mesh3D(*box).IsClosed());
    // The last six indices are the two triangles of one side.
    box->SetTriangles(std::vector<uint32_t>(box->Indices().begin(), box->Indices().end() - 6));
    EXPECT_FALSE(box->IsClosed()) << "a box without a side is open";
}

struct Renderers : EngineTest {};

TEST_F(Renderers, BlendShapeWeightsReadBackExactlyAsWrittenBeyondTheirScale) {
    auto mesh = Quad();
    mesh->AddBlendShape({"Blink_Left", std::vector<Vector3>(4, Vector3(0, 1, 0)), {}});
    const auto object = SceneObject::Create("Face");
    const Ref<SkinnedMeshRenderer> face = object->AddComponent<SkinnedMeshRenderer>();
    face->SetSharedMesh(mesh);
    // These values have exact binary forms, so they can be compared without a tolerance.
    for (const float weight : {-12.5f, 0.0f, 80.0f, 180.25f}) {
        face->SetBlendShapeWeight(0, weight);
        EXPECT_EQ(face->GetBlendShapeWeight(0), weight);
    }
    EXPECT_THROW(face->SetBlendShapeWeight(1, 1), ArgumentOutOfRangeException);
}

TEST_F(Renderers, OwnMaterialsAreCopiesThatLeaveTheSharedOnesAlone) {
    const auto shared = std::make_shared<Material>();
    const auto object = SceneObject::Create("Box");
    object->AddComponent<MeshFilter>()->SetSharedMesh(Quad());
    const Ref<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterials({shared, shared});
    const std::span<const std::shared_ptr<Material>> own = renderer->Materials();
    own[0]->SetMainColor(Color(1, 0, 0));
    EXPECT_EQ(shared->MainColor(), Color::White());
    // Two slots that share one material still get a copy each.
    EXPECT_NE(own[0], own[1]);
    // Asking again must give the same copy, or the colour set above would be lost.
    EXPECT_EQ(renderer->Materials()[0], own[0]);
    EXPECT_EQ(renderer->WorldBounds().Center, Vector3(0.5f, 0.5f, 0));
}

TEST_F(Renderers, WhatIsSeenFromAfarIsDrawnAndCastsItsShadowCoarser) {
    CanvasSystem::Current().SetScreenSize({540, 960});
    Add<Camera>("Camera")->SetFieldOfView(60);
    Add<Light>("Sun")->GetTransform().SetRotation(FromEuler({50, -30, 0}));
    const auto ball = Ball();
    // Two materials for the ball's two sub-meshes make two draws an object, hence the four below.
    const auto place = [&](const char* name, Vector3 position) {
        const auto object = SceneObject::Create(name);
        object->GetTransform().SetPosition(position);
        object->AddComponent<MeshFilter>()->SetSharedMesh(ball);
        object->AddComponent<MeshRenderer>()->SetSharedMaterials(
            {std::make_shared<Material>(), std::make_shared<Material>()});
    };
    place("Near", {0, 0, 3});
    place("Far", {0, 0, 80});
    Step();
    const std::vector<WorldDraw>& draws = WorldSystem::Current().Views().front().Draws;
    ASSERT_EQ(draws.size(), 4u);
    const auto detailOf = [&](float z) {
        return std::ranges::find_if(draws, [&](const WorldDraw& draw) { return draw.Box.Center.z == z; })->Detail;
    };
    EXPECT_EQ(detailOf(3), 0) << "a pixel there is smaller than any level's error";
    // Level 0 is the full mesh, so the number of levels names the coarsest. At 80 units, 60
    // degrees span about 92 units; over at most 960 pixels that is 0.096 a pixel, more than the
    // 0.05 that bounds a level's error.
    EXPECT_EQ(detailOf(80), std::ssize(ball->Details()));
    for (const WorldDraw& draw : draws) EXPECT_GT(draw.ShadowDetail, 0) << "a map over 77 m has coarse texels";
    EXPECT_EQ(WorldSystem::Current().Views().front().Shadows.Resolution, 1024);

    Scenes::Find("Far")->SetActive(false);
    Step();
    EXPECT_EQ(WorldSystem::Current().Views().front().Shadows.Resolution, 512)
        << "over the near ball alone, no texel is coarser than 8 mm at half the size";
}

}  // namespace
}  // namespace Praxim
