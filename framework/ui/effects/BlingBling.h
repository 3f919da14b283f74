#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

/// Shows particle templates for a while, on a canvas of its own above the screens.
class BlingBling final : public Lowlander<BlingBling> {
public:
    static constexpr std::string_view GreenBling = "GreenBling";
    static constexpr std::string_view GreenLongBling = "GreenLongBling";
    static constexpr std::string_view StarsBling = "StarsBling";

    /// The name is that of a template below resources/effects/.
    static void SpawnAtPosition(Vector2 screenPosition, std::string_view particleSystemName, float killAfterSeconds);
    static void SpawnAtMouseCursor(std::string_view particleSystemName, float killAfterSeconds);

private:
    void OnAwake() override;
};

}  // namespace Praxim
