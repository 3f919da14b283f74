#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Strings.h"
#include "engine/text/Font.h"
#include "engine/text/TextStyle.h"

namespace Praxim {

/// Finds the installed fonts and opens each when it is first needed. A missing typeface throws `IoException`.
class FontLibrary {
public:
    FontLibrary();

    /// The typeface of all text.
    const Font& Main(FontFace face);
    /// The first font that can show the character; the main one when none can.
    const Font& For(char32_t character, FontFace face);
    const Font& Icons();
    /// Where an installed font file is: in the usual folder of a font folder, or anywhere below one.
    std::optional<std::filesystem::path> Locate(std::string_view usualFolder, std::string_view fileName) const {
        return Find(usualFolder, fileName);
    }

private:
    /// Null when the font is not installed.
    const Font* Open(std::string_view usualFolder, std::string_view fileName);
    std::optional<std::filesystem::path> Find(std::string_view usualFolder, std::string_view fileName) const;

    std::vector<std::filesystem::path> folders;
    Strings::Map<std::unique_ptr<Font>> byFileName;
    /// Of `Main`, by weight and slant.
    std::array<const Font*, 12> mains{};
};

}  // namespace Praxim
