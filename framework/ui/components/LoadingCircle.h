#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Praxim {

class CircleGraphic;

/// A busy indicator: an arc that spins and breathes, from a short arc to most of a circle and back, while something
/// loads. It is hidden until `StartSpinning`.
///
///     <Object id="busy" rect="center 144 144"><CircleGraphic border="true" thickness="15"/><LoadingCircle
///     circle="@"/></Object>
class LoadingCircle final : public Component {
public:
    static void Describe(TypeBuilder<LoadingCircle>& type);

    /// Shows it and starts it from a short arc, unless it is on already.
    void StartSpinning();
    /// Switches its object off.
    void StopSpinning();
    void ToggleSpinning(bool spin) { spin ? StartSpinning() : StopSpinning(); }

    bool IsLoading() const { return isLoading; }

private:
    void OnCreated() override { StopSpinning(); }
    /// One turn of the cycle, which starts the next when it ends.
    void Spin();

    Ref<CircleGraphic> circle;
    bool isLoading = false;
    Sequence cycle;
};

}  // namespace Praxim
