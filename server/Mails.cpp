/*
 * Stores each posted report as a numbered folder with a mail.json and any attachments, and sends
 * nothing. A report is first checked, then built in a hidden draft folder, and gets its final name
 * as the last step. The choice of a number relies on HttpServer running one handler at a time.
 */
#include "server/Mails.h"

#include <cstdio>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "server/Http.h"
#include "server/Site.h"

namespace Praxim::Server {
namespace {

/// The parts that may hold a file, and the names they are kept under whatever the sender called them.
constexpr std::pair<const char*, const char*> Attachments[] = {{"Screenshot", "Screenshot.jpg"}, {"Log", "Log.txt"}};

void WriteFile(const std::filesystem::path& path, const std::string& content) {
    std::ofstream file(path, std::ios::binary);
    // A file that could not be opened fails here too, as writing to it does nothing but keep the
    // error.
    if (!(file << content)) throw std::runtime_error("Cannot write " + path.string());
}

Response Keep(Site& site, const Request& request) {
    // Checked before anything is written, so a refused mail leaves no folder.
    for (const char* field : {"toAddress", "mailTitle", "mailContent"}) {
        if (request.Parameter(field).empty()) throw Refusal(400, fmt::format("The mail has no {}", field));
    }
    const auto folder = site.DataFolder / "mails";
    std::filesystem::create_directories(folder);
    // Takes the lowest free number: with 0001 and 0003 present, the next is 0002.
    int number = 1;
    while (std::filesystem::exists(folder / fmt::format("{:04}", number))) ++number;
    const auto kept = folder / fmt::format("{:04}", number);
    // Written aside and then moved, so that a report is there whole or not at all.
    const auto draft = folder / fmt::format(".{:04}.new", number);
    // Clears what an earlier failed attempt at this number left behind, so its files cannot mix
    // with the new ones.
    std::filesystem::remove_all(draft);
    std::filesystem::create_directories(draft);

    nlohmann::json mail{{"toAddress", request.Parameter("toAddress")},
                        {"mailTitle", request.Parameter("mailTitle")},
                        {"mailContent", request.Parameter("mailContent")},
                        {"attachments", nlohmann::json::array()}};
    for (const auto& [part, fileName] : Attachments) {
        const auto file = request.Files.find(part);
        // Both attachments are optional, and file parts under other names are ignored.
        if (file == request.Files.end()) continue;
        WriteFile(draft / fileName, file->second.Content);
        mail["attachments"].push_back(fileName);
    }
    // Text that is not valid UTF-8 makes dump throw, which leaves only the draft.
    WriteFile(draft / "mail.json", mail.dump(2));
    // Draft and final folder share a parent, so this is a plain change of name and not a copy.
    std::filesystem::rename(draft, kept);
    fmt::print("Kept the mail {} to {}\n", kept.filename().string(), request.Parameter("toAddress"));
    std::fflush(stdout);
    return {.ContentType = "application/json", .Body = nlohmann::json{{"success", true}, {"id", number}}.dump()};
}

}  // namespace

// The site is captured by reference and must outlive the server's routes.
void AddMails(HttpServer& server, Site& site) {
    server.Add("POST", "/makers/api/mails", [&site](const Request& request) { return Keep(site, request); });
}

}  // namespace Praxim::Server
