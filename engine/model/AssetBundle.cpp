/*
 * Unpacks a zip archive into memory, checks the list of assets inside it, and hands out models and
 * pictures by asset name. Work runs in two steps: `Read` unpacks and parses without touching the
 * engine, then `Adopt` enters the result in a registry of weak pointers kept in the engine's
 * state. From then on `FindLoaded` gives the same bundle for its name until it is unloaded or its
 * last owner lets go. Models and textures are made on first request and cached in the bundle, and
 * `Unload` can also take them out of the scenes. `Pack` goes the other way and writes an archive
 * that `Read` accepts.
 */
#include "engine/model/AssetBundle.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>
#include <zip.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Strings.h"
#include "engine/model/ImportedModel.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/world/Renderers.h"
#include "engine/world/SkinnedMeshRenderer.h"

namespace Praxim {
namespace {

namespace fs = std::filesystem;

/// The loaded bundles by name, so that a second load of one shares the first.
struct LoadedBundles {
    // Weak, so the registry keeps no bundle alive; `FindLoaded`, `Unload` and the destructor each
    // remove entries that are done with.
    std::map<std::string, std::weak_ptr<AssetBundle>, std::less<>> byName;
};

using Files = std::map<std::string, std::string, std::less<>>;

// Gives each file's whole content by its path in the archive. Folder entries are skipped, and the
// first entry that cannot be read in full ends the whole load.
Files Unpack(std::string_view bundle, std::string_view bytes) {
    const auto fail = [&](std::string_view what) {
        throw FormatException(fmt::format("The asset bundle '{}' cannot be read: {}", bundle, what));
    };
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves `bytes` with the caller: libzip reads them in place, so they must outlive the
    // archive, which is closed before this returns.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!archive) {
        // Only a successful open takes over the source, so after a failed one it must be freed
        // here.
        if (source) zip_source_free(source);
        // Copied before `zip_error_fini`, because the text belongs to the error object.
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        fail(reason);
    }
    zip_error_fini(&error);
    // Closes the archive on every way out, also when `fail` throws in the middle of the loop.
    const std::unique_ptr<zip_t, void (*)(zip_t*)> closing(archive, [](zip_t* open) { zip_discard(open); });

    Files files;
    size_t unpacked = 0;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
            !(stat.valid & ZIP_STAT_SIZE)) {
            fail("an entry is damaged.");
        }
        const std::string entry = stat.name;
        if (entry.ends_with('/')) continue;
        // Tested before the content is allocated. `unpacked` never passes the limit, so the
        // subtraction cannot wrap, while a sum with a huge `stat.size` could. With 200 MiB
        // unpacked of the 256 allowed, an entry of 57 MiB is refused.
        if (stat.size > AssetBundle::MaxUnpackedSize - unpacked) fail("it unpacks to more than it may.");
        unpacked += stat.size;
        std::string content(stat.size, '\0');
        zip_file_t* file = zip_fopen_index(archive, index, 0);
        if (!file) fail(fmt::format("'{}' cannot be opened.", entry));
        const zip_int64_t read = zip_fread(file, content.data(), content.size());
        // One byte more than promised would mean the entry lies about its size.
        char extra;
        const bool longer = zip_fread(file, &extra, 1) > 0;
        zip_fclose(file);
        if (read != static_cast<zip_int64_t>(content.size()) || longer) fail(fmt::format("'{}' is damaged.", entry));
        files[entry] = std::move(content);
    }
    return files;
}

// Keeps the order of the list. Spaces and carriage returns at a line's end are dropped, so
// "hero.glb \r" means "hero.glb", and blank lines are skipped. Files that the list leaves out stay
// in `files` for models to refer to, but are no assets.
std::vector<std::string> AssetNamesOf(std::string_view bundle, const Files& files) {
    const auto list = files.find(AssetBundle::AssetList);
    if (list == files.end()) {
        throw FormatException(
            fmt::format("The asset bundle '{}' has no list of assets ({}).", bundle, AssetBundle::AssetList));
    }
    std::vector<std::string> names;
    for (std::string_view line : Strings::Split(list->second, '\n')) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        if (line.empty()) continue;
        if (!files.contains(line)) {
            throw FormatException(
                fmt::format("The asset bundle '{}' lists '{}', which it does not hold.", bundle, line));
        }
        names.emplace_back(line);
    }
    if (names.empty()) throw FormatException(fmt::format("The asset bundle '{}' lists no assets.", bundle));
    return names;
}

