#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace Praxim::Server {

/// One row of a result, by column name. A null reads as an empty text or as 0.
class Row {
public:
    const std::string& Text(const std::string& column) const { return columns.at(column); }
    std::int64_t Number(const std::string& column) const;

private:
    friend class Database;

    std::map<std::string, std::string> columns;
};

/// A connection to an SQLite file, which other processes may have open too. Every failure throws.
class Database {
public:
    using Values = std::vector<std::variant<std::int64_t, std::string>>;

    explicit Database(const std::filesystem::path& file);

    /// Runs statements that take no values.
    void Execute(const char* script);

    /// Runs one statement, with a value for each of its question marks.
    std::vector<Row> Query(const std::string& statement, const Values& values = {});

    /// The first row of a query, if it has any.
    std::optional<Row> Find(const std::string& statement, const Values& values = {});

    /// Keeps all of the changes, or none of them if they throw.
    void Transaction(const std::function<void()>& changes);

private:
    void Check(int result) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection;
};

}  // namespace Praxim::Server
