/*
 * Fits a rectangle to its parent by stretching its anchors over the whole parent and taking the
 * excess off one axis through the size delta. Fit runs on enabling, on a resize and on a change of
 * parent, and works from the parent's size at that moment.
 */
#include "app/shell/widgets/LenientAspectRatioFitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Logger.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"

namespace Praxim {

void LenientAspectRatioFitter::Describe(TypeBuilder<LenientAspectRatioFitter>& type) {
    type.Base<Component>()
        .Field("minAspectRatio", &LenientAspectRatioFitter::minAspectRatio)
        .Field("maxAspectRatio", &LenientAspectRatioFitter::maxAspectRatio);
}

void LenientAspectRatioFitter::Fit() {
    if (!IsActiveAndEnabled()) return;
    RectTransform& rect = GetRectTransform();
    const auto parentObject = Object().Parent();
    const Vector2 parent = parentObject ? parentObject->GetRectTransform().Size() : Vector2{};
    const float ratio = std::max(minAspectRatio, std::min(parent.x / parent.y, maxAspectRatio));
    // Since the anchors span the parent, the delta is added to the parent's size. With both bounds
    // at 1, a parent of 200 by 100 gives {-100, 0} and so a square of 100.
    const Vector2 sizeDelta =
        parent.x > parent.y * ratio ? Vector2{parent.y * ratio - parent.x, 0} : Vector2{0, parent.x / ratio - parent.y};
    if (std::isnan(ratio) || std::isnan(sizeDelta.x) || std::isnan(sizeDelta.y)) {
        Logger::Warning("Lenient aspect ratio fitter produced NaN value, will not apply", &Object());
        return;
    }
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta(sizeDelta);
}

void LenientAspectRatioFitter::OnDisabled() {
    if (const auto parent = Object().Parent()) parent->MarkChanged();
}

}  // namespace Praxim
