#pragma once

#include <memory>
#include <string>

#include "framework/minigames/model/ResourceElement.h"

namespace Praxim {

class MinigameContainer;

/// One question of a minigame container. Read from the container's document and never changed afterwards, except that
/// the loader tells it its container.
class MinigameElementBase : public ResourceElement {
public:
    static void Describe(TypeBuilder<MinigameElementBase>& type);

    /// Within this many seconds an answer earns the whole time bonus.
    virtual float TimeBonusGracePeriod() const { return 1.5f; }
    /// After the grace period, the bonus falls to 0 over this many seconds.
    virtual float TimeBonusPeriod() const { return 3; }
    /// The bonus for an answer after `timeSpent` seconds, where an immediate one earns `bonusBase`. Halves round to
    /// even.
    virtual int GetTimeBonus(float timeSpent, int bonusBase) const;
    /// How many answers it counts for in a playthrough.
    virtual int GetNumAnswers() const { return 1; }

    /// Null before the loader has set it, and once the container is gone.
    std::shared_ptr<MinigameContainer> Container() const { return container.lock(); }
    static void SetContainer(MinigameElementBase& element, const std::shared_ptr<MinigameContainer>& container);

    std::string UniqueName;

private:
    std::weak_ptr<MinigameContainer> container;
};

}  // namespace Praxim