// The extension includes its dot and starts at the last one: "a/Hero.GLB" matches ".glb".
bool HasExtension(std::string_view name, std::string_view extension) {
    return Strings::EqualsIgnoringAsciiCase(fs::path(name).extension().string(), extension);
}

}  // namespace

// The name decides: when it is already loaded, `bytes` are not looked at.
std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string name, std::string_view bytes) {
    if (std::shared_ptr<AssetBundle> known = FindLoaded(name)) return known;
    return Adopt(Read(std::move(name), bytes));
}

// Parses each listed model at once, so a broken one fails here and not at `LoadAsset`. Pictures
// stay encoded until `LoadTexture` asks for them.
std::shared_ptr<AssetBundle> AssetBundle::Read(std::string name, std::string_view bytes) {
    Files files = Unpack(name, bytes);
    std::vector<std::string> names = AssetNamesOf(name, files);
    // The constructor is private, out of reach of `make_shared`. `name` is copied because the loop
    // below still needs it.
    const std::shared_ptr<AssetBundle> bundle(new AssetBundle(name, std::move(files), std::move(names)));
    for (const std::string& asset : bundle->assetNames) {
        if (!HasExtension(asset, ".glb")) continue;
        const fs::path folder = fs::path(asset).parent_path();
        // Finds a file that a model names relative to its own folder. For "actors/hero.glb", the
        // path "../shared/skin.png" becomes the key "shared/skin.png". `generic_string` gives
        // forward slashes on every platform, as in the archive's paths.
        const auto beside = [&](std::string_view path) -> std::optional<std::string> {
            const auto found = bundle->files.find((folder / path).lexically_normal().generic_string());
            return found == bundle->files.end() ? std::nullopt : std::optional(found->second);
        };
        bundle->read.emplace(
            asset, GltfReader::Read(fmt::format("{}/{}", name, asset), bundle->files.at(asset), Detached(beside)));
    }
    return bundle;
}

// Looks for the name again, since another bundle may have taken it while this one was being read.
// The earlier one wins, and the caller must go on with the returned pointer.
std::shared_ptr<AssetBundle> AssetBundle::Adopt(std::shared_ptr<AssetBundle> read) {
    if (std::shared_ptr<AssetBundle> known = FindLoaded(read->name)) return known;
    read->adopted = true;
    Engine::Current().State<LoadedBundles>().byName[read->name] = read;
    return read;
}

