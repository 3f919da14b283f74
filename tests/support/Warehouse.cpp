/*
 * Builds simple meshes in code and marks them as walkable or as obstacles for navigation. The
 * floor and the boxes pass their vertices and triangles to one helper that makes the scene object,
 * and `Build` arranges them into a warehouse.
 */
#include "tests/support/Warehouse.h"

#include "engine/navigation/NavigationArea.h"
#include "engine/scene/SceneObject.h"
#include "engine/world/Renderers.h"

namespace Praxim::Warehouse {
namespace {

Ref<SceneObject> Add(const char* name, Vector3 position, std::vector<Vector3> vertices, std::vector<uint32_t> triangles,
                     NavigationAreaKind kind) {
    auto mesh = std::make_shared<Mesh3D>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    const auto object = SceneObject::Create(name);
    object->GetTransform().SetPosition(position);
    object->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    object->AddComponent<NavigationArea>()->SetKind(kind);
    return object;
}

}  // namespace

Ref<SceneObject> AddFloor(Vector3 centre, Vector2 size) {
    // The `y` of a `Vector2` size is the depth, along the world's z axis.
    const float x = size.x / 2, z = size.y / 2;
    // Anticlockwise seen from above.
    return Add("Floor", centre, {{-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}}, {0, 1, 2, 0, 2, 3},
               NavigationAreaKind::Walkable);
}

Ref<SceneObject> AddObstacle(Vector3 foot, Vector3 size) {
    const float x = size.x / 2, z = size.z / 2;
    std::vector<Vector3> corners;
    for (const float y : {0.0f, size.y}) {
        for (const Vector2& corner : {Vector2(-x, -z), Vector2(-x, z), Vector2(x, z), Vector2(x, -z)}) {
            corners.emplace_back(corner.x, y, corner.y);
        }
    }
    // Corners 0 to 3 go round the foot and 4 to 7 round the top in the same order. The top is
    // wound like the floor, the bottom the other way, so that it faces down.
    std::vector<uint32_t> triangles = {4, 5, 6, 4, 6, 7, 0, 2, 1, 0, 3, 2};
    for (uint32_t side = 0; side < 4; ++side) {
        // The remainder closes the ring: side 3 joins corners 3 and 0 with 4 and 7 above them.
        const uint32_t next = (side + 1) % 4;
        triangles.insert(triangles.end(), {side, next, next + 4, side, next + 4, side + 4});
    }
    return Add("Obstacle", foot, std::move(corners), std::move(triangles), NavigationAreaKind::Obstacle);
}

std::vector<Vector3> Build() {
    AddFloor({}, {40, 30});
    std::vector<Vector3> aisles;
    for (int row = -3; row <= 3; ++row) {
        // Rows lie 3.5 apart, from z = -10.5 to 10.5; less the depth of 1.2, that leaves the 2.3
        // between them.
        const float z = 3.5f * static_cast<float>(row);
        for (const float x : {-11.0f, 1.0f, 13.0f}) AddObstacle({x, 0, z}, {10, 2.5f, 1.2f});
        for (int column = -8; column <= 8; ++column) {
            // Half the spacing of 3.5 puts a point midway between two rows. The last row has none
            // beyond it, so six aisles of 17 points give 102, listed aisle by aisle.
            if (row < 3) aisles.emplace_back(2.2f * static_cast<float>(column), 0, z + 1.75f);
        }
    }
    return aisles;
}

}  // namespace Praxim::Warehouse
