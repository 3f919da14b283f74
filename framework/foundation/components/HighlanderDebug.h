#pragma once

#include "framework/foundation/components/Highlander.h"

namespace Praxim {

/// Put into a scene, its `debugFilter` says how much the single-instance bases log.
class HighlanderDebug final : public Highlander<HighlanderDebug> {
public:
    /// `Warning` when there is none.
    static DebugLevel DebugLevelGlobal();

private:
    void OnAwake() override;
};

}  // namespace Praxim
