#pragma once

#include "framework/characters/rig/CharacterSetup.h"

namespace Praxim {

/// The walk styles of the animator's "WalkType" parameter; `WalkRandom` draws one of the first six at start.
enum class WalkType {
    WalkRandom = -1,
    WalkNeutral1 = 0,
    WalkNeutral2 = 1,
    WalkNeutral3 = 2,
    WalkCool1 = 3,
    WalkCool2 = 4,
    WalkStroll1 = 5,
    WalkStroll2 = 6,
};

/// A base rig that walks in one of several styles, the strolls more slowly.
class RocketBoxCharacterSetup final : public CharacterSetup {
public:
    static void Describe(TypeBuilder<RocketBoxCharacterSetup>& type);

    /// Draws the style when it is random, gives it to the animator and sets the walking speed to suit it.
    void SetMovementType();

    WalkType walkType = WalkType::WalkRandom;

protected:
    void OnAwake() override { SetMovementType(); }
};

}  // namespace Praxim