// Checks every path before libzip is involved, then adds the list and the assets, closes the
// archive and copies its bytes out.
std::string AssetBundle::Pack(std::span<const std::pair<std::string, std::string>> assets) {
    if (assets.empty()) throw ArgumentException("A bundle holds at least one asset.");
    std::string list;
    for (const auto& [path, bytes] : assets) {
        // The normal form serves only the check; the entry and the list both use the path as
        // given. "a/../../b" normalizes to "../b" and is refused.
        const fs::path normal = fs::path(path).lexically_normal();
        // The test for an empty path must come first, because an empty path has no first part for
        // `begin` to point at.
        if (path.empty() || normal.is_absolute() || *normal.begin() == ".." || path == AssetList) {
            throw ArgumentException(fmt::format("'{}' cannot be the path of an asset in a bundle.", path));
        }
        list += path + "\n";
    }

    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &error);
    // Closing the archive drops its reference to the source. This second one keeps the written
    // bytes alive until they are read back below.
    zip_source_keep(memory);
    zip_t* archive = zip_open_from_source(memory, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    const std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> freeing(memory, &zip_source_free);
    if (!archive) throw InvalidOperationException("An archive cannot be made in memory.");

    const auto add = [&](const std::string& path, const std::string& bytes) {
        // Nothing is copied here: libzip reads the bytes when the archive is closed, so `list` and
        // `assets` must stay unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = source ? zip_file_add(archive, path.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        // Without an overwrite flag, adding a name that exists gives a negative index. The source
        // is then still ours to free.
        if (index < 0) {
            if (source) zip_source_free(source);
            zip_discard(archive);
            throw ArgumentException(fmt::format("'{}' cannot be added to a bundle: it is there twice.", path));
        }
        // Fixed times, so that the content server's version of a bundle changes only with its content.
        zip_file_set_mtime(archive, index, 315532800, 0);
        // These formats are compressed already, so deflating them again would cost time for next
        // to no gain.
        const bool packed = HasExtension(path, ".png") || HasExtension(path, ".jpg") || HasExtension(path, ".jpeg");
        if (packed) zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
    };
    add(std::string(AssetList), list);
    for (const auto& [path, bytes] : assets) add(path, bytes);
    // Success frees the archive, which must not be used after this. A failed close leaves it open,
    // hence the discard.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw InvalidOperationException("An archive cannot be written in memory.");
    }

    std::string bytes;
    // A failed open, a negative position and a short read each leave `bytes` empty, so the one
    // check after this block covers them all.
    if (zip_source_open(memory) == 0) {
        zip_source_seek(memory, 0, SEEK_END);
        bytes.resize(static_cast<size_t>(std::max<zip_int64_t>(zip_source_tell(memory), 0)));
        zip_source_seek(memory, 0, SEEK_SET);
        const zip_int64_t read = zip_source_read(memory, bytes.data(), bytes.size());
        zip_source_close(memory);
        if (read != static_cast<zip_int64_t>(bytes.size())) bytes.clear();
    }
    if (bytes.empty()) throw InvalidOperationException("An archive cannot be read back from memory.");
    return bytes;
}

// An entry whose bundle has died counts as absent and is removed on the way.
std::shared_ptr<AssetBundle> AssetBundle::FindLoaded(std::string_view name) {
    auto& byName = Engine::Current().State<LoadedBundles>().byName;
    const auto found = byName.find(name);
    if (found == byName.end()) return nullptr;
    std::shared_ptr<AssetBundle> bundle = found->second.lock();
    if (!bundle) byName.erase(found);
    return bundle;
}

AssetBundle::AssetBundle(std::string name, Files files, std::vector<std::string> assetNames)
    : name(std::move(name)), files(std::move(files)), assetNames(std::move(assetNames)) {}

AssetBundle::~AssetBundle() {
    // One that was only read may end on the thread that read it.
    if (!adopted || !Engine::Exists()) return;
    auto& byName = Engine::Current().State<LoadedBundles>().byName;
    // This bundle's own weak pointer has expired by the time its destructor runs. An entry that is
    // still alive belongs to a newer bundle, adopted under the same name after this one was
    // unloaded, and must stay.
    if (const auto found = byName.find(name); found != byName.end() && found->second.expired()) byName.erase(found);
}

// The gate for both load methods: because it throws once unloaded, even cached objects are no
// longer given out. Null for files that are held but not listed. The pointer leads into `files`
// and ends when `Unload` clears them.
const std::string* AssetBundle::FileOf(std::string_view assetName) const {
    if (!loaded) throw InvalidOperationException(fmt::format("The asset bundle '{}' is unloaded.", name));
    if (std::ranges::find(assetNames, assetName) == assetNames.end()) return nullptr;
    const auto found = files.find(assetName);
    return found == files.end() ? nullptr : &found->second;
}

Ref<SceneObject> AssetBundle::LoadAsset(std::string_view assetName) {
    if (!FileOf(assetName) || !HasExtension(assetName, ".glb")) return nullptr;
    std::shared_ptr<ImportedModel>& model = models[std::string(assetName)];
    if (!model) {
        // Each model was read with the bundle; its objects are made once.
        const auto data = read.find(assetName);
        if (data == read.end()) return nullptr;
        // The parsed data is moved out and its entry erased, since the cached model answers later
        // calls. The model is named by its stem: "actors/hero.glb" gives "hero".
        ModelData taken = std::move(data->second);
        read.erase(data);
        model = std::make_shared<ImportedModel>(fs::path(assetName).stem().string(), std::move(taken));
    }
    return model->Template();
}

