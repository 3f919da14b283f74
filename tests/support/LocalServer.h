#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/Database.h"
#include "server/Http.h"

namespace Praxim {

struct LocalServerOptions {
    /// The module folder; the sample when empty.
    std::filesystem::path Content;
    /// Serves a temporary copy, whose files may be changed while the server runs.
    bool Editable = false;
    /// Keeps keys and results in this folder, for a later server, instead of in a temporary one.
    std::filesystem::path Data;
};

struct StoredPlaythrough {
    int Id = 0;
    std::string Scenario;
    /// "started", "updated" or "stopped".
    std::string State;
    int Score = 0;
    int Correct = 0;
    int Questions = 0;
};

/// A real praxim-server on a free port, with a temporary data folder. The process ends with this object, or with the
/// thread that started it. Every failure throws.
class LocalServer {
public:
    /// The sample's first account: onboarded, and has played nothing.
    static constexpr auto FirstAccount = "alex";
    static constexpr int Always = -1;

    explicit LocalServer(const LocalServerOptions& options = {});
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    /// Kills the process, as an outage would.
    void Stop();
    /// Starts it again, with the same address and data.
    void Start();

    /// As "http://127.0.0.1:40123".
    const std::string& Address() const { return address; }
    const std::filesystem::path& ContentFolder() const { return content; }
    std::filesystem::path DeploymentFile() const;
    /// A value of the deployment file, such as "apiToken".
    std::string Setting(const std::string& name) const;
    /// The last one-time code that the server sent to an e-mail address or phone number. Throws if it sent none.
    std::string LastCode(const std::string& contact) const;

    /// An access token; the same one each time for an account.
    const std::string& Token(const std::string& account = FirstAccount);

    /// Lines such as "GET /api/v1/users/me 200", since the server was last started. A line is there before its answer.
    /// What the server says of the stalls it holds is left out.
    std::vector<std::string> Requests() const;

    /// Makes requests fail whose method and path ("GET /api/v1/users/me") contain the text: after `spared` of them,
    /// the next `times`, which may be `Always`.
    void Fail(const std::string& containing, Server::Fault fault, int times = 1, int spared = 0);
    /// Calls off the failures that are still to come, and returns whether there were any.
    bool Heal();
    /// Whether failures that `Fail` planned are still to come. Cheap enough to ask every millisecond: the tables are
    /// read again only once another request has reached the server, since its line comes after its failure counted.
    bool FailuresToCome() const;
    /// How many answers to stalled requests whose clients still wait for them the server holds back. Cheap enough to
    /// ask every frame: the log is read again only once it has grown.
    int StallsHeld() const;
    bool HoldsAStall() const { return StallsHeld() > 0; }

    /// Oldest first.
    std::vector<StoredPlaythrough> Playthroughs(const std::string& account = FirstAccount) const;
    /// Reads or changes the tables, which server/Store.cpp lists.
    std::vector<Server::Row> Query(const std::string& statement, const Server::Database::Values& values = {}) const;

private:
    /// Runs the program on the data folder, its output going to a file, and gives its process id.
    int Launch(std::vector<std::string> arguments, const std::filesystem::path& output) const;
    void CleanUp();

    std::filesystem::path folder;
    std::filesystem::path data;
    std::filesystem::path content;
    std::string address;
    std::map<std::string, std::string> tokens;
    int process = 0;
    /// The length of the request log when the failures to come were last read, and what was read.
    mutable std::optional<std::uintmax_t> requestsSeen;
    mutable bool failuresToCome = false;
    /// The same for the stalls held.
    mutable std::uintmax_t stallsSeen = 0;
    mutable int stallsHeld = 0;
};

}  // namespace Praxim
