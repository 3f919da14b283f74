/*
 * Turns the steps of a journey that change the local server into functions, and compares an
 * account's stored playthroughs with the expected ones. A step's form is checked while its
 * function is made, with a FormatException for a bad word, whereas a change that cannot be carried
 * out throws a DriveException when the function runs. ExpectedResults reads the server afresh on
 * each call, so it can be asked again until the results have arrived.
 */
#include "tools/drive/program/ServerSteps.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Strings.h"
#include "engine/platform/Files.h"
#include "tests/support/LocalServer.h"

namespace Praxim {
namespace {

// Dropping the root keeps the path inside the content folder: "/a/b.json" becomes
// "content/a/b.json" there, whereas joining an absolute path would replace the folder.
std::filesystem::path Published(const LocalServer& server, const Argument& path) {
    return server.ContentFolder() / "content" / std::filesystem::path(path.Text).relative_path();
}

void Edit(const Argument& path, const Argument& old, const Argument& replacement, const LocalServer& server) {
    const std::string text = Files::Read(Published(server, path));
    // Without this, a step whose text no longer occurs would pass having changed nothing.
    if (text.find(old.Text) == text.npos) throw DriveException(path.Text + " has no such text");
    Files::Write(Published(server, path), Strings::Replace(text, old.Text, replacement.Text));
}

void Publish(const Argument& path, const Argument& source, const LocalServer& server) {
    const auto file = Files::InstallFolder() / "test-resources" / source.Text;
    // A quoted source is itself the new content; an unquoted one names a file of the test
    // resources, which is read only in that case.
    Files::Write(Published(server, path), source.IsQuoted ? source.Text : Files::Read(file));
}

void Unpublish(const Argument& path, const LocalServer& server) {
    if (!remove(Published(server, path))) throw DriveException(path.Text + " is not published");
}

Server::Fault ParseFault(std::string_view text) {
    if (text == "refused") return Server::Fault::Refused;
    if (text == "error") return Server::Fault::Error;
    if (text == "stalled") return Server::Fault::Stalled;
    if (text == "lost") return Server::Fault::Lost;
    throw FormatException("a request is refused, stalled or lost, or gets an error");
}

}  // namespace

std::function<void(LocalServer&)> PrepareServerChange(const Step& step) {
    const auto& given = step.Arguments;
    // The arguments are copied into the function, so it may outlive the step. The server comes
    // last in each helper because bind_front fills the leading parameters.
    if (step.Is("edit", 3)) return std::bind_front(Edit, given[0], given[1], given[2]);
    if (step.Is("publish", 2)) return std::bind_front(Publish, given[0], given[1]);
    if (step.Is("unpublish", 1)) return std::bind_front(Unpublish, given[0]);
    if (step.Is("heal", 0)) return &LocalServer::Heal;
    if (step.Is("expire", 1)) {
        if (given[0].Text != "sign-ons") throw FormatException("only sign-ons expire");
        return [](LocalServer& server) { server.Query("UPDATE sign_ons SET expires_at = 0"); };
    }
    if (step.Is("fail", 2)) {
        // The fault is parsed in the capture, so an unknown word throws while the step is
        // prepared, not when it is performed.
        return [request = given[0].Text, fault = ParseFault(given[1].Text)](LocalServer& server) {
            server.Fail(request, fault, LocalServer::Always);
        };
    }
    return nullptr;
}

ExpectedResults::ExpectedResults(std::span<const Argument> words) {
    if (words.empty()) throw FormatException("results takes an account, and then its results");
    account = words.front().Text;
    for (const Argument& word : words.subspan(1)) results.push_back(word.Text);
}

bool ExpectedResults::AreOn(const LocalServer& server) const {
    // In any order: results kept while offline go up side by side and are stored as they arrive. The results given
    // most fully take their stored ones first, so that one given in part cannot take what another names whole.
    std::vector<std::string> left = Stored(server);
    // Equal counts, with each match erased below, make the comparison one to one: a result
    // expected twice must be stored twice.
    if (left.size() != results.size()) return false;
    std::vector<std::string> wanted = results;
    // With "s:5" and "s:5:3/4" expected, and "s:5:3/4" and "s:5:2/4" stored, the longer takes its
    // exact match and "s:5" takes the other. In the order given, "s:5" could take "s:5:3/4" first
    // and leave the longer with none.
    std::ranges::stable_sort(wanted, std::ranges::greater(), &std::string::size);
    for (const std::string& expected : wanted) {
        // The colon ends the prefix at a whole part, so "s:1" matches "s:1:0/2" but not
        // "s:10:2/2".
        const auto found = std::ranges::find_if(
            left, [&](const std::string& stored) { return stored == expected || stored.starts_with(expected + ':'); });
        if (found == left.end()) return false;
        left.erase(found);
    }
    return true;
}

std::string ExpectedResults::Actual(const LocalServer& server) const {
    return fmt::format("[{}]", fmt::join(Stored(server), " "));
}

std::vector<std::string> ExpectedResults::Stored(const LocalServer& server) const {
    std::vector<std::string> stored;
    for (const StoredPlaythrough& play : server.Playthroughs(account)) {
        if (play.State != "stopped") continue;
        stored.push_back(fmt::format("{}:{}:{}/{}", play.Scenario, play.Score, play.Correct, play.Questions));
    }
    return stored;
}

}  // namespace Praxim
