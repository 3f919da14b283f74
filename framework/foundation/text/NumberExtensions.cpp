#include "framework/foundation/text/NumberExtensions.h"

#include <fmt/format.h>

#include "engine/core/Math.h"

namespace Praxim::MiscellaneousExtensions {
namespace {

int WholeSeconds(std::chrono::duration<double> timeSpan) {
    return RoundToInt(std::trunc(timeSpan.count()));
}

}  // namespace

std::string ToMinutesSecondsString(std::chrono::duration<double> timeSpan) {
    const int seconds = WholeSeconds(timeSpan);
    return fmt::format("{:02}:{:02}", seconds / 60 % 60, seconds % 60);
}

std::string ToHoursMinutesSecondsString(std::chrono::duration<double> timeSpan) {
    return fmt::format("{:02}:{}", WholeSeconds(timeSpan) / 3600 % 24, ToMinutesSecondsString(timeSpan));
}

}  // namespace Praxim::MiscellaneousExtensions
