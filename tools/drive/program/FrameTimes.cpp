/*
 * Keeps the length of each frame beside the place where it was spent, in two vectors that grow
 * together and share their indices. `Add` also tracks the longest frame as it goes, while
 * `LongestWait` and `Summary` work from the stored frames when asked.
 */
#include "tools/drive/program/FrameTimes.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace Praxim {

void FrameTimes::Add(double seconds, const std::string& place) {
    frames.push_back(seconds);
    places.push_back(place);
    if (seconds > longest) {
        longest = seconds;
        longestPlace = place;
    }
}

double FrameTimes::LongestWait(std::string_view step) const {
    // A place is "12: tap "Play"".
    const auto isStep = [](const std::string& place, std::string_view source) {
        // For `12: tap "Play"` and the source `tap "Play"`, the two characters before the source
        // must be ": ". The size is checked first, since the subtraction would wrap around for a
        // shorter place.
        return place.size() > source.size() + 1 && place.ends_with(source) &&
               place.compare(place.size() - source.size() - 2, 2, ": ") == 0;
    };
    // The frames of the step that begins at `at`, added to `waited`; where the next step's frames begin.
    const auto stepAt = [this](size_t at, double& waited) {
        const std::string& place = places[at];
        for (; at < frames.size() && places[at] == place; ++at) waited += frames[at];
        return at;
    };
    double longestWait = 0;
    for (size_t at = 0; at < frames.size();) {
        if (!isStep(places[at], step)) {
            ++at;
            continue;
        }
        double waited = 0;
        at = stepAt(at, waited);
        if (at < frames.size()) at = stepAt(at, waited);
        longestWait = std::max(longestWait, waited);
    }
    return longestWait;
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    // By the nearest rank.
    const double rank = std::ceil(share * static_cast<double>(values.size())) - 1;
    // Ten values and a share of 0.5 give index 4, the fifth smallest. A share of 0 gives -1, which
    // is clamped to the first.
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
