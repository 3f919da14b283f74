/*
 * Wraps an SQLite connection so that results arrive as text by column name and failures as
 * exceptions. Query does the work of preparing, binding and stepping; Find takes its first row,
 * and Transaction surrounds a callback that makes its changes through the same connection. Result
 * codes pass through Check, which reads the message from the connection and so must run before
 * another call replaces it.
 */
#include "server/Database.h"

#include <stdexcept>

#include <sqlite3.h>

namespace Praxim::Server {

std::int64_t Row::Number(const std::string& column) const {
    // An unknown column throws, and so does text that does not begin with a number.
    const auto& text = Text(column);
    return text.empty() ? 0 : std::stoll(text);
}

Database::Database(const std::filesystem::path& file) : connection(nullptr, sqlite3_close) {
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(file.c_str(), &opened);
    // SQLite usually hands over a connection even when opening fails. Owning it first lets Check
    // read its message and closes it when the constructor throws.
    connection.reset(opened);
    Check(result);
    // Waits up to ten seconds for another connection's lock before failing.
    Check(sqlite3_busy_timeout(opened, 10'000));
}

void Database::Execute(const char* script) {
    Check(sqlite3_exec(connection.get(), script, nullptr, nullptr, nullptr));
}

std::vector<Row> Database::Query(const std::string& statement, const Values& values) {
    sqlite3_stmt* prepared = nullptr;
    Check(sqlite3_prepare_v2(connection.get(), statement.c_str(), -1, &prepared, nullptr));
    // Finalizes the statement on every way out, including a throw from Check.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(prepared, sqlite3_finalize);

    int position = 0;
    for (const auto& value : values) {
        const auto* text = std::get_if<std::string>(&value);
        // Positions count from 1. SQLITE_STATIC means that the text is not copied, so the values
        // must outlive the statement, as they do here.
        Check(text ? sqlite3_bind_text64(prepared, ++position, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8)
                   : sqlite3_bind_int64(prepared, ++position, std::get<std::int64_t>(value)));
    }

    std::vector<Row> rows;
    int result = SQLITE_OK;
    while ((result = sqlite3_step(prepared)) == SQLITE_ROW) {
        auto& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(prepared); ++column) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(prepared, column));
            // Of two columns with the same name the later one wins, so joins need aliases.
            row.columns[sqlite3_column_name(prepared, column)] = text ? text : "";
        }
    }
    // The loop ends on success as well as on failure; only the result code tells them apart.
    Check(result);
    return rows;
}

std::optional<Row> Database::Find(const std::string& statement, const Values& values) {
    auto rows = Query(statement, values);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

void Database::Transaction(const std::function<void()>& changes) {
    // Takes the write lock at once, instead of failing halfway when a read turns into a write.
    // Transactions do not nest: an inner BEGIN throws.
    Execute("BEGIN IMMEDIATE");
    try {
        changes();
        Execute("COMMIT");
    } catch (...) {
        // Some failures make SQLite roll back by itself. A second ROLLBACK would then fail and
        // hide the first exception.
        if (!sqlite3_get_autocommit(connection.get())) Execute("ROLLBACK");
        throw;
    }
}

void Database::Check(int result) const {
    if (result == SQLITE_OK || result == SQLITE_DONE) return;
    throw std::runtime_error(std::string("Database: ") + sqlite3_errmsg(connection.get()));
}

}  // namespace Praxim::Server
