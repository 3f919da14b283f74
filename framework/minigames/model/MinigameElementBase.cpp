#include "framework/minigames/model/MinigameElementBase.h"

#include <cmath>

namespace Praxim {

void MinigameElementBase::Describe(TypeBuilder<MinigameElementBase>& type) {
    type.Base<ResourceElement>().Field("UniqueName", &MinigameElementBase::UniqueName);
}

int MinigameElementBase::GetTimeBonus(float timeSpent, int bonusBase) const {
    const float grace = TimeBonusGracePeriod();
    const float period = TimeBonusPeriod();
    if (timeSpent <= grace) return bonusBase;
    if (timeSpent > grace + period) return 0;
    // In single precision, as the bonus has always been figured; the default rounding mode takes halves to even.
    const float bonus = (period - (timeSpent - grace)) / period * static_cast<float>(bonusBase);
    return static_cast<int>(std::nearbyint(static_cast<double>(bonus)));
}

void MinigameElementBase::SetContainer(MinigameElementBase& element,
                                       const std::shared_ptr<MinigameContainer>& container) {
    element.container = container;
}

}  // namespace Praxim
