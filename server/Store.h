#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "server/Database.h"

namespace Praxim::Server {

/// The database of a data folder: its tables, the secrets that it keeps, and who is signed in.
class Store : public Database {
public:
    static std::filesystem::path FileIn(const std::filesystem::path& dataFolder) { return dataFolder / "server.db"; }

    /// Makes the tables and the secrets at the first start.
    explicit Store(const std::filesystem::path& dataFolder);

    /// By its name in the deployment file.
    std::string Secret(const std::string& name);
    bool IsSecret(const std::string& name, const std::string& offered);

    std::optional<Row> UserNamed(const std::string& username);
    /// By an e-mail address or a phone number ("email", "phone") that the account was registered with.
    std::optional<Row> UserWithContact(const std::string& kind, const std::string& value);
    void AddContact(const std::string& kind, const std::string& value, std::int64_t userId);
    std::optional<Row> UserWithPassword(const std::string& username, const std::string& password);
    std::optional<Row> UserWithToken(const std::string& accessToken);

    /// A new access token. Only its digest is kept.
    std::string IssueToken(const Row& user);
    void RevokeToken(const std::string& accessToken);
};

}  // namespace Praxim::Server
