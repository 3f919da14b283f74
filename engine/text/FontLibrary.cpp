/*
 * Finds installed font files by name, opens each at most once and picks the font for a character.
 * `Main` and `Icons` throw when their font is missing, whereas the fallbacks tried by `For` may be
 * absent. All of them go through `Open`, which remembers both fonts and failed searches, and
 * `Find`, which looks on the disk.
 */
#include "engine/text/FontLibrary.h"

#include <array>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/Exceptions.h"

namespace Praxim {

namespace {

namespace fs = std::filesystem;

// The order matters, as the first folder that has a file wins: those from the environment, then
// the system's, then the user's own.
std::vector<fs::path> FontFolders() {
    std::vector<fs::path> folders;
    const char* dataFolders = std::getenv("XDG_DATA_DIRS");
    for (const auto folder : Strings::Words(dataFolders ? dataFolders : "", ":")) {
        folders.push_back(fs::path(folder) / "fonts");
    }
    folders.insert(folders.end(), {"/usr/share/fonts", "/usr/local/share/fonts"});
    if (const char* home = std::getenv("HOME")) folders.push_back(fs::path(home) / ".local/share/fonts");
    return folders;
}

std::string MainFileName(FontFace face) {
    constexpr std::array weights{"Light", "Regular", "Medium", "SemiBold", "Bold", "ExtraBold"};
    // The pattern below would give "Inter-RegularItalic.otf" for this face. The other italics do
    // follow it, as in "Inter-BoldItalic.otf".
    if (face == FontFace{FontWeight::Regular, true}) return "Inter-Italic.otf";
    return fmt::format("Inter-{}{}.otf", weights.at(static_cast<size_t>(face.weight)), face.italic ? "Italic" : "");
}

const Font& Installed(const Font* font, std::string_view name) {
    if (!font) throw IoException(fmt::format("The font {} is not installed", name));
    return *font;
}

}  // namespace

FontLibrary::FontLibrary() : folders(FontFolders()) {}

const Font& FontLibrary::Main(FontFace face) {
    // Asked for each word that is shaped, so each face's font is kept rather than its file name made and looked up.
    const size_t slot = static_cast<size_t>(face.weight) * 2 + (face.italic ? 1 : 0);
    // Each weight has two slots, upright then italic, so Bold, at 4, uses 8 and 9. A slot beyond
    // the array is not kept here and goes through `Open` each time.
    if (slot < mains.size() && mains[slot]) return *mains[slot];
    const Font& font = Installed(Open("opentype/inter", MainFileName(face)), "Inter");
    if (slot < mains.size()) mains[slot] = &font;
    return font;
}

const Font& FontLibrary::For(char32_t character, FontFace face) {
    const Font& main = Main(face);
    if (main.HasGlyph(character)) return main;

    // Tried in order. Heavy faces look for a bold glyph first and then accept a regular one; for
    // lighter faces the repeated entry costs only a lookup.
    const std::pair<std::string_view, std::string_view> fallbacks[] = {
        {"truetype/dejavu", face.weight >= FontWeight::SemiBold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"},
        {"truetype/dejavu", "DejaVuSans.ttf"},
        {"truetype/droid", "DroidSansFallbackFull.ttf"},
    };
    for (const auto& [folder, fileName] : fallbacks) {
        const Font* font = Open(folder, fileName);
        if (font && font->HasGlyph(character)) return *font;
    }
    // No font has the character, so the caller still gets a usable font, though without that
    // glyph.
    return main;
}

const Font& FontLibrary::Icons() {
    return Installed(Open("truetype/material-design-icons-iconfont", "MaterialIcons-Regular.ttf"), "Material Icons");
}

const Font* FontLibrary::Open(std::string_view usualFolder, std::string_view fileName) {
    auto known = byFileName.find(fileName);
    if (known == byFileName.end()) {
        const auto file = Find(usualFolder, fileName);
        // A file that was not found is stored as null, so the disk is not searched again for it.
        // The key is the file name alone, so the folder counts only on the first request.
        known = byFileName.emplace(fileName, file ? std::make_unique<Font>(*file) : nullptr).first;
    }
    return known->second.get();
}

std::optional<fs::path> FontLibrary::Find(std::string_view usualFolder, std::string_view fileName) const {
    std::error_code error;
    for (const auto& folder : folders) {
        // Passing `error` keeps a folder that cannot be read from throwing; the next one is tried
        // instead.
        if (auto file = folder / usualFolder / fileName; fs::exists(file, error)) return file;
    }
    // Only a system that files its fonts in another way pays for a search.
    for (const auto& folder : folders) {
        fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error);
        // A folder that does not exist sets `error` at once and is passed over. An error midway
        // ends the search of that folder only.
        for (; !error && entry != fs::end(entry); entry.increment(error)) {
            if (entry->path().filename() == fileName) return entry->path();
        }
    }
    return std::nullopt;
}

}  // namespace Praxim
