#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Praxim {

/// What the driver's command line says.
struct DriveOptions {
    static constexpr const char* Usage =
        "usage: praxim-drive [--size WxH] [--shots DIR] [--content DIR] [--language NAME] [--no-token]\n"
        "                    [--time-frames] FILE|- [launch arguments]";

    /// Throws `ArgumentException`.
    static DriveOptions Parse(std::span<const std::string> words);

    glm::ivec2 Size{540, 960};
    std::filesystem::path Shots = ".";
    /// The module folder; the sample when empty.
    std::filesystem::path Content;
    std::string Language = "english";
    bool UsesToken = true;
    /// Draws the frames that differ, as the main loop does, and reports the longest ones.
    bool TimesFrames = false;
    /// "-" is the standard input.
    std::string File;
    std::vector<std::string> LaunchArguments;
};

}  // namespace Praxim
