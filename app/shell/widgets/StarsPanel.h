#pragma once

#include <memory>

#include "framework/events/binding/Observable.h"

namespace Praxim {

class Scenario;

/// The stars that a scenario has earned, following its progress. A star row below it shows them.
class StarsPanel final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<StarsPanel>& type);

    /// Moves the progress listener from the scenario before.
    void SetScenario(const std::shared_ptr<Scenario>& scenario);
    int Stars() const { return stars; }

private:
    void OnDestroyed() override;
    void Refresh();

    IntObservable stars{this, "Stars"};
    std::shared_ptr<Scenario> scenario;
};

}  // namespace Praxim
