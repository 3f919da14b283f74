/*
 * Finds out about the machine from Linux's processor list, the standard library and the compiler's
 * platform macros.
 */
#include "engine/platform/SystemInfo.h"

#include <algorithm>
#include <fstream>
#include <thread>

#include "engine/core/Strings.h"

namespace Praxim::SystemInfo {

std::string ProcessorType() {
    std::ifstream info("/proc/cpuinfo");
    for (std::string line; std::getline(info, line);) {
        // The list repeats this line for each logical processor, and the first is enough.
        if (!line.starts_with("model name")) continue;
        const size_t colon = line.find(':');
        if (colon != std::string::npos) return std::string(Strings::Trim(std::string_view(line).substr(colon + 1)));
    }
    return {};
}

int ProcessorCount() {
    // The library returns 0 when it cannot tell the number.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

bool IsMobilePlatform() {
#if defined(__ANDROID__) || defined(__APPLE__) && TARGET_OS_IPHONE
    return true;
#else
    return false;
#endif
}

}  // namespace Praxim::SystemInfo
