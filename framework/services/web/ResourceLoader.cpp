#include "framework/services/web/ResourceLoader.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Strings.h"
#include "engine/net/Url.h"
#include "engine/platform/Files.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Background.h"
#include "framework/services/resources/ResourceException.h"
#include "framework/services/web/WWWExtensions.h"
#include "framework/services/web/WebRequestPromise.h"

namespace Praxim {
namespace {

/// Fetches the address, and has a worker decode the answer. `complaint` begins the message of a failure to decode.
template <class Asset>
PromiseOf<std::shared_ptr<Asset>> Load(std::string url, std::string complaint,
                                       std::shared_ptr<Asset> (*decode)(const std::string& bytes)) {
    complaint += Url::WithoutQuery(url);
    return WebRequestPromiseExtensions::Promise(WebRequest::Get(std::move(url)))
        .Then(Detached([complaint, decode](const std::shared_ptr<WebRequest>& answer) {
            const PromiseOf<std::shared_ptr<Asset>> promise;
            const auto made = std::make_shared<std::shared_ptr<Asset>>();
            RunInBackground([made, decode, bytes = answer->Body()] { *made = decode(bytes); },
                            Detached([promise, made, complaint](const Error& error) {
                                if (error) return promise.Reject(InvalidResourceException(complaint, error));
                                promise.Resolve(*made);
                            }));
            return promise;
        }));
}

}  // namespace

PromiseOf<std::shared_ptr<Texture>> ResourceLoader::LoadTexture(std::string_view localPath) {
    return DownloadTexture(EnsureFileProtocol(localPath));
}

PromiseOf<std::shared_ptr<Sprite>> ResourceLoader::LoadSprite(std::string_view localPath) {
    return LoadTexture(localPath).Then(
        [](const std::shared_ptr<Texture>& texture) { return std::make_shared<Sprite>(texture); });
}

PromiseOf<std::shared_ptr<AudioClip>> ResourceLoader::LoadAudioClip(std::string_view localPath) {
    return Load<AudioClip>(EnsureFileProtocol(localPath),
                           "Invalid AudioClip:", [](const std::string& bytes) { return AudioClip::FromBytes(bytes); });
}

PromiseOf<std::shared_ptr<Texture>> ResourceLoader::DownloadTexture(std::string url) {
    return Load<Texture>(std::move(url),
                         "Texture invalid: ", [](const std::string& bytes) { return Texture::Decode(bytes); });
}

std::string ResourceLoader::EnsureFileProtocol(std::string_view path) {
    constexpr std::string_view File = "file://", Http = "http://";
    if (Strings::EqualsIgnoringAsciiCase(path.substr(0, File.size()), File)) return std::string(path);
    if (Strings::EqualsIgnoringAsciiCase(path.substr(0, Http.size()), Http)) path.remove_prefix(Http.size());
    return std::string(File).append(path);
}

std::string FileHelper::ReadAllText(const std::filesystem::path& file) {
    std::string text =
        Strings::Replace(Strings::Replace(WWWExtensions::GetText(Files::Read(file)), "\r\n", "\n"), "\r", "\n");
    if (!text.empty() && !text.ends_with('\n')) text += '\n';
    return text;
}

std::string FileHelper::AbsoluteResourceFolderPath() {
    return ((Files::DefaultDataFolder().make_preferred() / "Resources") / "").string();
}

}  // namespace Praxim
