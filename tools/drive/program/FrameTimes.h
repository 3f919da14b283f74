#pragma once

#include <string>
#include <vector>

namespace Praxim {

/// The smallest of the values that is not below that share of them, such as 0.99 for the 99th percentile and 1 for
/// the largest; 0 when there are none.
double Percentile(std::vector<double> values, double share);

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
