#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/reflection/TypeBuilder.h"

/// What ships with the program, by its path below the resource folder without the extension: "Sounds/tap".
/// A name that would leave the resource folders finds nothing.
namespace Praxim::Resources {

/// The file of that name with the first of the extensions (".png") that exists; with none given, with any.
std::optional<std::filesystem::path> FindFile(std::string_view name, std::span<const std::string> extensions = {});

/// The content of the file of that name.
std::optional<std::string> TryReadText(std::string_view name);

/// The names of the files with an extension in a folder and below it, sorted.
std::vector<std::string> List(std::string_view folder, std::string_view extension);

/// A text file among the resources, by its name as above.
struct TextResource {
    std::string Name;
    std::string Text;
};

/// Every text file (.txt, .xml, .json, .csv) in a folder and below it, in the order of their names.
std::vector<TextResource> LoadTexts(std::string_view folder);

/// Lets go of what the resources keep for later that nothing uses now: templates read from models, and assets that
/// nobody holds any more. What the scenes show keeps its share and stays as it is; the next use reads it again.
void UnloadUnusedAssets();
/// Adds to what `UnloadUnusedAssets` does: a kind of asset that keeps its files in memory lets them go.
void AddUnusedAssetsRelease(Action release);

namespace Erased {

using Loader = Delegate<std::shared_ptr<void>(const std::filesystem::path&)>;
void AddLoader(const Type& type, std::vector<std::string> extensions, Loader loader);
std::optional<OwnedInstance> TryLoad(const Type& type, std::string_view name);
OwnedInstance Load(const Type& type, std::string_view name);
std::vector<OwnedInstance> LoadAll(const Type& type, std::string_view folder);

}  // namespace Erased

/// Says how a class of assets is read from a file; `load` throws when it cannot. Markup can then name such an asset in
/// a `shared_ptr<T>` field. A described class without a loader is read from markup, as a settings asset.
template <class T>
void AddLoader(std::vector<std::string> extensions, std::shared_ptr<T> (*load)(const std::filesystem::path&)) {
    Erased::AddLoader(TypeOf<std::remove_const_t<T>>(), std::move(extensions),
                      Detached([load](const std::filesystem::path& path) -> std::shared_ptr<void> {
                          return std::const_pointer_cast<std::remove_const_t<T>>(load(path));
                      }));
}

/// Null when there is none; a damaged one throws. Everyone who holds an asset shares one copy of it.
template <class T>
std::shared_ptr<T> TryLoad(std::string_view name) {
    const std::optional<OwnedInstance> asset = Erased::TryLoad(TypeOf<std::remove_const_t<T>>(), name);
    return asset ? asset->As<T>() : nullptr;
}

/// Throws `IoException` when there is none.
template <class T>
std::shared_ptr<T> Load(std::string_view name) {
    return Erased::Load(TypeOf<std::remove_const_t<T>>(), name).template As<T>();
}

/// Every asset of a class, or of one derived from it, in a folder and below it, in the order of their names.
template <class T>
std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<T>> assets;
    for (const OwnedInstance& asset : Erased::LoadAll(TypeOf<std::remove_const_t<T>>(), folder)) {
        assets.push_back(asset.As<T>());
    }
    return assets;
}

}  // namespace Praxim::Resources
