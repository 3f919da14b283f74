#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/EngineEvent.h"

namespace Praxim {

class Image;
class Rotator;

namespace Quiz {

/// A ring that grows and shrinks as it turns, while something slow loads. The framework has a busy indicator of the
/// same name; scenes call this one `Quiz.LoadingCircle`.
class LoadingCircle final : public Component {
public:
    static void Describe(TypeBuilder<LoadingCircle>& type);

    /// Begins anew from a tenth of the ring.
    void StartSpinning();
    /// Hides it at once.
    void StopSpinning();

    /// How much of the ring is drawn, in percent.
    int Fill() const;
    void SetFill(int percent);

    /// True when it is enabled, false when it is disabled.
    EngineEvent<bool>& OnStatusChange() { return onStatusChange; }

private:
    void OnEnabled() override { onStatusChange.Invoke(true); }
    void OnDisabled() override { onStatusChange.Invoke(false); }
    void OnFirstFrame() override;
    Routine Spin();

    Ref<Image> circle;
    bool preLoaded = false;
    bool shouldSpin = false;
    EngineEvent<bool> onStatusChange;
};

}  // namespace Quiz

/// Switches the rotators of its object and below it on and off together.
class LoadingWidget final : public Component {
public:
    static void Describe(TypeBuilder<LoadingWidget>& type);

    void StartLoading() { SetRotating(true); }
    void StopLoading() { SetRotating(false); }

private:
    void OnCreated() override;
    void SetRotating(bool rotating);

    std::vector<Ref<Rotator>> rotators;
};

}  // namespace Praxim
