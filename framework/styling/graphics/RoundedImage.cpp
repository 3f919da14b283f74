#include "framework/styling/graphics/RoundedImage.h"

#include "engine/render/Shapes.h"

namespace Praxim {

void RoundedImage::Describe(TypeBuilder<RoundedImage>& type) {
    type.Base<Image>()
        .Field("topLeftRounding", &RoundedImage::topLeftRounding, &RoundedImage::SetTopLeftRounding)
        .Field("topRightRounding", &RoundedImage::topRightRounding, &RoundedImage::SetTopRightRounding)
        .Field("bottomRightRounding", &RoundedImage::bottomRightRounding, &RoundedImage::SetBottomRightRounding)
        .Field("bottomLeftRounding", &RoundedImage::bottomLeftRounding, &RoundedImage::SetBottomLeftRounding)
        .Field("preserveAspectMode", &RoundedImage::preserveAspectMode, &RoundedImage::SetPreserveAspectMode)
        .Method("SetUniformRounding", &RoundedImage::SetUniformRounding);
}

RoundedImage::RoundedImage() {
    SetRadius(Rounding());
}

void RoundedImage::OnCreated() {
    Image::OnCreated();
    SetRadius(Rounding());
    SetPreserveAspectMode(preserveAspectMode);
}

void RoundedImage::SetRounding(float& corner, float value) {
    if (corner == value) return;
    corner = value;
    SetRadius(Rounding());
}

void RoundedImage::SetUniformRounding(float value) {
    if (Rounding() == CornerRadii(value)) return;
    topLeftRounding = topRightRounding = bottomRightRounding = bottomLeftRounding = value;
    SetRadius(Rounding());
}

void RoundedImage::SetPreserveAspectMode(PreserveAspectMode value) {
    static constexpr PictureFit Fits[]{PictureFit::Stretch, PictureFit::Contain, PictureFit::Cover};
    if (static_cast<size_t>(value) >= std::size(Fits)) throw ArgumentOutOfRangeException("preserveAspectMode");
    preserveAspectMode = value;
    SetFit(Fits[static_cast<size_t>(value)]);
}

float RoundedImage::ImageWidth() const {
    return DrawnRect().width;
}

float RoundedImage::ImageHeight() const {
    return DrawnRect().height;
}

float RoundedImage::ActualRounding(Corner corner) const {
    const float requested[]{topLeftRounding, topRightRounding, bottomRightRounding, bottomLeftRounding};
    return std::clamp(requested[static_cast<size_t>(corner)], 0.0f, MaxRounding() / 2);
}

void RoundedBorder::Describe(TypeBuilder<RoundedBorder>& type) {
    type.Base<RoundedImage>()
        .Field("width", &RoundedBorder::width, &RoundedBorder::SetWidth)
        .Method("SetUniformRounding", &RoundedBorder::SetUniformRounding);
}

RoundedBorder::RoundedBorder() {
    RoundedImage::SetUniformRounding(10);
}

void RoundedBorder::FillMesh(Mesh& mesh) {
    const float thickness = ActualRounding(Corner::TopLeft) * width;
    if (thickness > 0) Shapes::AddBorder(mesh, DrawnRect(), Radius(), thickness, MakeBrush());
}

}  // namespace Praxim
