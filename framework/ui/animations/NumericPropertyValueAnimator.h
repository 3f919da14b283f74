#pragma once

#include <memory>

#include "framework/events/handlers/ValueEventPlugin.h"
#include "framework/foundation/log/DebugLevel.h"
#include "framework/foundation/tweening/TweenPreset.h"

namespace Praxim {

/// Makes a bound number count from its previous value to each new one.
class NumericPropertyValueAnimator final : public ValueEventPlugin {
public:
    /// Whether the timing comes from the component's own preset or from a shared one.
    enum class TweenSettingsSource { Local, Asset };

    static void Describe(TypeBuilder<NumericPropertyValueAnimator>& type);

    bool IsTypeSupported(const Type& type) const override;
    /// Throws `ArgumentException` for anything but an int or a float.
    void Receive(const Value& value, Setter setter) override;
    /// Counts from the value received before, or from this one the first time.
    template <class T>
    void AnimateValue(T toValue, Setter setter);
    /// The tween of one change, in place of the one running.
    Tween AnimateFloatValue(float from, ActionOf<float> setter, float to);
    Tween AnimateIntValue(int from, ActionOf<int> setter, int to);
    /// Stops where it is.
    void ClearTweenIfNeeded() { currentTween.Kill(); }

private:
    void OnDisabled() override { currentTween.Complete(); }

    TweenPreset Preset() const;
    template <class T>
    Tween Animate(T from, ActionOf<T> setter, T to);

    TweenSettingsSource settingsSource = TweenSettingsSource::Local;
    TweenPreset settings;
    std::shared_ptr<TweenPresetAsset> settingsAsset;
    DebugLevel debugLevel = DebugLevel::Warning;

    Tween currentTween;
    Value previousValueMemory;
};

}  // namespace Praxim
