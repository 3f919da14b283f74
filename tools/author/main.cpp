// Drives a running developer build of the application from the command line, as the authoring tool does: reloads
// content, switches language and data folder, and plays a scenario or a single element.
#include <chrono>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "tools/author/AuthorClient.h"

namespace {

// Printed to stderr along with exit code 2 whenever the command line itself is wrong.
constexpr const char* Usage = R"(Usage: praxim-author [--port N] [--wait] COMMAND [ARGUMENTS]
  Sends one command to the application that "praxim author" started, in a developer build, on this machine.

  reload                      reads the content's version list again, then texts, dialogs, scoring and configuration
  language NAME               switches the language, such as english or norwegian
  data-folder PATH            reads content from that folder from now on
  play-all                    shows the scenarios once their catalogue has been read again
  scenario ID                 plays a scenario, by its resource id or its number
  element CONTAINER ELEMENT   plays one element of a container alone, both by resource id
  resolution WIDTH HEIGHT     sets the window's size

  --port N   the link's port (8001)
  --wait     stays until the application quits, and says so
)";

}  // namespace

int main(int argc, char** argv) {
    using namespace Praxim::Author;
    std::vector<std::string> words(argv + 1, argv + argc);
    uint16_t port = DefaultPort;
    bool wait = false;
    try {
        // Options count only in front of the command: the first word without "--" ends the loop,
        // and everything after it belongs to the command.
        while (!words.empty() && words.front().starts_with("--")) {
            if (words.front() == "--wait") {
                wait = true;
                words.erase(words.begin());
            } else if (words.front() == "--port" && words.size() > 1) {
                // std::stoul throws std::invalid_argument for a word that does not start with a
                // number, which ends in the first handler below.
                port = static_cast<uint16_t>(std::stoul(words[1]));
                words.erase(words.begin(), words.begin() + 2);
            } else {
                // Reached by an unknown option, and by "--port" as the last word with no number
                // after it.
                fmt::print(stderr, "{}", Usage);
                return 2;
            }
        }
        if (words.empty()) {
            fmt::print(stderr, "{}", Usage);
            return 2;
        }
        // The words are checked before connecting, so a mistyped command is reported even when no
        // application is running.
        const std::vector<std::string> fields = CommandFields(words);
        Connection connection(port);
        connection.Send(fields);
        if (!wait) return EXIT_SUCCESS;
        std::string received;
        // A second without data gives an empty string, which still holds a value, so the loop ends
        // only on "quit" or once the link is closed.
        while (const std::optional<std::string> bytes = connection.Receive(std::chrono::seconds(1))) {
            // TCP keeps no message boundaries, so "quit" may arrive as "qu" and "it"; searching
            // the gathered text finds it either way.
            received += *bytes;
            if (received.find("quit") != std::string::npos) {
                fmt::print("The application quit.\n");
                return EXIT_SUCCESS;
            }
        }
        fmt::print("The application closed the link.\n");
        return EXIT_SUCCESS;
    } catch (const std::invalid_argument& error) {
        // This handler must stand before the one for std::exception, which would also catch
        // std::invalid_argument and return EXIT_FAILURE without the usage text.
        fmt::print(stderr, "praxim-author: {}\n\n{}", error.what(), Usage);
        return 2;
    } catch (const std::exception& error) {
        fmt::print(stderr, "praxim-author: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
