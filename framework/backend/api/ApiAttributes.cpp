/*
 * Normalises the path a request is described with and splits its token requirement into two flags.
 * The base class is initialised first, so the segment names are parsed from a path that already
 * starts with a slash.
 */
#include "framework/backend/api/ApiAttributes.h"

#include <utility>

#include "framework/backend/api/UrlUtils.h"

namespace Praxim {
namespace {

// Requirements are bits: `AccessAndApi` is 6, or 4 | 2, and so includes both tokens, while `None`
// includes neither.
bool Includes(TokenRequirement tokens, TokenRequirement token) {
    return (static_cast<int>(tokens) & static_cast<int>(token)) != 0;
}

}  // namespace

// "teams" becomes "/teams", and an empty path becomes "/".
ApiElementAttribute::ApiElementAttribute(std::string relativePath)
    : RelativePath(relativePath.starts_with('/') ? std::move(relativePath) : "/" + relativePath) {}

// The names are read from the member `RelativePath`, because the parameter `relativePath` has been
// moved from by then.
ApiRequestPathAttribute::ApiRequestPathAttribute(std::string relativePath, Praxim::HttpMethod method,
                                                 TokenRequirement tokens, std::optional<std::string> baseUrlOverride)
    : ApiElementAttribute(std::move(relativePath)),
      HttpMethod(method),
      RequiresApiToken(Includes(tokens, TokenRequirement::ApiToken)),
      RequiresAuthorization(Includes(tokens, TokenRequirement::AccessToken)),
      BaseUrlOverride(std::move(baseUrlOverride)),
      UrlSegmentParameterNames(UrlUtils::ParameterNames(RelativePath)) {}

}  // namespace Praxim
