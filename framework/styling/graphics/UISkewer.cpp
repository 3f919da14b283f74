/*
 * Shears a graphic's vertices and switches the sprite of an image. The skew setters mark the mesh
 * dirty only when the value really changes, and `ModifyMesh` applies both factors to each vertex.
 */
#include "framework/styling/graphics/UISkewer.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"

namespace Praxim {

void UISkewer::Describe(TypeBuilder<UISkewer>& type) {
    type.Base<MeshEffect>()
        .Field("ySkew", &UISkewer::ySkew, &UISkewer::SetYSkew)
        .Field("xSkew", &UISkewer::xSkew, &UISkewer::SetXSkew);
}

void UISkewer::SetXSkew(float value) {
    if (std::exchange(xSkew, value) != value) MarkMeshDirty();
}

void UISkewer::SetYSkew(float value) {
    if (std::exchange(ySkew, value) != value) MarkMeshDirty();
}

void UISkewer::ModifyMesh(Mesh& mesh, const Graphic&) {
    for (Vertex& vertex : mesh.Vertices()) {
        // A copy, since each new coordinate needs both old ones: with both skews at 0.5, (2, 4)
        // becomes (4, 5).
        const Vector2 at = vertex.Position;
        vertex.Position = {at.x + at.y * xSkew, at.y + at.x * ySkew};
    }
}

void MultiImage::Describe(TypeBuilder<MultiImage>& type) {
    type.Base<Component>()
        .Field("sprites", &MultiImage::sprites)
        .Field("indexOffset", &MultiImage::indexOffset)
        .Method("SetActiveImage", &MultiImage::SetActiveImage);
}

void MultiImage::SetActiveImage(int index) {
    if (sprites.empty()) throw ArgumentOutOfRangeException("index");
    // With three sprites and the default offset of 1, index -1 gives 0 and index 5 gives 2.
    const int chosen = std::clamp(index + indexOffset, 0, static_cast<int>(sprites.size()) - 1);
    if (const Ref<Image> image = GetComponent<Image>()) image->SetSprite(sprites[chosen]);
}

}  // namespace Praxim
