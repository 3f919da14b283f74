#include "tools/drive/program/FrameTimes.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace Praxim {

void FrameTimes::Add(double seconds, const std::string& place) {
    frames.push_back(seconds);
    if (seconds > longest) {
        longest = seconds;
        longestPlace = place;
    }
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    // By the nearest rank.
    const double rank = std::ceil(share * static_cast<double>(values.size())) - 1;
    const auto at =
        values.begin() + std::clamp<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(rank), 0, std::ssize(values) - 1);
    std::ranges::nth_element(values, at);
    return *at;
}

std::string FrameTimes::Summary() const {
    if (frames.empty()) return "no frames";
    return fmt::format("{} frames: 99th percentile {:.1f} ms, longest {:.1f} ms, at {}", frames.size(),
                       Percentile(frames, 0.99) * 1000, longest * 1000, longestPlace);
}

}  // namespace Praxim
