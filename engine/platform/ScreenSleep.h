#pragma once

namespace Praxim {

/// Whether the screen may go to sleep while the user only watches. Lives in `Engine::State`.
struct ScreenSleep {
    static constexpr int Never = -1;
    static constexpr int SystemSetting = -2;

    int Timeout = SystemSetting;
};

}  // namespace Praxim
