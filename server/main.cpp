/*
 * Runs the server on a module's content, or prints a new access token for an account of an
 * existing data folder. ParseOptions decides whether the command line is complete, and main then
 * picks PrintToken or Serve. Serve builds the HTTP server, the Site and the routes in that order,
 * announces the address and runs. Failures travel as exceptions to main, which ends with 1 for
 * them and with 2 for a wrong command line.
 */
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <sys/stat.h>

#include "server/Backend.h"
#include "server/Http.h"
#include "server/Mails.h"
#include "server/Pages.h"
#include "server/Site.h"
#include "server/Text.h"

namespace Praxim::Server {
namespace {

constexpr auto Usage = R"(Usage: praxim-server --content DIR --data DIR [--port N]
       praxim-server --data DIR --token [USER]
)";

struct Options {
    std::filesystem::path Content;
    std::filesystem::path Data;
    int Port = 0;
    /// An empty name stands for the first account.
    std::optional<std::string> TokenFor;
};

std::optional<Options> ParseOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (auto next = arguments.begin(); next != arguments.end();) {
        const auto& name = *next++;
        // A following argument that starts with "--" is left as the next option. In "--token
        // --data d" the token's name is therefore empty, which means the first account, and --data
        // is still read.
        const auto value = next != arguments.end() && !next->starts_with("--") ? *next++ : "";
        if (name == "--content") {
            options.Content = value;
        } else if (name == "--data") {
            options.Data = value;
        } else if (name == "--port") {
            // Text that is no number becomes -1, which the range check below rejects. Falling back
            // to 0 would let a mistyped port pass.
            options.Port = ParseNumber(value).value_or(-1);
        } else if (name == "--token") {
            options.TokenFor = value;
        } else {
            return std::nullopt;
        }
    }
    // A token needs only the data folder. When both --token and --content are given, main prints
    // the token and does not serve.
    const bool complete = !options.Data.empty() && (options.TokenFor || !options.Content.empty());
    if (!complete || options.Port < 0 || options.Port > 65535) return std::nullopt;
    return options;
}

void PrintToken(const std::filesystem::path& dataFolder, const std::string& username) {
    // Checked before the Store is opened, because its constructor makes tables and secrets and
    // would turn a mistyped folder into a new, empty one.
    if (!std::filesystem::exists(Store::FileIn(dataFolder))) {
        throw std::runtime_error("No server has been started on " + dataFolder.string());
    }
    Store data(dataFolder);
    const auto user = username.empty() ? data.Find("SELECT * FROM users ORDER BY id") : data.UserNamed(username);
    if (!user) throw std::runtime_error(fmt::format("There is no account '{}'", username));
    fmt::print("{}\n", data.IssueToken(*user));
}

/// Tests put their wishes into the table `faults`.
Fault NextFault(Store& data, const std::string& request) {
    // A row matches when its text occurs anywhere in the request, and the lowest id wins. It first
    // lets `spared` requests pass, then fails `times` of them: with spared 2 and times 1, the
    // third request fails and the fourth is normal again. A negative `times` never reaches 0 and
    // so keeps failing.
    const auto row = data.Find("SELECT * FROM faults WHERE times != 0 AND instr(?, request) ORDER BY id", {request});
    if (!row) return Fault::None;
    if (row->Number("spared") > 0) {
        data.Query("UPDATE faults SET spared = spared - 1 WHERE id = ?", {row->Number("id")});
        return Fault::None;
    }
    data.Query("UPDATE faults SET times = times - 1 WHERE id = ?", {row->Number("id")});
    return static_cast<Fault>(row->Number("kind"));
}

void Serve(const Options& options) {
    std::filesystem::create_directories(options.Data);
    // Comes before the Site, which needs the server's address for the deployment file that its
    // constructor writes.
    HttpServer server(options.Port);
    Site site(options.Content, options.Data, server.Address());

    for (const auto* root : {"data-prod", "data-test"}) {
        server.Add("GET", fmt::format("/{}/{}/{}/*", root, site.Company.Key, site.Product.Token),
                   [&site](const Request& request) { return site.Module.File(request.Rest); });
    }
    server.Add("GET", "/data-*", [](const Request&) -> Response { throw Refusal(404, "BlobNotFound"); });
    server.Add("GET", "/avatars/*", [&site](const Request& request) { return site.Module.Avatar(request.Rest); });
    server.Add("GET", "/probe", [](const Request&) { return Response{.Body = "ok"}; });
    AddBackend(server, site);
    AddPages(server, site);
    AddMails(server, site);
    server.SetFaults(std::bind_front(NextFault, std::ref(site.Data)));

    // Whoever started the server waits for this line: the port is open and the deployment file written.
    fmt::print("{}\n", server.Address());
    // Standard output to a pipe is buffered in full, so without the flush the waiting process
    // would not see the address while Run is busy.
    std::fflush(stdout);
    server.Run();
}

}  // namespace
}  // namespace Praxim::Server

int main(int count, char** arguments) {
    using namespace Praxim::Server;

    const auto options = ParseOptions({arguments + 1, arguments + count});
    if (!options) {
        std::fputs(Usage, stderr);
        return 2;
    }
    // Must precede both modes, as the mask affects only what is created afterwards: a file asked
    // for with 0666 gets 0600, a folder with 0777 gets 0700.
    umask(S_IRWXG | S_IRWXO);  // The data folder holds keys.
    try {
        if (options->TokenFor) {
            PrintToken(options->Data, *options->TokenFor);
        } else {
            Serve(*options);
        }
    } catch (const std::exception& failure) {
        fmt::print(stderr, "praxim-server: {}\n", failure.what());
        return 1;
    }
}
