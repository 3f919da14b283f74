#pragma once

#include <string>
#include <vector>

namespace Praxim {

/// How long the frames of a journey took, and where the longest one was.
class FrameTimes {
public:
    void Add(double seconds, const std::string& place);
    /// As "1200 frames: 99th percentile 4.1 ms, longest 310.2 ms, at 12: tap "Play"".
    std::string Summary() const;
    const std::vector<double>& Seconds() const { return frames; }

private:
    std::vector<double> frames;
    double longest = 0;
    std::string longestPlace;
};

}  // namespace Praxim
