#pragma once

#include <string>
#include <string_view>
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
    /// How long a learner waited, at the most, after a step such as `tap "Play"` for what the step after it waits for,
    /// such as `wait "Learn to move"`: the frames of both steps, the longest of the times that the journey took it; 0
    /// if it never did.
    double LongestWait(std::string_view step) const;

private:
    std::vector<double> frames;
    /// Where each frame was: the journey's line and step.
    std::vector<std::string> places;
    double longest = 0;
    std::string longestPlace;
};

}  // namespace Praxim
