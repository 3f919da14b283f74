/*
 * Finds files below the resource folders by name and loads them as shared assets. Erased::TryLoad
 * is the centre: it looks for a live copy, then for a file, and then either calls the loader
 * registered for the type or, without one, reads a settings asset from markup. Loaded assets are
 * held weakly and settings strongly, both in a Library that belongs to the current engine. Loaders
 * have to be registered before the first load of their type, or that type is treated as settings.
 */
#include "engine/scene/Resources.h"

#include <algorithm>
#include <map>
#include <set>

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/markup/Markup.h"
#include "engine/platform/Files.h"
#include "engine/scene/Engine.h"

namespace Praxim {
namespace {

namespace fs = std::filesystem;

struct AssetKind {
    std::vector<std::string> extensions{".xml"};
    /// Empty for settings assets.
    Resources::Erased::Loader loader;
    // Weak, so that this table shares an asset among its holders without keeping it alive.
    std::map<std::string, std::weak_ptr<void>, std::less<>> loaded;
};

struct Library {
    std::map<const Type*, AssetKind> kinds;
    /// Settings live for the whole run, so that what is changed in them stays.
    std::map<std::string, OwnedInstance, std::less<>> settings;
    std::vector<Action> releases;
};

Library& TheLibrary() {
    return Engine::Current().State<Library>();
}

bool StaysInside(const fs::path& name) {
    // Compares whole path components: `a/../b` is refused although it would end up inside, while
    // `a..b` is accepted.
    return name.is_relative() && std::ranges::count(name, "..") == 0;
}

std::optional<fs::path> FindWithAnyExtension(const fs::path& stem) {
    std::error_code ignored;
    std::optional<fs::path> first;
    for (const fs::directory_entry& entry : fs::directory_iterator(stem.parent_path(), ignored)) {
        const bool matches = entry.path().stem() == stem.filename() && entry.is_regular_file(ignored);
        // Directory order is unspecified, so the smallest path wins to make the choice repeatable.
        if (matches && (!first || entry.path() < *first)) first = entry.path();
    }
    return first;
}

std::optional<OwnedInstance> TryLoadSettings(const Type& type, std::string_view name) {
    auto& settings = TheLibrary().settings;
    if (const auto known = settings.find(name); known != settings.end()) {
        // Settings are keyed by name alone. One already read as another class counts as not found
        // unless its type is, or derives from, the one asked for.
        return known->second->GetType().IsA(type) ? std::optional(known->second) : std::nullopt;
    }
    const std::optional<OwnedInstance> asset = Markup::ReadAsset(name, type);
    if (asset) settings.emplace(name, *asset);
    return asset;
}

}  // namespace

std::optional<fs::path> Resources::FindFile(std::string_view name, std::span<const std::string> extensions) {
    if (name.empty() || !StaysInside(name)) return std::nullopt;
    std::error_code ignored;
    for (const fs::path& folder : Engine::Current().Options().resourceFolders) {
        for (const std::string& extension : extensions) {
            // The extension is appended rather than replaced, so `v1.2` becomes `v1.2.png` and
            // keeps its `.2`. An earlier folder wins over a later one, whatever the order of
            // extensions.
            if (fs::path path = (folder / name).concat(extension); fs::is_regular_file(path, ignored)) return path;
        }
        if (!extensions.empty()) continue;
        if (std::optional<fs::path> path = FindWithAnyExtension(folder / name)) return path;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::TryReadText(std::string_view name) {
    const std::optional<fs::path> path = FindFile(name);
    return path ? Files::TryRead(*path) : std::nullopt;
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) {
    if (!StaysInside(folder)) return {};
    // The set sorts the names and merges a name that occurs in several resource folders.
    std::set<std::string> names;
    std::error_code ignored;
    for (const fs::path& root : Engine::Current().Options().resourceFolders) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder, ignored)) {
            if (entry.path().extension() != extension) continue;
            // Relative to the root, not to the folder asked for, so that the result can be passed
            // back to FindFile.
            names.insert(entry.path().lexically_relative(root).replace_extension().generic_string());
        }
    }
    return {names.begin(), names.end()};
}

std::vector<Resources::TextResource> Resources::LoadTexts(std::string_view folder) {
    // `notes.csv` and `notes.txt` side by side give one entry, as both have the name `notes`.
    std::set<std::string> names;
    for (const char* extension : {".txt", ".xml", ".json", ".csv"}) {
        std::ranges::move(List(folder, extension), std::inserter(names, names.end()));
    }
    std::vector<TextResource> texts;
    for (const std::string& name : names) {
        if (std::optional<std::string> text = TryReadText(name)) texts.push_back({name, *std::move(text)});
    }
    return texts;
}

void Resources::UnloadUnusedAssets() {
    Library& library = TheLibrary();
    // Runs over a copy, so a release may register another one. The releases come first because the
    // assets they let go of can then be swept out below.
    for (const Action& release : std::vector(library.releases)) Guarded([&] { release(); });
    for (auto& [type, kind] : library.kinds)
        std::erase_if(kind.loaded, [](const auto& entry) { return entry.second.expired(); });
}

void Resources::AddUnusedAssetsRelease(Action release) {
    TheLibrary().releases.push_back(std::move(release));
}

void Resources::Erased::AddLoader(const Type& type, std::vector<std::string> extensions, Loader loader) {
    // Replaces the whole entry, so registering a type again also forgets which of its assets are
    // loaded.
    TheLibrary().kinds[&type] = {std::move(extensions), std::move(loader)};
}

std::optional<OwnedInstance> Resources::Erased::TryLoad(const Type& type, std::string_view name) {
    // Creates an entry with `.xml` and no loader for an unregistered type. The reference stays
    // valid while a loader loads assets of other types, since insertion into a map moves no
    // elements.
    AssetKind& kind = TheLibrary().kinds[&type];
    if (const auto known = kind.loaded.find(name); known != kind.loaded.end()) {
        // An expired entry falls through, and the file is read again.
        if (const std::shared_ptr<void> asset = known->second.lock()) return OwnedInstance({type, asset.get()}, asset);
    }
    const std::optional<fs::path> path = FindFile(name, kind.extensions);
    if (!path) return std::nullopt;
    if (!kind.loader) return TryLoadSettings(type, name);

    const std::shared_ptr<void> asset = kind.loader(*path);
    // A missing file gives an empty result, but one that its loader turns into null is an error.
    if (!asset) throw IoException(fmt::format("The resource '{}' is not a valid {}.", name, type.Name()));
    kind.loaded[std::string(name)] = asset;
    return OwnedInstance({type, asset.get()}, asset);
}

OwnedInstance Resources::Erased::Load(const Type& type, std::string_view name) {
    if (std::optional<OwnedInstance> asset = TryLoad(type, name)) return *std::move(asset);
    throw IoException(fmt::format("There is no {} named '{}' among the resources.", type.Name(), name));
}

std::vector<OwnedInstance> Resources::Erased::LoadAll(const Type& type, std::string_view folder) {
    std::set<std::string> names;
    for (const std::string& extension : TheLibrary().kinds[&type].extensions) {
        std::ranges::copy(List(folder, extension), std::inserter(names, names.end()));
    }
    std::vector<OwnedInstance> assets;
    for (const std::string& name : names) {
        // Names that yield nothing for this type, such as settings already known as another class,
        // are left out.
        if (std::optional<OwnedInstance> asset = TryLoad(type, name)) assets.push_back(*std::move(asset));
    }
    return assets;
}

}  // namespace Praxim
