/*
 * Reads a journey from a file, or from standard input for "-", and plays it. The exit code is 0 if
 * it passed, 1 if it failed and 2 if an exception ended it.
 */
#include <iostream>
#include <iterator>

#include <fmt/format.h>

#include "tools/drive/program/Runner.h"

int main(int argc, char** argv) {
    using namespace Praxim;
    try {
        const auto options = DriveOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
        const std::string journey =
            options.File == "-" ? std::string(std::istreambuf_iterator(std::cin), {}) : Files::Read(options.File);
        return Runner(options).Run(ParseJourney(journey)) ? 0 : 1;
    } catch (const ArgumentException& error) {
        // Only mistaken arguments bring up the usage text.
        fmt::print(stderr, "praxim-drive: {}\n{}\n", error.what(), DriveOptions::Usage);
    } catch (const std::exception& error) {
        fmt::print(stderr, "praxim-drive: {}\n", error.what());
    }
    return 2;
}
