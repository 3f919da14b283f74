#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "server/Http.h"

namespace Praxim::Server {

struct Scenario {
    /// The backend's own number, which is not the one in the catalogue.
    int Id = 0;
    std::string Token;
    std::string Title;
    /// Whether it may be played in a duel.
    bool SupportsBattle = false;
    /// The resource ids of its containers' elements, in order: the questions that a duel on it shows.
    std::vector<std::string> Elements;
};

/// What a module folder publishes: the files below content/ and avatars/, as they are when asked for.
class Content {
public:
    /// The address takes the place of "{{server}}" in published documents.
    Content(const std::filesystem::path& moduleFolder, std::string serverAddress);

    /// A file by its path in the version list, or that list, which is made from the files unless there is one.
    Response File(const std::string& path) const;

    /// The scenarios of the catalogue that have a token, in its order.
    const std::vector<Scenario>& Scenarios();

    /// The pictures' file names. An avatar's id is its place here, counted from 1.
    std::vector<std::string> Avatars() const;
    Response Avatar(const std::string& name) const;

private:
    Response Serve(const std::filesystem::path& folder, const std::string& path) const;
    std::string VersionList() const;

    std::filesystem::path published;
    std::filesystem::path avatars;
    std::string address;

    std::filesystem::path catalogueFile;
    std::string catalogue;
    std::vector<Scenario> scenarios;
};

}  // namespace Praxim::Server
