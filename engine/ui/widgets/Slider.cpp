/*
 * Turns a tap or drag position into a value and shows that value through the anchors of the fill
 * and handle. Every change of value ends in SetValueSilently, which rounds, clamps and places both
 * parts; SetValue adds the event.
 */
#include "engine/ui/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/widgets/Anchoring.h"

namespace Praxim {

void Slider::Describe(TypeBuilder<Slider>& type) {
    type.Base<Selectable>()
        .Field("minValue", &Slider::minValue, &Slider::SetMinValue)
        .Field("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
        .Field("value", &Slider::value, &Slider::SetValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("axis", &Slider::axis)
        .Field("fill", &Slider::fill)
        .Field("handle", &Slider::handle)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Property("NormalizedValue", &Slider::NormalizedValue, &Slider::SetNormalizedValue)
        .Method("SetValueSilently", &Slider::SetValueSilently);
}

void Slider::SetValue(float wanted) {
    const float before = value;
    SetValueSilently(wanted);
    // Compared after clamping, so asking for more than the limit while already there raises
    // nothing.
    if (value != before) onValueChanged.Invoke(value);
}

void Slider::SetValueSilently(float wanted) {
    if (std::isnan(wanted)) return;
    // The limits may be reversed, and clamp needs them in order. From 10 to 0, a value of 10 still
    // gives the fraction 0.
    const auto [low, high] = std::minmax(minValue, maxValue);
    value = std::clamp(wholeNumbers ? std::round(wanted) : wanted, low, high);

    const float fraction = NormalizedValue();
    if (fill) SetAnchorSpan(*fill, axis, 0, fraction);
    if (handle) SetAnchorSpan(*handle, axis, fraction, fraction);
}

void Slider::SetMinValue(float limit) {
    minValue = limit;
    // Fits the value to the new limit, which may raise the event, and moves the parts even if the
    // value stays.
    SetValue(value);
}

void Slider::SetMaxValue(float limit) {
    maxValue = limit;
    SetValue(value);
}

bool Slider::WantsDrag(const PointerData& pointer) const {
    return IsInteractable() && pointer.HasMovedSideways() == (axis == Axis::Horizontal);
}

void Slider::OnEnabled() {
    Selectable::OnEnabled();
    // Places the parts without raising the event.
    SetValueSilently(value);
}

void Slider::MoveTo(Vector2 screenPosition) {
    if (!IsInteractable()) return;
    const Ref<RectTransform> part = handle ? handle : fill;
    const RectTransform& track = part ? part->Object().Parent()->GetRectTransform() : GetRectTransform();
    const Vector3 local = track.InverseTransformPoint({screenPosition, 0});
    const int along = static_cast<int>(axis);
    // On a track from -100 to 100, a tap at 50 gives 0.75, or 15 in a range of 0 to 20.
    SetNormalizedValue(InverseLerp(track.GetRect().Min()[along], track.GetRect().Max()[along], local[along]));
}

}  // namespace Praxim