// The decoded texture is cached under its asset name, so repeated calls share one object.
std::shared_ptr<Texture> AssetBundle::LoadTexture(std::string_view assetName) {
    const std::string* file = FileOf(assetName);
    if (!file ||
        !(HasExtension(assetName, ".png") || HasExtension(assetName, ".jpg") || HasExtension(assetName, ".jpeg"))) {
        return nullptr;
    }
    std::shared_ptr<Texture>& texture = textures[std::string(assetName)];
    if (!texture) {
        texture = Texture::Decode(*file);
        texture->SetName(fs::path(assetName).stem().string());
    }
    return texture;
}

// May be called twice: after `Unload(false)`, a later `Unload(true)` skips the first block and
// still lets go of the objects.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (loaded) {
        loaded = false;
        files.clear();
        // Frees the name at once, so that the next load of it makes a new bundle even while
        // someone still holds this one.
        auto& byName = Engine::Current().State<LoadedBundles>().byName;
        if (const auto found = byName.find(name); found != byName.end()) byName.erase(found);
    }
    if (unloadAllLoadedObjects) LetGoOfLoadedObjects();
}

// Collects plain pointers for comparing identity. They stay valid because `models` and `textures`
// own the objects until they are cleared at the end.
void AssetBundle::LetGoOfLoadedObjects() {
    std::vector<const Mesh3D*> meshes;
    std::vector<const Material*> materials;
    std::vector<const Texture*> pictures;
    for (const auto& [asset, model] : models) {
        for (const auto& mesh : model->Meshes()) meshes.push_back(mesh.get());
        for (const auto& material : model->Materials()) materials.push_back(material.get());
        for (const auto& texture : model->Textures()) pictures.push_back(texture.get());
    }
    for (const auto& [asset, texture] : textures) pictures.push_back(texture.get());
    const auto isOurs = [&](const std::shared_ptr<Material>& material) {
        if (!material) return false;
        if (std::ranges::find(materials, material.get()) != materials.end()) return true;
        // A renderer's own copy of one of ours still holds our pictures.
        return std::ranges::any_of(pictures, [&](const Texture* picture) {
            return material->MainTexture().get() == picture || material->GetTexture("_EmissionMap").get() == picture;
        });
    };

    if (!models.empty() || !textures.empty()) {
        for (const Ref<WorldRenderer>& renderer : Scenes::FindComponents<WorldRenderer>(Inactive::Include)) {
            // Works on a copy, and hands it back only if something of ours was in it, so other
            // renderers are left untouched.
            std::vector<std::shared_ptr<Material>> kept(renderer->SharedMaterials().begin(),
                                                        renderer->SharedMaterials().end());
            if (std::ranges::any_of(kept, isOurs)) {
                // Slots are emptied, not removed, so the rest keep their index: ours, theirs
                // becomes null, theirs.
                std::ranges::replace_if(kept, isOurs, nullptr);
                renderer->SetSharedMaterials(std::move(kept));
            }
            // A skinned renderer holds its mesh itself; for others it is in the `MeshFilter` on
            // the same object.
            if (const Ref<SkinnedMeshRenderer> skinned = renderer.As<SkinnedMeshRenderer>()) {
                if (std::ranges::find(meshes, skinned->SharedMesh().get()) != meshes.end())
                    skinned->SetSharedMesh(nullptr);
            } else if (const Ref<MeshFilter> filter = renderer->GetComponent<MeshFilter>()) {
                if (std::ranges::find(meshes, filter->SharedMesh().get()) != meshes.end())
                    filter->SetSharedMesh(nullptr);
            }
        }
        // Clips are recognized by the first of the list alone. Both lists are checked for being
        // empty before `front` is called, and a match clears the component's whole list.
        for (const Ref<ModelClips>& clips : Scenes::FindComponents<ModelClips>(Inactive::Include)) {
            const bool ours = std::ranges::any_of(models, [&](const auto& entry) {
                return !clips->Clips().empty() && !entry.second->Clips().empty() &&
                       clips->Clips().front() == entry.second->Clips().front();
            });
            if (ours) clips->SetClips({});
        }
    }
    // Must come last, as the pointers collected above would dangle otherwise. `read` goes too,
    // with the models that were never asked for.
    models.clear();
    read.clear();
    textures.clear();
}

}  // namespace Praxim
