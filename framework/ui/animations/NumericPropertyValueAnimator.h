#pragma once

#include <memory>

#include "framework/events/handlers/ValueEventPlugin.h"
#include "framework/foundation/log/DebugLevel.h"
#include "framework/foundation/tweening/TweenPreset.h"

namespace Praxim {

/// Makes a bound number count from its previous value to each new one.
class NumericPropertyValueAnimator final : public ValueEventPlugin {
public:
    static void Describe(TypeBuilder<NumericPropertyValueAnimator>& type);

    bool IsTypeSupported(const Type& type) const override;
    /// Throws `ArgumentException` for anything but an int or a float.
    void Receive(const Value& value, Setter setter) override;
    /// Stops where it is.
    void ClearTweenIfNeeded() { currentTween.Kill(); }

private:
    void OnDisabled() override { currentTween.Complete(); }

    template <class T>
    void AnimateValue(T to, Setter setter);

    TweenPreset settings;
    /// Takes the place of `settings`.
    std::shared_ptr<TweenPresetAsset> settingsAsset;
    DebugLevel debugLevel = DebugLevel::Warning;

    Tween currentTween;
    Value previousValueMemory;
};

}  // namespace Praxim
