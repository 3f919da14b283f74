#pragma once

#include <memory>
#include <vector>

#include "framework/events/binding/Observable.h"

namespace Praxim {

class Scenario;

/// A scenario's stars as five, the first so many of them lit, following its progress.
class StarsPanel final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<StarsPanel>& type);

    /// Moves the progress listener from the scenario before.
    void SetScenario(const std::shared_ptr<Scenario>& scenario);
    /// Shows the scenario's stars again.
    void UpdateModule();
    /// Lights so many, whatever the scenario has; the result page shows the stars of the play just finished.
    void SetNumStars(int count);
    int Stars() const { return stars; }

private:
    void OnDestroyed() override;

    /// The lit stars, in order; each stands over an unlit one.
    std::vector<Ref<SceneObject>> litStars;
    IntObservable stars{this, "Stars"};
    std::shared_ptr<Scenario> scenario;
};

}  // namespace Praxim
