/*
 * Runs praxim-server as a child process and follows it through files. Its output goes to a log
 * whose first line is its address and whose later lines tell of requests and held stalls. `Start`
 * launches it and waits for that first line; `Stop` kills it, and a later `Start` takes the same
 * port. `Query` opens the tables in the server's data folder directly, which is how failures are
 * planned and results read.
 */
#include "tests/support/LocalServer.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "server/Http.h"
#include "server/Store.h"
#include "server/Text.h"

namespace Praxim {
namespace {

namespace fs = std::filesystem;

constexpr auto LogName = "requests.log";

std::system_error SystemError(const std::string& what) {
    return {errno, std::generic_category(), what};
}

/// Leaves out a last line that is still being written.
std::vector<std::string> LinesOf(const fs::path& file) {
    // "a\nb" gives only "a"; without any line break `rfind` gives npos, which plus one is 0, so
    // nothing is kept.
    const auto text = Server::ReadFile(file);
    return Server::Split(text.substr(0, text.rfind('\n') + 1), '\n');
}

int WaitFor(int process) {
    int status = 0;
    // A signal that interrupts the wait is no end of the process, so the wait is taken up again.
    while (waitpid(process, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace

LocalServer::LocalServer(const LocalServerOptions& options)
    : content(options.Content.empty() ? Server::InstallationFolder() / "sample" : options.Content) {
    auto pattern = (fs::temp_directory_path() / "praxim-server-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw SystemError("Cannot make " + pattern);
    folder = pattern;
    // `CleanUp` removes only `folder`, so data kept in a folder from the options outlives this
    // object.
    data = options.Data.empty() ? folder : options.Data;
    try {
        if (options.Editable) {
            fs::copy(content, folder / "module", fs::copy_options::recursive);
            content = folder / "module";
        }
        Start();
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the process and the folder
        // must be cleared away here.
        CleanUp();
        throw;
    }
}

LocalServer::~LocalServer() {
    CleanUp();
}

void LocalServer::Stop() {
    if (!process) return;
    kill(process, SIGKILL);
    // Reaps the process too, so that it has really ended before `Start` asks for its port again.
    WaitFor(process);
    process = 0;
}

void LocalServer::Start() {
    if (process) return;
    const auto port = address.empty() ? "0" : address.substr(address.rfind(':') + 1);
    process = Launch({"--content", content, "--port", port}, folder / LogName);
    // `Launch` has emptied the log before this, so a line from an earlier run can't pass for the
    // new address.
    while (LinesOf(folder / LogName).empty()) {
        if (waitpid(process, nullptr, WNOHANG) != 0) {
            // The process is already reaped; forgetting its id keeps `Stop` from killing whatever
            // gets that id next.
            process = 0;
            throw std::runtime_error("praxim-server did not start");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    address = LinesOf(folder / LogName).front();
}

fs::path LocalServer::DeploymentFile() const {
    return data / "deployment.json";
}

std::string LocalServer::LastCode(const std::string& contact) const {
    std::ifstream outbox(data / "outbox.txt");
    std::string to, code, last;
    while (outbox >> to >> code) {
        if (to == contact) last = code;
    }
    if (last.empty()) throw std::runtime_error("No code was sent to " + contact);
    return last;
}

std::string LocalServer::Setting(const std::string& name) const {
    // Uses the database only as a JSON reader: `json_each` makes a row of each top-level member.
    // An unknown name gives no row, and `at` throws.
    return Query("SELECT value FROM json_each(?) WHERE key = ?", {Server::ReadFile(DeploymentFile()), name})
        .at(0)
        .Text("value");
}

const std::string& LocalServer::Token(const std::string& account) {
    if (!tokens.contains(account)) {
        const auto output = folder / "token";
        // A second, short run of the program on the same data folder writes the token to a file,
        // which is complete once the run has ended.
        if (WaitFor(Launch({"--token", account}, output)) != 0) throw std::runtime_error("No token for " + account);
        tokens[account] = LinesOf(output).at(0);
    }
    return tokens[account];
}

std::vector<std::string> LocalServer::Requests() const {
    std::vector<std::string> lines = LinesOf(folder / LogName);
    // The first line is the address, not a request.
    lines.erase(lines.begin());
    std::erase_if(lines, [](const std::string& line) {
        return line.starts_with(Server::HttpServer::Holding) || line.starts_with(Server::HttpServer::LetGo);
    });
    return lines;
}

void LocalServer::Fail(const std::string& containing, Server::Fault fault, int times, int spared) {
    // A new fault doesn't lengthen the log, so the remembered length is dropped to make
    // `FailuresToCome` read the tables again.
    requestsSeen.reset();
    Query("INSERT INTO faults (request, kind, times, spared) VALUES (?, ?, ?, ?)",
          {containing, static_cast<int>(fault), times, spared});
}

bool LocalServer::Heal() {
    requestsSeen.reset();
    // `Always` is -1, so comparing with 0 covers it as well as the counts that remain.
    return !Query("DELETE FROM faults WHERE times != 0 RETURNING id").empty();
}

bool LocalServer::FailuresToCome() const {
    std::error_code failed;
    // Measured before the tables are read: a request logged in between changes the next length and
    // so causes another read.
    const std::uintmax_t length = fs::file_size(folder / LogName, failed);
    if (failed || length != requestsSeen) {
        requestsSeen = failed ? std::nullopt : std::optional(length);
        failuresToCome = !Query("SELECT id FROM faults WHERE times != 0").empty();
    }
    return failuresToCome;
}

int LocalServer::StallsHeld() const {
    std::error_code failed;
    const std::uintmax_t length = fs::file_size(folder / LogName, failed);
    if (failed) return 0;
    // Compares for any difference rather than for growth, since a restart empties the log.
    if (std::exchange(stallsSeen, length) != length) {
        int held = 0;
        for (const std::string& line : LinesOf(folder / LogName)) {
            // Adds one for an answer held and takes one off for one let go: three held and two let
            // go leave 1.
            held += line.starts_with(Server::HttpServer::Holding) - line.starts_with(Server::HttpServer::LetGo);
        }
        stallsHeld = std::max(held, 0);
    }
    return stallsHeld;
}

std::vector<StoredPlaythrough> LocalServer::Playthroughs(const std::string& account) const {
    std::vector<StoredPlaythrough> playthroughs;
    for (const auto& row :
         Query("SELECT * FROM playthroughs WHERE user_id = (SELECT id FROM users WHERE username = ?) ORDER BY id",
               {account})) {
        const auto number = [&](const char* column) { return static_cast<int>(row.Number(column)); };
        playthroughs.push_back({number("id"), row.Text("scenario"), row.Text("state"), number("score"),
                                number("correct"), number("questions")});
    }
    return playthroughs;
}

std::vector<Server::Row> LocalServer::Query(const std::string& statement,
                                            const Server::Database::Values& values) const {
    return Server::Database(Server::Store::FileIn(data)).Query(statement, values);
}

int LocalServer::Launch(std::vector<std::string> arguments, const fs::path& output) const {
    arguments.insert(arguments.begin(), {Server::InstallationFolder() / "bin/praxim-server", "--data", data});
    // These point into `arguments`, which must not change until `execv`. They are gathered before
    // the fork, as the child of a process with several threads can count on little more than
    // async-signal-safe calls.
    std::vector<char*> pointers;
    for (auto& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    const int file = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) throw SystemError("Cannot write " + output.string());
    const int parent = getpid();
    const int child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Had the parent ended before `prctl`, no signal would come; the changed parent id tells
        // of it. The copy that `dup2` makes lacks close-on-exec, so the output survives `execv`.
        if (getppid() == parent && dup2(file, STDOUT_FILENO) >= 0) {
            closefrom(STDERR_FILENO + 1);
            execv(pointers.front(), pointers.data());
        }
        _exit(EXIT_FAILURE);
    }
    close(file);
    if (child < 0) throw SystemError("Cannot start praxim-server");
    return child;
}

void LocalServer::CleanUp() {
    // The server must be gone first, or it could still write into the folder while it is being
    // removed.
    Stop();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace Praxim
