/*
 * Publishes a module folder's files and reads its catalogue of scenarios. Requests for files and
 * for avatars end in one method, which resolves the path, refuses whatever lies outside its folder
 * and fills in the server's address in text documents. The version list passes each published file
 * through that same method, so its numbers follow what a client would receive. Scenarios are put
 * together from the catalogue and the container files it names, and are kept until the catalogue's
 * text changes.
 */
#include "server/Content.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "server/Text.h"

namespace Praxim::Server {
namespace {

namespace fs = std::filesystem;

constexpr auto VersionListName = "Versions.xml";
// Added to the catalogue's Id: 7 becomes 1007, and a missing Id, which reads as 0, becomes 1000.
constexpr int ScenarioIdOffset = 1000;

// VersionType goes into the version list and also decides whether Serve fills in the server's
// address. ContentType becomes the HTTP header.
struct FileKind {
    std::string_view Extension;
    std::string_view VersionType;
    const char* ContentType;
};

// JSON, CSS and plain text count as XML here, which makes Serve treat them as text to fill in.
constexpr FileKind FileKinds[] = {
    {".xml", "XML", "application/xml; charset=utf-8"},
    {".json", "XML", "application/json; charset=utf-8"},
    {".css", "XML", "text/css; charset=utf-8"},
    {".txt", "XML", "text/plain; charset=utf-8"},
    {".png", "Image", "image/png"},
    {".jpg", "Image", "image/jpeg"},
    {".ogg", "Sound", "audio/ogg"},
    {".wav", "Sound", "audio/wav"},
    {".mp3", "Sound", "audio/mpeg"},
    {".mp4", "Video", "video/mp4"},
    {".webm", "Video", "video/webm"},
    {".bundle", "AssetBundle", "application/zip"},
};

// The extension is compared as written, so ".PNG" is not found and counts as Binary, like a file
// with no extension.
FileKind KindOf(const fs::path& file) {
    const auto* kind = std::ranges::find(FileKinds, file.extension().string(), &FileKind::Extension);
    return kind != std::end(FileKinds) ? *kind : FileKind{"", "Binary", "application/octet-stream"};
}

/// Sorted and relative to the folder. Links are left out, as they may lead anywhere.
std::vector<std::string> FilesBelow(const fs::path& folder) {
    std::vector<std::string> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // The first test follows links, so a link to a file would pass without the second one.
        if (entry.is_regular_file() && !entry.is_symlink()) {
            // The 1 is for the slash: below "/m/content", "/m/content/a/b.xml" becomes "a/b.xml".
            files.push_back(entry.path().native().substr(folder.native().size() + 1));
        }
    }
    // A directory is walked in no particular order, while the avatars' ids are places in this
    // list.
    std::ranges::sort(files);
    return files;
}

/// The resource ids of the elements of the container with that id, wherever below the folder its file lies.
std::vector<std::string> ElementsOf(const fs::path& published, const std::string& containerId) {
    std::vector<std::string> elements;
    for (const fs::path path : FilesBelow(published)) {
        // The first match in sorted order is used, and the search ends there even if that file
        // cannot be parsed.
        if (path.filename() != containerId + ".xml") continue;
        pugi::xml_document container;
        if (!container.load_file((published / path).c_str(), pugi::parse_default | pugi::parse_trim_pcdata)) break;
        for (const auto element : container.document_element().child("Elements").children()) {
            if (const std::string id = element.child_value("ResourceId"); !id.empty()) elements.push_back(id);
        }
        break;
    }
    return elements;
}

std::vector<Scenario> ParseScenarios(const std::string& catalogue, const fs::path& published) {
    pugi::xml_document document;
    // A catalogue that cannot be read is still published, for the application to complain about.
    if (!document.load_string(catalogue.c_str(), pugi::parse_default | pugi::parse_trim_pcdata)) return {};

    std::vector<Scenario> scenarios;
    for (const auto element : document.document_element().child("Scenarios").children("Scenario")) {
        // Children that are missing read as empty, 0 or false. The title is the first Value found,
        // whichever language it is in.
        Scenario scenario{ScenarioIdOffset + element.child("Id").text().as_int(), element.child_value("ScenarioToken"),
                          element.first_element_by_path("Name/Elements/Element/Value").child_value(),
                          element.child("SupportsBattle").text().as_bool()};
        // Steps follow one another in document order, and an element that two containers share is
        // listed twice.
        for (const auto step : element.child("Steps").children("MinigameContainerStep")) {
            std::ranges::copy(ElementsOf(published, step.child_value("ContainerId")),
                              std::back_inserter(scenario.Elements));
        }
        if (!scenario.Token.empty()) scenarios.push_back(std::move(scenario));
    }
    return scenarios;
}

}  // namespace

