#pragma once

#include "engine/scene/EngineEvent.h"
#include "engine/ui/events/Selectable.h"

namespace Praxim {

/// Picks a number by a tap or a drag, rising to the right or upwards. It anchors its `fill` and its `handle` along
/// their parents, which are the track.
class Slider : public Selectable, public IClickHandler, public IDragHandler {
public:
    static void Describe(TypeBuilder<Slider>& type);

    float GetValue() const { return value; }
    /// Kept within the range. A change raises `OnValueChanged` at once.
    void SetValue(float wanted);
    void SetValueSilently(float wanted);
    EngineEvent<float>& OnValueChanged() { return onValueChanged; }

    /// The value as a fraction of the range.
    float NormalizedValue() const { return InverseLerp(minValue, maxValue, value); }
    void SetNormalizedValue(float fraction) { SetValue(Lerp(minValue, maxValue, fraction)); }

    float MinValue() const { return minValue; }
    void SetMinValue(float limit);
    float MaxValue() const { return maxValue; }
    void SetMaxValue(float limit);

    // A press alone changes nothing: it may be the start of scrolling the page.
    void OnPointerClick(const PointerData& pointer) override { MoveTo(pointer.Position); }
    bool WantsDrag(const PointerData& pointer) const override;
    void OnDrag(const PointerData& pointer) override { MoveTo(pointer.Position); }

protected:
    void OnEnabled() override;

private:
    void MoveTo(Vector2 screenPosition);

    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    Axis axis = Axis::Horizontal;
    Ref<RectTransform> fill, handle;
    EngineEvent<float> onValueChanged;
};

}  // namespace Praxim
