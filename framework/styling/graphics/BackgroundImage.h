#pragma once

#include <memory>

#include "engine/scene/EngineEvent.h"
#include "engine/ui/graphics/Image.h"

namespace Praxim {

/// Draws a whole texture into its rectangle: at its own size in the middle, stretched, as large as fits, covering it
/// with the overflow cut evenly, or repeated at its own size from the lower left corner. `OnDrawImage` follows each
/// drawing, with the area drawn in `ImageRect`.
class BackgroundImage final : public Graphic {
public:
    enum class SizingType { Center, Stretch, BestFitNoClipping, BestFitClipping, Tile };

    static void Describe(TypeBuilder<BackgroundImage>& type);

    /// Without a texture it draws plain colour, sized as a texture of four pixels square.
    std::shared_ptr<const Texture> MainTexture() const override { return texture; }
    void SetTexture(std::shared_ptr<const Texture> value);
    /// A sprite whose texture takes the place of the texture. Clearing it leaves the texture.
    const std::shared_ptr<Sprite>& OverrideSprite() const { return overrideSprite; }
    void SetOverrideSprite(std::shared_ptr<Sprite> value);

    SizingType Sizing() const { return sizing; }
    void SetSizing(SizingType value);

    /// Whether the last drawing of tiles was refused, as more than one mesh can hold.
    bool IsTextureTooSmallForTiling() const { return tooSmallForTiling; }
    const Rect& ImageRect() const { return imageRect; }
    EngineEvent<>& OnDrawImage() { return onDrawImage; }

protected:
    void FillMesh(Mesh& mesh) override;

private:
    void AddQuad(Mesh& mesh, const Rect& rect, const Rect& uv) const;
    void Drawn(const Rect& area);

    std::shared_ptr<const Texture> texture;
    SizingType sizing = SizingType::BestFitClipping;
    EngineEvent<> onDrawImage;
    std::shared_ptr<Sprite> overrideSprite;
    bool tooSmallForTiling = false;
    Rect imageRect;
};

/// Repeats its sprite's whole texture `tiling` times across its rectangle, shifted by the fraction of `offset`.
class TiledImage final : public Image {
public:
    static void Describe(TypeBuilder<TiledImage>& type);

    Vector2 Tiling() const { return tiling; }
    void SetTiling(Vector2 value);
    Vector2 Offset() const { return offset; }
    void SetOffset(Vector2 value);

protected:
    void FillMesh(Mesh& mesh) override;

private:
    Vector2 tiling{1, 1};
    Vector2 offset;
};

}  // namespace Praxim