// Both folders are made absolute and free of links and "..", because Serve compares them as text
// with a canonical path.
Content::Content(const fs::path& moduleFolder, std::string serverAddress)
    : published(fs::weakly_canonical(fs::absolute(moduleFolder) / "content")),
      avatars(fs::weakly_canonical(fs::absolute(moduleFolder) / "avatars")),
      address(std::move(serverAddress)) {}

Response Content::File(const std::string& path) const {
    if (path == VersionListName && !fs::exists(published / path)) {
        return {.ContentType = KindOf(path).ContentType, .Body = VersionList()};
    }
    return Serve(published, path);
}

const std::vector<Scenario>& Content::Scenarios() {
    // An empty path does not exist, so this searches at the first call and again once the file has
    // gone. Of several catalogues, the last in sorted order is taken.
    if (!fs::exists(catalogueFile)) {
        catalogueFile.clear();
        for (const fs::path path : FilesBelow(published)) {
            if (path.filename() == "Scenarios.xml") catalogueFile = published / path;
        }
    }
    // Without a catalogue the text is empty, which parses to no scenarios. A parse replaces the
    // vector's contents, so references to its elements do not outlast the next call.
    if (auto text = catalogueFile.empty() ? "" : ReadFile(catalogueFile); text != catalogue) {
        scenarios = ParseScenarios(text, published);
        catalogue = std::move(text);
    }
    return scenarios;
}

std::vector<std::string> Content::Avatars() const {
    return FilesBelow(avatars);
}

Response Content::Avatar(const std::string& name) const {
    return Serve(avatars, name);
}

Response Content::Serve(const fs::path& folder, const std::string& path) const {
    std::error_code error;
    // Resolves links and "..", and sets the error if the file does not exist. An absolute path
    // would replace the folder here, which the prefix test below then refuses.
    const auto file = fs::canonical(folder / path, error);
    // The slash keeps a neighbour such as "content-old" from passing as "content". A NUL is
    // refused because the system would read the path only up to it.
    if (error || path.find('\0') != path.npos || !file.native().starts_with(folder.native() + '/') ||
        !fs::is_regular_file(file)) {
        throw Refusal(404, "BlobNotFound");
    }
    const auto kind = KindOf(file);
    auto bytes = ReadFile(file);
    if (kind.VersionType == "XML") bytes = ReplaceAll(std::move(bytes), "{{server}}", address);
    return {.ContentType = kind.ContentType, .Body = std::move(bytes)};
}

std::string Content::VersionList() const {
    std::string list = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Versions>\n";
    // The numbers lie between 1 and 999999. They are taken after the address is filled in, so a
    // new address also gives new numbers to the documents that contain it.
    for (const auto& path : FilesBelow(published)) {
        // The application asks only whether a number differs from the one it has, so a hash serves.
        const auto version = 1 + std::hash<std::string>()(Serve(published, path).Body) % 999'999;
        const auto steps = Split(path, '/');
        // Only a path of three steps has a language, its middle one: "texts/nb/Menu.xml" gives
        // "nb", while "texts/Menu.xml" gets no such attribute.
        const auto language = steps.size() == 3 ? fmt::format(R"( language="{}")", EscapeMarkup(steps[1])) : "";
        list += fmt::format(R"(  <Version name="{0}" versionnumber="{1}" incremental="false" versionname="1.{1}" )"
                            R"(type="{2}" path="{3}"{4} buildTarget="None" />)"
                            "\n",
                            EscapeMarkup(fs::path(path).stem().string()), version, KindOf(path).VersionType,
                            EscapeMarkup(path), language);
    }
    return list + "</Versions>\n";
}

}  // namespace Praxim::Server
