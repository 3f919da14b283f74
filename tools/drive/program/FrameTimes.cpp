#include "tools/drive/program/FrameTimes.h"

#include <algorithm>

#include <fmt/format.h>

namespace Praxim {

void FrameTimes::Add(double seconds, const std::string& place) {
    frames.push_back(seconds);
    if (seconds > longest) {
        longest = seconds;
        longestPlace = place;
    }
}

std::string FrameTimes::Summary() const {
    if (frames.empty()) return "no frames";
    std::vector<double> sorted = frames;
    const auto percentile = sorted.begin() + static_cast<std::ptrdiff_t>((sorted.size() - 1) * 99 / 100);
    std::ranges::nth_element(sorted, percentile);
    return fmt::format("{} frames: 99th percentile {:.1f} ms, longest {:.1f} ms, at {}", frames.size(),
                       *percentile * 1000, longest * 1000, longestPlace);
}

}  // namespace Praxim
