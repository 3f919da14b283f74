#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/model/ModelData.h"
#include "engine/scene/SceneObject.h"

namespace Praxim {

class ImportedModel;
class Texture;

/// A downloaded archive of one actor: a zip of a character model (.glb), the pictures it names beside itself, and the
/// entry "assets.txt" that lists the asset names, one a line, the character's model first. Asset names are the
/// entries' paths in the archive.
///
/// A bundle lives in a `shared_ptr`, on the main thread. While it is loaded, loading another of the same name gives
/// the same bundle. Its models are read on first use and kept until it is unloaded.
class AssetBundle {
public:
    static constexpr std::string_view AssetList = "assets.txt";
    /// What an archive may hold once unpacked, so that a small file cannot fill the memory.
    static constexpr size_t MaxUnpackedSize = size_t{256} << 20;

    /// Reads an archive's bytes, or gives the loaded bundle of that name. Throws `FormatException`, naming the bundle,
    /// for an archive that is damaged, lacks its list, lists an asset that it does not hold, or holds a model that
    /// cannot be read.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string name, std::string_view bytes);
    /// The slow half of that, which any thread may do: unpacks the archive and reads its models. Its bundle is not
    /// loaded until `Adopt` takes it on the main thread.
    static std::shared_ptr<AssetBundle> Read(std::string name, std::string_view bytes);
    /// Loads what `Read` made, or gives the loaded bundle of the same name instead.
    static std::shared_ptr<AssetBundle> Adopt(std::shared_ptr<AssetBundle> read);
    /// The loaded bundle of that name, or null.
    static std::shared_ptr<AssetBundle> FindLoaded(std::string_view name);
    /// The archive of some assets, each a path and its bytes, listed in this order. The same assets always give the
    /// same bytes. Throws `ArgumentException` for no assets, or for a path that is empty, absolute or climbs out.
    static std::string Pack(std::span<const std::pair<std::string, std::string>> assets);

    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;
    ~AssetBundle();

    const std::string& Name() const { return name; }
    std::span<const std::string> GetAllAssetNames() const { return assetNames; }
    bool IsLoaded() const { return loaded; }

    /// The template of a model among the assets, made on first use. Null for a name that the bundle does not list or
    /// that is no model. Throws `InvalidOperationException` once unloaded.
    Ref<SceneObject> LoadAsset(std::string_view assetName);
    /// A picture among the assets, decoded on first use; null as above.
    std::shared_ptr<Texture> LoadTexture(std::string_view assetName);

    /// Lets go of the archive, so that nothing more can be loaded from it. With `unloadAllLoadedObjects` it lets go of
    /// everything loaded from it too: its templates are destroyed, and objects made from them that are still in a
    /// scene stop drawing its meshes and materials, so that none of them stays behind.
    void Unload(bool unloadAllLoadedObjects);

private:
    AssetBundle(std::string name, std::map<std::string, std::string, std::less<>> files,
                std::vector<std::string> assetNames);

    const std::string* FileOf(std::string_view assetName) const;
    void LetGoOfLoadedObjects();

    std::string name;
    std::map<std::string, std::string, std::less<>> files;
    std::vector<std::string> assetNames;
    /// Models read, whose objects are not made yet.
    std::map<std::string, ModelData, std::less<>> read;
    std::map<std::string, std::shared_ptr<ImportedModel>, std::less<>> models;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
    bool loaded = true;
    bool adopted = false;
};

}  // namespace Praxim
