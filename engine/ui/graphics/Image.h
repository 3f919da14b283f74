#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/graphics/BoxGraphic.h"

namespace Praxim {

enum class ImageMode {
    Simple,
    /// The sprite's border keeps its size while the middle stretches. Radius, border and fit do not apply.
    Sliced,
    /// Only a share of it shows, as in a progress bar or a clock face.
    Filled,
};

/// Which way a filled image grows. The two round ways start at the top.
enum class FillWay { Right, Left, Up, Down, Clockwise, Anticlockwise };

/// Shows a sprite or, without one, its colour.
class Image : public BoxGraphic {
public:
    static void Describe(TypeBuilder<Image>& type);

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> value);

    ImageMode Mode() const { return mode; }
    void SetMode(ImageMode value);

    /// Whether a sliced image draws its middle.
    bool FillCenter() const { return fillCenter; }
    void SetFillCenter(bool value) { SetAndRefill(fillCenter, value); }

    /// From 0 to 1.
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value) { SetAndRefill(fillAmount, value > 0 ? Clamp01(value) : 0); }
    FillWay GetFillWay() const { return fillWay; }
    void SetFillWay(FillWay value) { SetAndRefill(fillWay, value); }

    std::shared_ptr<const Texture> MainTexture() const override;
    Vector2 PictureSize() const override { return sprite ? sprite->Size() : Vector2(); }
    LayoutWish WishedWidth() override;
    LayoutWish WishedHeight(float width) override;

protected:
    void FillMesh(Mesh& mesh) override;

private:
    Insets Slices() const;
    bool IsSliced() const { return mode == ImageMode::Sliced && Slices() != Insets(); }
    void AddSlices(Mesh& mesh) const;
    void CutToAmount(Mesh& mesh) const;

    std::shared_ptr<Sprite> sprite;
    ImageMode mode = ImageMode::Simple;
    /// In place of the sprite's own border, which a picture file cannot give.
    std::optional<Insets> slices;
    bool fillCenter = true;
    float fillAmount = 1;
    FillWay fillWay = FillWay::Right;
};

}  // namespace Praxim
