#pragma once

#include <memory>
#include <vector>

#include "engine/ui/graphics/Graphic.h"

namespace Praxim {

class Sprite;

/// Shears the mesh of the graphic on its object: each point moves `xSkew` to the right per unit that it stands above
/// the pivot, and `ySkew` up per unit to the right.
class UISkewer final : public MeshEffect {
public:
    static void Describe(TypeBuilder<UISkewer>& type);

    float XSkew() const { return xSkew; }
    void SetXSkew(float value);
    float YSkew() const { return ySkew; }
    void SetYSkew(float value);

    void ModifyMesh(Mesh& mesh, const Graphic& graphic) override;

private:
    float ySkew = 0, xSkew = 0;
};

/// Chooses which of its sprites the image on its object shows.
class MultiImage final : public Component {
public:
    static void Describe(TypeBuilder<MultiImage>& type);

    /// Shows the sprite at the index plus `indexOffset`, kept within the list. Throws `ArgumentOutOfRangeException`
    /// when the list is empty.
    void SetActiveImage(int index);
    void SetSprites(std::vector<std::shared_ptr<Sprite>> value) { sprites = std::move(value); }

private:
    std::vector<std::shared_ptr<Sprite>> sprites;
    int indexOffset = 1;
};

}  // namespace Praxim
