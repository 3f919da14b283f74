#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <vector>

#include "engine/scene/Routine.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"
#include "framework/services/content/VersionedResource.h"
#include "framework/services/content/Versions.h"

namespace Praxim {

class ContentCache;
class Engine;
class WebRequest;

/// Serves the current module's content by name: downloaded when the server's version list says that the device's copy
/// is missing or differs, else from the device, else from what is packaged. Requests wait while the lists load, and
/// those for the same thing share one download. `VersionedText` and its siblings are the usual way in.
class VersionHandler : public Trackable {
public:
    static VersionHandler& Instance();

    explicit VersionHandler(Engine& engine);
    ~VersionHandler();

    /// Loads both lists anew. Without a network, and in an offline application, the server's is empty.
    void GetVersions();
    /// `GetVersions`, to be waited for.
    Routine ReadVersions();
    bool HasFetchedVersions() const { return hasLoadedVersions; }
    bool IsFetchingVersions() const { return isFetchingVersions; }
    /// Whether the last loading had to do without the server's list, for want of a network or of a good answer.
    bool HasServerListFailed() const { return serverListFailed; }
    IEngineEvent& VersionsFetched() { return versionsFetched; }

    bool ShouldDownloadResource(std::string_view name) const;
    /// Whether a request that got nothing has failed, rather than asked for what the module does not have: the server
    /// lists the name, or no list of the module has ever been seen.
    bool IsUnavailable(std::string_view name) const;
    /// 0 when the list has no such name.
    int GetServerVersion(std::string_view name, std::optional<std::string_view> language = {}) const;
    int GetLocalVersion(std::string_view name, std::optional<std::string_view> language = {}) const;
    /// The server's first entry of that name.
    std::optional<OrvaneVersion> GetOrvaneVersion(std::string_view name) const;
    /// The server's entry for just that language and this platform.
    std::optional<OrvaneVersion> GetServerResource(std::string_view name,
                                                   std::optional<std::string_view> language = {}) const;

    void GetText(std::string_view name, VersionedText::Callback callback);
    void GetTexture(std::string_view name, VersionedTexture::Callback callback);
    /// A picture decoded smaller, for one that is only drawn small (see `VersionedTexture::Covering`).
    void GetTexture(std::string_view name, glm::ivec2 covering, VersionedTexture::Callback callback);
    void GetAudioClip(std::string_view name, VersionedAudioClip::Callback callback);
    void GetVideo(std::string_view name, VersionedVideo::Callback callback);
    void GetAssetBundle(std::string_view name, VersionedAssetBundle::Callback callback);

    std::optional<std::string> GetTextNow(std::string_view name) const;
    /// Yields the text, or a null value when there is none, once it has come. The language is always the current one.
    Routine WaitForGetText(std::string name, std::optional<std::string> language = {});
    void CacheVideo(std::string_view name, std::string language, Action completed);
    /// Downloads the picture if it is missing or out of date, without reading it, and then runs `served`: when the
    /// download has ended, however it ended, or at once when none was needed.
    void CacheTexture(std::string_view name, Action served);
    bool IsVideoCached(std::string_view name, std::string_view language,
                       const ActionOf<const std::string&, bool>& result) const;

    /// Those that wait their turn count too.
    int CurrentDownloadCount() const { return downloadCount; }

    /// Whether texts are kept in memory once read. Switching it off drops them.
    bool ShouldCacheText() const { return shouldCacheText; }
    void SetShouldCacheText(bool value);

    /// Drops the device's copy, so that it is downloaded again.
    void RemoveFromCache(std::string_view name);
    /// Forgets what the device has, without touching any file.
    void ClearLocalVersions();
    /// Deletes the module's folder on the device.
    void PurgeCache();

    /// The folder that holds the companies' folders; at first the persistent one.
    const std::filesystem::path& DataPath() const { return dataPath; }
    void SetDataPath(std::filesystem::path path);
    /// "company/module/" and the path.
    static std::string GetDataPath(std::string_view relative);
    /// "module/" and the path.
    static std::string GetResourcePath(std::string_view relative);

private:
    using Request = std::shared_ptr<VersionedResourceBase>;
    /// The kind, the name, the language, and the pixels that a picture is asked to cover, if it was.
    using Key = std::tuple<std::type_index, std::string, std::optional<std::string>, std::pair<int, int>>;

    enum class Source { Cache, Included, Download };

    // The lists: VersionHandler.cpp.
    static std::string GetBaseUrl();
    void OpenCache();
    void FollowModule();
    void FetchServerList();
    void OnServerListAnswered(const WebRequest& answer);
    void FailServerList(std::string_view address);
    void FinishLoadingVersions(Versions list, bool failed);
    bool IsStale(const OrvaneVersion& server, std::string_view language) const;

    // The requests: VersionHandlerRequests.cpp.
    template <class Kind>
    void Get(std::string_view name, std::optional<std::string> language, typename Kind::Callback callback,
             glm::ivec2 covering = {});
    static Key KeyOf(const VersionedResourceBase& request);
    const OrvaneVersion* FindServerResource(const VersionedResourceBase& request) const;
    void Serve(const Request& request);
    void ServeFromDevice(const Request& request, bool fallbackToWeb);
    /// Pictures are not asked for while the application is offline; the other kinds try, and fail on the network.
    static bool MayFallBackToWeb(const VersionedResourceBase& request, bool fallbackToWeb);
    void Read(const Request& request, const std::filesystem::path& file, Source source, bool fallbackToWeb);
    void Download(const Request& request, const OrvaneVersion& entry);
    void Finish(const Request& request, bool keepText = false);
    void ClearBuffer();

    std::filesystem::path dataPath;
    /// "company/module/" of the lists.
    std::string module;
    Versions serverVersions;
    /// Shared with the downloads, which end in the folder that they began in.
    std::shared_ptr<ContentCache> cache;
    /// Replaced at every loading, which silences the steps of the one before.
    std::shared_ptr<const int> loading;
    bool hasLoadedVersions = false;
    bool isFetchingVersions = false;
    bool serverListFailed = false;
    InterfacedEngineEvent versionsFetched;

    /// The requests that others can join.
    std::map<Key, Request> running;
    /// Those of them that wait for the lists, in order.
    std::vector<Request> buffered;
    std::map<Key, Request> cachedTexts;
    bool shouldCacheText = true;
    int downloadCount = 0;
};

}  // namespace Praxim
