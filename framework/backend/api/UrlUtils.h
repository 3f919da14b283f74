#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Praxim {

/// What stands between two slashes of a request's path.
struct UrlSegmentInfo {
    /// The text, or the name between the braces.
    std::string Segment;
    bool HasParam = false;
    std::string Prefix, Postfix;

    std::string ToString() const { return Prefix + Segment + Postfix; }
};

/// Reads paths such as "/schedules/{id}.json".
namespace UrlUtils {

/// Throws `ArgumentException` for an empty segment, or one whose braces do not pair.
std::vector<UrlSegmentInfo> UrlSegmentParamSplit(std::string_view urlPath);

/// Whether a segment's braces pair, with none inside others.
bool ValidateParamScopes(std::string_view segment);

/// The names in braces. Throws `ArgumentOutOfRangeException` for nested braces and for one that closes nothing.
std::vector<std::string> ParameterNames(std::string_view url);

/// The address with only the names of its query's entries: the form in which it may be logged.
std::string WithoutQueryValues(std::string_view url);

}  // namespace UrlUtils
}  // namespace Praxim
