/*
 * Gives each kind of content its static entry points and its way of turning a file into a
 * `Resource`. The `Get` forms pass on to `VersionHandler`, directly or wrapped as a promise or a
 * sprite, and the handler comes back through `Accepts`, `FindIncluded`, `Read` and the log methods
 * while it serves the request. On success `Read` has to set `Resource` before it runs `done`,
 * because the handler then finishes the request. Texts and videos are done inside `Read`;
 * pictures, sounds and bundles may need a worker first.
 */
#include "framework/services/content/VersionedResource.h"

#include <initializer_list>
#include <map>
#include <optional>
#include <tuple>

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Strings.h"
#include "engine/model/AssetBundle.h"
#include "engine/platform/Files.h"
#include "engine/render/Halving.h"
#include "engine/render/PictureFiles.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Background.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "framework/services/config/App.h"
#include "framework/services/content/VersionHandler.h"
#include "framework/services/web/WWWExtensions.h"

namespace Praxim {
namespace {

namespace fs = std::filesystem;

/// The promise form of a `Get`, which calls back with an optional of `T` or with the pointer `T`.
template <class T, class Content = T>
PromiseOf<T> Promised(std::string_view name, void (*get)(std::string_view, ActionOf<const Content&>)) {
    // The name is copied into the callback, as the view may be gone when the content comes. An
    // empty optional or a null pointer rejects the promise, while an empty string is still content
    // and resolves it.
    const PromiseOf<T> promise;
    get(name, Detached([promise, name = std::string(name)](const Content& content) {
            if (!content) return promise.Reject(MissingResourceException(name));
            // A pointer is itself the result; an optional is opened first.
            if constexpr (std::same_as<T, Content>) {
                promise.Resolve(content);
            } else {
                promise.Resolve(*content);
            }
        }));
    return promise;
}

/// Content may name a resource with or without its extension.
std::optional<fs::path> FindPackaged(std::string name, std::initializer_list<std::string_view> extensions) {
    // With the extensions taken out, "m/Images/logo.png" and "m/Images/logo" lead to the same
    // search.
    for (const std::string_view extension : extensions) name = Strings::Replace(name, extension, "");
    return Resources::FindFile(name);
}

/// Has a worker make the request's content from the file's bytes.
template <class Asset>
void ReadInBackground(VersionedResource<std::shared_ptr<Asset>>& request, const fs::path& file,
                      std::shared_ptr<Asset> (*make)(std::string bytes, std::string name), ActionOf<Error> done) {
    // The worker writes into a holder of its own, and `Resource` is set only in the step after it,
    // so the request is not touched while the worker runs. The name is copied for the same reason.
    // On a failure the holder may still be null, and `done` gets the error. The `done` that
    // `VersionHandler::Read` passes holds the request, which keeps it alive meanwhile.
    const auto made = std::make_shared<std::shared_ptr<Asset>>();
    RunInBackground([made, make, file, name = request.Name] { *made = make(Files::Read(file), name); },
                    {&request, [&request, made, done](const Error& error) {
                         request.Resource = std::move(*made);
                         done(error);
                     }});
}

/// Hands on a new sprite over the whole of each picture.
VersionedTexture::Callback Sprites(VersionedSprite::Callback callback) {
    // A missing picture is handed on as a null sprite, so that callers can tell it as they would
    // with a texture.
    return Detached([callback = std::move(callback)](const std::shared_ptr<Texture>& texture) {
        if (callback) callback(texture ? std::make_shared<Sprite>(texture) : nullptr);
    });
}

void Verbose(std::string_view text) {
    App::LogAt(DebugLevel::Verbose, text);
}

void Info(std::string_view text) {
    App::LogAt(DebugLevel::Info, text);
}

/// The pictures that somebody still holds, so that a hundred tiles with one picture decode it once: by file, and by the
/// box that a smaller one covers.
struct LivePictures {
    // Weak pointers, so that the map itself keeps no picture alive. The write time is in the key
    // so that a file replaced by a new download is decoded again instead of being taken for the
    // old one.
    std::map<std::tuple<fs::path, fs::file_time_type, std::pair<int, int>>, std::weak_ptr<Texture>> byFile;
};

/// The picture with its pixels halved as often as they still cover the box once fitted to cover it, or whole when they
/// cannot be.
std::shared_ptr<Texture> DecodeCovering(std::string_view file, glm::ivec2 box) {
    // `file` holds the encoded bytes here, not a path.
    const glm::ivec2 whole = PictureFiles::SizeOf(file);
    const Vector2 size(whole);
    // The larger of the two ratios makes the picture cover the box on both sides. For 1024x512
    // pixels and a box of 200x200 the ratios are about 0.2 and 0.39, so 400x200 pixels are needed.
    const Vector2 needed = size * std::max(static_cast<float>(box.x) / size.x, static_cast<float>(box.y) / size.y);
    // Each round tests the next halving before taking it. In that example 512x256 still covers
    // 400x200 but 256x128 does not, so the result is one halving, provided that the size halves
    // evenly.
    int halvings = 0;
    while (whole.x >> (halvings + 1) >= needed.x && whole.y >> (halvings + 1) >= needed.y &&
           HalvesEvenly(whole, halvings + 1)) {
        ++halvings;
    }
    return Texture::DecodeHalved(file, halvings);
}

}  // namespace

void VersionedResourceBase::SetVersionPath(std::optional<std::string_view> path) {
    // Kept with forward slashes, whichever the list used. A null path clears the one before.
    versionPath = path ? std::optional(Strings::Replace(*path, "\\", "/")) : std::nullopt;
}

void VersionedText::Get(std::string_view name, Callback callback) {
    VersionHandler::Instance().GetText(name, std::move(callback));
}

PromiseOf<std::string> VersionedText::Get(std::string_view name) {
    // `&Get` names two overloads; the parameter type of `Promised` picks the one with the
    // callback.
    return Promised<std::string, std::optional<std::string>>(name, &Get);
}

std::optional<std::string> VersionedText::GetNow(std::string_view name) {
    return VersionHandler::Instance().GetTextNow(name);
}

std::optional<std::string> VersionedText::TryRead(const fs::path& file) {
    const std::optional<std::string> bytes = Files::TryRead(file);
    return bytes ? std::optional(WWWExtensions::GetText(*bytes)) : std::nullopt;
}

void VersionedText::Read(const fs::path& file, ActionOf<Error> done) {
    // Read on the spot, so `done` runs before this returns, and a text on the device can reach its
    // callback inside the `Get` call itself. An empty `Resource` is the sign of a failed read; an
    // empty text is not.
    Resource = TryRead(file);
    done(Resource ? Error() : Error(IoException("Cannot read " + file.string())));
}

std::optional<fs::path> VersionedText::FindIncluded(const std::string& module) const {
    // `module` ends with its slash, so "intro.xml" in "m/" is looked for as "m/Texts/intro".
    return FindPackaged(module + "Texts/" + Name, {".xml", ".json"});
}

void VersionedText::LogReading(const fs::path& file, bool included) const {
    if (included) Verbose(fmt::format("Loading resource {} as text-asset from resources: {}", Name, file.string()));
}

void VersionedText::LogRead(const fs::path& /*file*/, bool included, bool fallbackToWeb) const {
    if (included) {
        Verbose(fmt::format("Got text from resources: {}(fallbackToWeb: {})\n{}", Name, fallbackToWeb,
                            Resource.value_or("")));
    }
}

void VersionedText::LogFallingBackToWeb() const {
    App::LogAt(DebugLevel::Warning, fmt::format("Resource {} not embedded, attempting to download.", Name));
}

void VersionedText::LogDownloading(const std::string& address) const {
    Info("DOWNLOAD TEXT: " + Name);
    Verbose("Download versioned text: " + address);
}

void VersionedTexture::Get(std::string_view name, Callback callback) {
    VersionHandler::Instance().GetTexture(name, std::move(callback));
}

PromiseOf<std::shared_ptr<Texture>> VersionedTexture::Get(std::string_view name) {
    return Promised<std::shared_ptr<Texture>>(name, &Get);
}

void VersionedTexture::Read(const fs::path& file, ActionOf<Error> done) {
    std::error_code ignored;
    // This overload does not throw when the time cannot be read. The time only serves the key, so
    // such a failure does not stop the reading.
    const std::tuple key(file, fs::last_write_time(file, ignored), std::pair(Covering.x, Covering.y));
    // Gives null when the key is new or when nobody holds the picture any more. Otherwise the
    // pixels are shared, and `done` runs at once without a worker.
    Resource = Engine::Current().State<LivePictures>().byFile[key].lock();
    if (Resource) return done({});

    const auto made = std::make_shared<std::shared_ptr<Texture>>();
    RunInBackground(
        [made, file, name = Name, box = Covering] {
            // A box of zero, which a request without a size carries, means the whole picture.
            const std::string bytes = Files::Read(file);
            *made = box == glm::ivec2() ? Texture::Decode(bytes) : DecodeCovering(bytes, box);
            (*made)->SetName(name);
        },
        {this, [this, made, key, done](const Error& error) {
             Resource = std::move(*made);
             // Recorded under the key taken before the reading. After a failure the pointer may be
             // null, and the entry then counts as missing at the next lookup.
             Engine::Current().State<LivePictures>().byFile[key] = Resource;
             done(error);
         }});
}

std::optional<fs::path> VersionedTexture::FindIncluded(const std::string& module) const {
    return FindPackaged(module + "Images/" + Name, {".png", ".jpg"});
}

void VersionedTexture::LogReading(const fs::path& file, bool included) const {
    Verbose((included ? "Loading texture from resources: " : "Get texture from disk: ") + file.string());
}

void VersionedTexture::LogDownloading(const std::string& address) const {
    Verbose("Download texture: " + address);
}

void VersionedTexture::LogDownloaded(const fs::path& /*file*/, bool reached, bool /*saved*/) const {
    // `reached` only says that there was no network error, so this line can appear although the
    // file was not saved.
    if (reached) Verbose("Texture downloaded: " + Name);
}

void VersionedSprite::Get(std::string_view name, Callback callback) {
    // Goes through the texture's own request, so a sprite and a texture of one name share the
    // download and the pixels, while each callback gets a sprite of its own.
    VersionedTexture::Get(name, Sprites(std::move(callback)));
}

PromiseOf<std::shared_ptr<Sprite>> VersionedSprite::Get(std::string_view name) {
    return Promised<std::shared_ptr<Sprite>>(name, &Get);
}

void VersionedSprite::GetCovering(std::string_view name, glm::ivec2 covering, Callback callback) {
    // The box makes this a request of its own, which does not join one for the whole picture.
    VersionHandler::Instance().GetTexture(name, covering, Sprites(std::move(callback)));
}

void VersionedSprite::Cache(std::string_view name) {
    VersionedTexture::Cache(name);
}

Promise VersionedSprite::Fetch(std::string_view name) {
    const Promise served;
    // Resolves when the request has been served, whether or not the download succeeded, so it does
    // not tell that the picture is there.
    VersionHandler::Instance().CacheTexture(name, Detached([served] { served.Resolve(); }));
    return served;
}

void VersionedAudioClip::Get(std::string_view name, Callback callback) {
    VersionHandler::Instance().GetAudioClip(name, std::move(callback));
}

PromiseOf<std::shared_ptr<AudioClip>> VersionedAudioClip::Get(std::string_view name) {
    return Promised<std::shared_ptr<AudioClip>>(name, &Get);
}

void VersionedAudioClip::Read(const fs::path& file, ActionOf<Error> done) {
    ReadInBackground(*this, file, &AudioClip::FromBytes, std::move(done));
}

std::optional<fs::path> VersionedAudioClip::FindIncluded(const std::string& module) const {
    // With a language the clip is looked for in that folder alone: "tap" in "en" becomes
    // "m/Sounds/en/tap", with no second look outside it.
    return FindPackaged(module + "Sounds/" + (Language ? *Language + "/" : "") + Name, {".mp3", ".ogg"});
}

bool VersionedAudioClip::Accepts(std::string_view versionPath) const {
    // Applies to the server's entry and to the device's alike. An entry with ".mp3" in its path is
    // therefore treated as unlisted, and the packaged clip is tried instead.
    return versionPath.find(".mp3") == versionPath.npos;
}

void VersionedAudioClip::LogReading(const fs::path& file, bool included) const {
    if (!included) Verbose("Get audioclip from disk: " + file.string());
}

void VersionedAudioClip::LogRead(const fs::path& file, bool included, bool /*fallbackToWeb*/) const {
    if (included)
        Verbose(fmt::format("Get audioclip from resources: {} {}", file.string(),
                            Resource ? Resource->Name() : std::string()));
}

void VersionedAudioClip::LogDownloading(const std::string& address) const {
    Info("DOWNLOAD AUDIO: " + Name);
    Verbose("Download audioclip: " + address);
    Info("Getting audioclip: " + address);
}

void VersionedVideo::Get(std::string_view name, Callback callback) {
    VersionHandler::Instance().GetVideo(name, std::move(callback));
}

PromiseOf<std::string> VersionedVideo::Get(std::string_view name) {
    return Promised<std::string, std::optional<std::string>>(name, &Get);
}

void VersionedVideo::Cache(std::string_view name, Action completed) {
    VersionHandler::Instance().CacheVideo(name, App::State::Language(), std::move(completed));
}

bool VersionedVideo::IsCached(std::string_view name, const ActionOf<const std::string&, bool>& result) {
    return VersionHandler::Instance().IsVideoCached(name, App::State::Language(), result);
}

void VersionedVideo::Read(const fs::path& file, ActionOf<Error> done) {
    // The content of a video is the path of its file. Nothing is opened here, so a damaged file is
    // not noticed and this step reports no error.
    Resource = file.string();
    done({});
}

void VersionedVideo::LogEmptyFile() const {
    App::LogAt(DebugLevel::Warning, "File existed, but it seems to be empty. I will have to download from the web.");
}

void VersionedVideo::LogDownloading(const std::string& /*address*/) const {
    Info("DOWNLOAD VIDEO: " + Name);
}

void VersionedVideo::LogDownloaded(const fs::path& file, bool /*reached*/, bool saved) const {
    if (saved) {
        Info("Save video to " + file.string());
        Info("Updated local version video to " + file.string());
    }
    Verbose("Video downloaded: " + Name);
}

void VersionedAssetBundle::Get(std::string_view name, Callback callback) {
    VersionHandler::Instance().GetAssetBundle(name, std::move(callback));
}

PromiseOf<std::shared_ptr<AssetBundle>> VersionedAssetBundle::Get(std::string_view name) {
    return Promised<std::shared_ptr<AssetBundle>>(name, &Get);
}

void VersionedAssetBundle::Read(const fs::path& file, ActionOf<Error> done) {
    // A bundle of that name that is already loaded is used again, without a look at the file or
    // its version.
    if ((Resource = AssetBundle::FindLoaded(Name))) return done({});
    const auto read = std::make_shared<std::shared_ptr<AssetBundle>>();
    // Carries the message of a format error out of the worker, so that the step after can put it
    // behind its own text.
    const auto failure = std::make_shared<std::string>();
    RunInBackground(
        [read, failure, file, name = Name] {
            try {
                *read = AssetBundle::Read(name, Files::Read(file));
            } catch (const FormatException& error) {
                *failure = error.what();
            }
        },
        {this, [this, read, failure, done](const Error& error) {
             // Failures other than a bad format arrive here and keep their own message.
             if (error) return done(error);
             if (!*read) return done(IoException("Failed to load AssetBundle! " + *failure));
             // Adopted in this step and not on the worker. `Resource` takes what `Adopt` returns,
             // as the pointer read is given away by the move.
             Resource = AssetBundle::Adopt(std::move(*read));
             done({});
         }});
}

void VersionedAssetBundle::LogDownloading(const std::string& address) const {
    Info("DOWNLOAD ASSETBUNDLE: " + Name);
    Verbose("Download versioned assetbundle: " + address);
}

}  // namespace Praxim
