/*
 * Reads the driver's command line from left to right: options first, then the journey's file, then
 * whatever is left for the application. The lambda `take` hands out the next word and shortens the
 * span, so an option and its value are used up together.
 */
#include "tools/drive/program/Options.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Strings.h"

namespace Praxim {
namespace {

constexpr int LongestSide = 8192;

glm::ivec2 ParseSize(const std::string& text) {
    const auto sides = Strings::Split(text, 'x');
    const auto side = [&](size_t index) {
        // A side that is no number counts as 0 and fails the range check, as does a text without
        // exactly two sides.
        const int pixels = sides.size() == 2 ? Strings::ParseNumber<int>(sides[index]).value_or(0) : 0;
        if (pixels < 1 || pixels > LongestSide) throw ArgumentException(text + " is no size such as 540x960");
        return pixels;
    };
    return {side(0), side(1)};
}

}  // namespace

DriveOptions DriveOptions::Parse(std::span<const std::string> words) {
    const auto take = [&words](const std::string& what) {
        if (words.empty()) throw ArgumentException(what + " is missing");
        return std::exchange(words, words.subspan(1)).front();
    };

    DriveOptions options;
    // Each word is tried as the file, and one that starts with `--` is an option instead. A single
    // `-` does not, so it ends the loop as the file.
    while ((options.File = take("the journey")).starts_with("--")) {
        if (options.File == "--size") {
            options.Size = ParseSize(take("the size"));
        } else if (options.File == "--shots") {
            options.Shots = take("the folder");
        } else if (options.File == "--content") {
            options.Content = take("the module's folder");
        } else if (options.File == "--language") {
            options.Language = take("the language");
        } else if (options.File == "--no-token") {
            options.UsesToken = false;
        } else if (options.File == "--time-frames") {
            options.TimesFrames = true;
        } else {
            throw ArgumentException(options.File + " is no option");
        }
    }
    options.LaunchArguments.assign(words.begin(), words.end());
    return options;
}

}  // namespace Praxim
