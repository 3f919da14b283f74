/*
 * Prepares the SQLite database of a data folder and answers the questions about accounts,
 * contacts, tokens and secrets. The constructor runs on new and existing folders alike: it makes
 * missing tables, adds a column that older ones lack, and stores secrets only where there are
 * none. Access tokens are kept as digests, so IssueToken, UserWithToken and RevokeToken each hash
 * the plain token before they touch the table. Lookups of users return an empty optional when
 * nothing matches.
 */
#include "server/Store.h"

#include "server/Secrets.h"

namespace Praxim::Server {
namespace {

// IF NOT EXISTS leaves an existing table as it is, so a column added here also needs an ALTER
// TABLE in the constructor. COLLATE NOCASE makes both uniqueness and lookups of usernames and
// contacts ignore the case of ASCII letters.
constexpr auto Tables = R"(
CREATE TABLE IF NOT EXISTS secrets (name TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS users (
    id INTEGER PRIMARY KEY, username TEXT NOT NULL UNIQUE COLLATE NOCASE, password_hash TEXT,
    first_name TEXT, last_name TEXT, region TEXT, department TEXT, position TEXT, locale TEXT,
    level INTEGER, avatar_id INTEGER, anonymous INTEGER, accepted_privacy INTEGER, chose_anonymity INTEGER,
    last_login_time TEXT DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ')), prefs TEXT);
CREATE TABLE IF NOT EXISTS tokens (digest TEXT PRIMARY KEY, user_id INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS playthroughs (
    id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, scenario TEXT NOT NULL, state TEXT NOT NULL,
    scores TEXT DEFAULT '[]', score INTEGER DEFAULT 0, correct INTEGER DEFAULT 0, questions INTEGER DEFAULT 0,
    created_at TEXT DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ')), updated_at TEXT DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ')));
CREATE TABLE IF NOT EXISTS contacts (
    kind TEXT NOT NULL, value TEXT NOT NULL COLLATE NOCASE, user_id INTEGER NOT NULL, PRIMARY KEY (kind, value));
CREATE TABLE IF NOT EXISTS codes (
    id INTEGER PRIMARY KEY, purpose TEXT NOT NULL, contact TEXT NOT NULL COLLATE NOCASE, user_id INTEGER NOT NULL,
    digest TEXT NOT NULL,
    sent_at REAL NOT NULL, used INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY, name TEXT, body TEXT);
CREATE TABLE IF NOT EXISTS faults (id INTEGER PRIMARY KEY, request TEXT, kind INTEGER, spared INTEGER, times INTEGER);
CREATE TABLE IF NOT EXISTS survey_answers (id INTEGER PRIMARY KEY, user_id INTEGER, answer TEXT);
CREATE TABLE IF NOT EXISTS duels (
    id INTEGER PRIMARY KEY, issuer_id INTEGER NOT NULL, issuer_bot INTEGER NOT NULL DEFAULT 0, recipient_id INTEGER,
    recipient_bot INTEGER NOT NULL DEFAULT 0, scenario TEXT NOT NULL, issuer_questions TEXT NOT NULL,
    recipient_questions TEXT, picked INTEGER NOT NULL DEFAULT 0, creation_key TEXT,
    created_at TEXT DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ')), resolved_at TEXT);
CREATE TABLE IF NOT EXISTS duel_rewards (
    id INTEGER PRIMARY KEY, duel_id INTEGER NOT NULL, user_id INTEGER NOT NULL, is_bot INTEGER NOT NULL,
    result TEXT NOT NULL, type TEXT NOT NULL, amount INTEGER NOT NULL, title TEXT NOT NULL, settled INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS duel_pickers (user_id INTEGER PRIMARY KEY, misses INTEGER NOT NULL, bot_offered INTEGER);
CREATE TABLE IF NOT EXISTS duel_seeds (name TEXT PRIMARY KEY);
)";

}  // namespace

Store::Store(const std::filesystem::path& dataFolder) : Database(FileIn(dataFolder)) {
    // A commit survives the process being killed, and does not wait for the disk.
    Execute("PRAGMA synchronous = OFF; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
    Transaction([this] {
        Execute(Tables);
        // Data folders from before duels carried the key of their creation.
        if (!Find("SELECT 1 FROM pragma_table_info('duels') WHERE name = 'creation_key'")) {
            // Must be conditional: a new folder has the column from the table's definition, and
            // adding it twice is an error in SQLite.
            Execute("ALTER TABLE duels ADD COLUMN creation_key TEXT");
        }
        // Has to follow the added column. An issuer can use a creation key only once, but SQLite
        // treats NULLs as distinct, so one issuer may have many duels without a key.
        Execute("CREATE UNIQUE INDEX IF NOT EXISTS duel_creations ON duels (issuer_id, creation_key)");
        const auto keep = [this](const std::string& name, const std::string& value) {
            // A stored value wins, and the random one drawn at this start is dropped. Secrets thus
            // stay the same over restarts, and deployment files written earlier still hold the
            // right ones.
            Query("INSERT OR IGNORE INTO secrets VALUES (?, ?)", {name, value});
        };
        keep("apiToken", Secrets::Random(64));
        keep("analyticsKey", Secrets::Random(40));
        keep("cipherKey", Secrets::Random(32, Secrets::Digits));
        keep("cipherIv", Secrets::Random(16, Secrets::Digits));
        keep("userHashSalt", Secrets::Random(25));
    });
}

std::string Store::Secret(const std::string& name) {
    // An unknown name throws std::bad_optional_access from value() instead of giving an empty
    // secret. IsSecret passes that on, so it does not answer false for a name that does not exist.
    return Find("SELECT value FROM secrets WHERE name = ?", {name}).value().Text("value");
}

bool Store::IsSecret(const std::string& name, const std::string& offered) {
    return Secrets::Equal(Secret(name), offered);
}

std::optional<Row> Store::UserNamed(const std::string& username) {
    return Find("SELECT * FROM users WHERE username = ?", {username});
}

std::optional<Row> Store::UserWithContact(const std::string& kind, const std::string& value) {
    // At most one row can match, since kind and value form the primary key of contacts. The bare
    // id is unambiguous only while contacts has no column of that name; the same goes for tokens
    // in UserWithToken.
    return Find("SELECT users.* FROM users JOIN contacts ON user_id = id WHERE kind = ? AND value = ?", {kind, value});
}

void Store::AddContact(const std::string& kind, const std::string& value, std::int64_t userId) {
    // The first account to register a contact keeps it; a later one with the same kind and value
    // is ignored without an error.
    Query("INSERT OR IGNORE INTO contacts VALUES (?, ?, ?)", {kind, value, userId});
}

std::optional<Row> Store::UserWithPassword(const std::string& username, const std::string& password) {
    auto user = UserNamed(username);
    // An unknown username and a wrong password give the same empty result, so a caller cannot tell
    // them apart.
    if (user && Secrets::MatchesPassword(user->Text("password_hash"), password)) return user;
    return std::nullopt;
}

std::optional<Row> Store::UserWithToken(const std::string& accessToken) {
    return Find("SELECT users.* FROM users JOIN tokens ON user_id = id WHERE digest = ?",
                {Secrets::Digest(accessToken)});
}

// Adds a token and leaves earlier ones valid, so an account can be signed in on several devices at
// once. The plain token exists only in the returned string and cannot be read back from the table.
// Each issue also counts as a login and renews last_login_time.
std::string Store::IssueToken(const Row& user) {
    auto token = Secrets::Random(48);
    Query("INSERT INTO tokens VALUES (?, ?)", {Secrets::Digest(token), user.Number("id")});
    Query("UPDATE users SET last_login_time = strftime('%Y-%m-%dT%H:%M:%SZ') WHERE id = ?", {user.Number("id")});
    return token;
}

void Store::RevokeToken(const std::string& accessToken) {
    // Ends this one token; the account's other tokens go on working, and an unknown token changes
    // nothing.
    Query("DELETE FROM tokens WHERE digest = ?", {Secrets::Digest(accessToken)});
}

}  // namespace Praxim::Server
