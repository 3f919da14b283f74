#include "engine/core/Exceptions.h"
#include "engine/world/Renderers.h"
#include "tests/support/EngineTest.h"

namespace Praxim {
namespace {

std::shared_ptr<Mesh3D> Quad() {
    auto mesh = std::make_shared<Mesh3D>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    mesh->SetTriangles({0, 1, 2, 2, 3, 0});
    return mesh;
}

TEST(Mesh, RefusesTrianglesThatAreNotWholeOrReachBeyondItsVertices) {
    Mesh3D mesh = *Quad();
    EXPECT_THROW(mesh.SetTriangles({0, 1}), ArgumentOutOfRangeException);
    EXPECT_THROW(mesh.AddSubMesh(std::vector<uint32_t>{0, 1, 4}), ArgumentOutOfRangeException);
    EXPECT_THROW(mesh.SetNormals({{0, 0, 1}}), ArgumentOutOfRangeException);
    EXPECT_EQ(mesh.Indices().size(), 6u);
    mesh.AddSubMesh(std::vector<uint32_t>{3, 2, 1});
    EXPECT_EQ(mesh.IndicesOf(1)[0], 3u);
    EXPECT_THROW(mesh.IndicesOf(2), ArgumentOutOfRangeException);
}

TEST(Mesh, WorksOutFacingNormalsAndItsBounds) {
    Mesh3D mesh = *Quad();
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    for (const Vector3& normal : mesh.Normals()) EXPECT_EQ(normal, Vector3(0, 0, 1));
    EXPECT_EQ(mesh.GetBounds().Center, Vector3(0.5f, 0.5f, 0));
    EXPECT_EQ(mesh.GetBounds().Extents, Vector3(0.5f, 0.5f, 0));
}

struct Renderers : EngineTest {};

TEST_F(Renderers, BlendShapeWeightsReadBackExactlyAsWrittenBeyondTheirScale) {
    auto mesh = Quad();
    mesh->AddBlendShape({"Blink_Left", std::vector<Vector3>(4, Vector3(0, 1, 0)), {}});
    const auto object = SceneObject::Create("Face");
    const Ref<SkinnedMeshRenderer> face = object->AddComponent<SkinnedMeshRenderer>();
    face->SetSharedMesh(mesh);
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
    EXPECT_NE(own[0], own[1]);
    EXPECT_EQ(renderer->Materials()[0], own[0]);
    EXPECT_EQ(renderer->WorldBounds().Center, Vector3(0.5f, 0.5f, 0));
}

}  // namespace
}  // namespace Praxim
