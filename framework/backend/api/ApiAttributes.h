#pragma once

#include <optional>
#include <string>
#include <vector>

/// What the description of a request says about it; see `ApiRequestDefinitionOf`.
namespace Praxim {

enum class HttpMethod { Create, Get, Post, Put, Patch, Delete };

enum class TokenRequirement { None = 0, ApiToken = 2, AccessToken = 4, AccessAndApi = 6 };

/// A path of the backend's, which starts with a slash whether or not it was given with one.
struct ApiElementAttribute {
    explicit ApiElementAttribute(std::string relativePath);

    std::string RelativePath;
};

/// On a request's class: where it goes, how, and with which tokens.
struct ApiRequestPathAttribute : ApiElementAttribute {
    /// Names in braces stand for segments. Throws `ArgumentOutOfRangeException` for nested or stray braces.
    ApiRequestPathAttribute(std::string relativePath, Praxim::HttpMethod method, TokenRequirement tokens,
                            std::optional<std::string> baseUrlOverride = std::nullopt);

    Praxim::HttpMethod HttpMethod;
    bool RequiresApiToken;
    bool RequiresAuthorization;
    /// Replaces the factory's base address.
    std::optional<std::string> BaseUrlOverride;
    std::vector<std::string> UrlSegmentParameterNames;
};

/// On a member: it is an entry of the query, left out when absent.
struct UrlParameterAttribute {
    std::string ParameterName;
};

/// On a member: it fills the path where its name stands in braces.
struct UrlSegmentParameterAttribute {
    std::string ParameterName;
};

}  // namespace Praxim
