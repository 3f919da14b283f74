/*
 * Takes request addresses apart by scanning for slashes, braces and query marks. Splitting a path
 * first has each segment's braces checked, so the cutting that follows can rely on them, while the
 * name listing keeps its own brace state. The query stripper stands apart and keeps the path as it
 * is.
 */
#include "framework/backend/api/UrlUtils.h"

#include <optional>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Strings.h"

namespace Praxim::UrlUtils {

std::vector<UrlSegmentInfo> UrlSegmentParamSplit(std::string_view urlPath) {
    std::vector<UrlSegmentInfo> segments;
    for (const std::string_view text : Strings::Split(urlPath.substr(urlPath.starts_with('/')), '/')) {
        if (text.empty()) {
            throw ArgumentException(fmt::format("Url-path invalid: [{}] the path has empty segment", urlPath));
        }
        if (!ValidateParamScopes(text)) {
            throw ArgumentException(fmt::format("Url-path invalid: [{}] invalid segment: {}", urlPath, text));
        }
        // The check above puts the first closing brace after the first opening one, so the length
        // below cannot wrap. "{id}.json" gives the name "id", an empty prefix and the postfix
        // ".json".
        const size_t open = text.find('{'), close = text.find('}');
        if (open == std::string_view::npos) {
            segments.push_back({.Segment = std::string(text)});
        } else {
            segments.push_back({.Segment = std::string(text.substr(open + 1, close - open - 1)),
                                .HasParam = true,
                                .Prefix = std::string(text.substr(0, open)),
                                .Postfix = std::string(text.substr(close + 1))});
        }
    }
    return segments;
}

bool ValidateParamScopes(std::string_view segment) {
    bool open = false;
    for (const char character : segment) {
        if (character != '{' && character != '}') continue;
        // Fails on an opening brace inside a pair and on a closing brace outside one, as at the
        // end of "{a}}".
        if (open == (character == '{')) return false;
        open = !open;
    }
    return !open;
}

std::vector<std::string> ParameterNames(std::string_view url) {
    std::vector<std::string> names;
    std::optional<std::string> name;
    for (const char character : url) {
        if (character == '{') {
            if (name) throw ArgumentOutOfRangeException("Nested url-parameters not supported '{'");
            name.emplace();
        } else if (character == '}') {
            if (!name) throw ArgumentOutOfRangeException("Unexpected url-parameter scope end '}'");
            // The exchange also clears the name, so the next opening brace is not taken as nested.
            names.push_back(*std::exchange(name, std::nullopt));
        } else if (name) {
            *name += character;
        }
    }
    return names;
}

std::string WithoutQueryValues(std::string_view url) {
    const size_t query = url.find('?');
    std::string result(url.substr(0, query));
    if (query == std::string_view::npos) return result;
    // "/a?x=1&y" becomes "/a?x&y": an entry without an equals sign is kept whole.
    for (char separator = '?'; const std::string_view entry : Strings::Split(url.substr(query + 1), '&')) {
        result += std::exchange(separator, '&');
        result += entry.substr(0, entry.find('='));
    }
    return result;
}

}  // namespace Praxim::UrlUtils
