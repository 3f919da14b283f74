/*
 * Loads the version lists of the current module and answers questions about them. `GetVersions`
 * opens the device's list and then fetches the server's or does without it; both ways lead to
 * `FinishLoadingVersions`, which stores the result, tells the listeners and serves the requests
 * that waited. A change of company or module shows when `GetDataPath("")` differs from `module`,
 * and starts a new loading.
 */
#include "framework/services/content/VersionHandler.h"

#include <fmt/format.h>

#include "engine/net/Url.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Background.h"
#include "engine/scene/Engine.h"
#include "framework/foundation/log/Log.h"
#include "framework/services/config/App.h"
#include "framework/services/config/BackendLink.h"
#include "framework/services/config/Deployment.h"
#include "framework/services/content/ContentCache.h"
#include "framework/services/content/ContentPaths.h"
#include "framework/services/web/WWWExtensions.h"

namespace Praxim {
namespace {

std::optional<OrvaneVersion> CopyOf(const OrvaneVersion* entry) {
    return entry ? std::optional(*entry) : std::nullopt;
}

int NumberOf(const OrvaneVersion* entry) {
    return entry ? entry->VersionNumber : 0;
}

}  // namespace

VersionHandler& VersionHandler::Instance() {
    return Engine::Current().State<VersionHandler>();
}

VersionHandler::VersionHandler(Engine& engine) : dataPath(engine.Options().dataFolder) {
    // A phone may end a paused application without a word.
    engine.OnPause({this, [this] {
                        if (cache) cache->Flush();
                    }});
}

VersionHandler::~VersionHandler() = default;

void VersionHandler::GetVersions() {
    if (const std::string current = GetDataPath(""); module != current) {
        module = current;
        // What is under way belongs to the last module, and is not to be joined.
        std::erase_if(running, [this](const auto& entry) { return !std::ranges::count(buffered, entry.second); });
    }
    OpenCache();
    // Replaced before the early returns below, so that a late answer to an earlier fetch cannot
    // overwrite the list that they leave.
    loading = std::make_shared<int>();
    // An application that is offline by design has not failed, so it passes false; a missing
    // network passes true, which `IsUnavailable` builds on.
    if (App::Config::IsOfflineApp()) return FinishLoadingVersions({}, false);
    if (Deployment::Current().ContentUrl.empty()) {
        App::LogAt(DebugLevel::Info, "The deployment names no content server.");
        return FinishLoadingVersions({}, false);
    }
    if (App::State::IsOffline()) return FinishLoadingVersions({}, true);
    FetchServerList();
}

Routine VersionHandler::ReadVersions() {
    GetVersions();
    co_await WaitUntil([this] { return !isFetchingVersions; });
    co_await NextFrame();
}

void VersionHandler::OpenCache() {
    // Texts in memory may be out of date under the new lists, so they go even when the cache
    // object stays.
    cachedTexts.clear();
    const std::filesystem::path folder = dataPath / GetDataPath("");
    // A download under way notes its file in the list that it began with.
    if (cache && cache->Folder() == folder && downloadCount > 0) return;
    // A new object takes over from here. Downloads still under way hold the old one by their own
    // pointer.
    if (cache) cache->Flush();
    cache = std::make_shared<ContentCache>(folder, GetResourcePath("Versions"));
}

void VersionHandler::FollowModule() {
    // Before the first loading there is nothing to follow: requests wait in the buffer until
    // `GetVersions` is called.
    if (cache && module != GetDataPath("")) GetVersions();
}

void VersionHandler::FetchServerList() {
    std::string address;
    try {
        address = GetBaseUrl() + ContentPaths::VersionListName;
    } catch (const Exception& failure) {
        return FailServerList(failure.what());
    }
    // From here until `FinishLoadingVersions`, `Serve` buffers what is asked for.
    isFetchingVersions = true;
    WebRequest::Get(address)->Send({loading, [this](const WebRequest& answer) { OnServerListAnswered(answer); }});
}

void VersionHandler::OnServerListAnswered(const WebRequest& answer) {
    if (!WWWExtensions::IsSuccessful(answer)) return FailServerList(answer.Url());
    App::LogAt(DebugLevel::Info, Log::Message(this, "'Versions' downloaded from server, origin: " + answer.Url()));
    // Shared, since the worker fills it and the step after takes it over. A list that cannot be
    // parsed counts as a failed download.
    const auto list = std::make_shared<Versions>();
    RunInBackground([list, text = answer.Body()] { *list = Versions::Parse(text); },
                    {loading, [this, list, address = answer.Url()](const Error& error) {
                         error ? FailServerList(address) : FinishLoadingVersions(std::move(*list), false);
                     }});
}

void VersionHandler::FailServerList(std::string_view address) {
    Logger::Error(
        fmt::format("Failed to download 'versions' from server @ '{}', initializing empty local versions", address));
    FinishLoadingVersions({}, true);
}

void VersionHandler::FinishLoadingVersions(Versions list, bool failed) {
    serverVersions = std::move(list);
    serverListFailed = failed;
    // Both flags change before the event, so that what a listener asks for is served at once
    // instead of being buffered.
    isFetchingVersions = false;
    hasLoadedVersions = true;
    App::LogAt(DebugLevel::Info, Log::Message(this, "Versions read"));
    // A listener that throws must not keep the waiting requests from being served. One that calls
    // `GetVersions` may start a new fetch, and `ClearBuffer` then puts them back to wait.
    Guarded([this] { versionsFetched.Invoke(); });
    ClearBuffer();
}

bool VersionHandler::ShouldDownloadResource(std::string_view name) const {
    const std::string language = App::State::Language();
    const OrvaneVersion* server = serverVersions.MatchOrFirst(name, language);
    return server && IsStale(*server, language);
}

bool VersionHandler::IsUnavailable(std::string_view name) const {
    // `cache` exists whenever the second half reaches it, as `GetVersions` opens it before the
    // outcome of a loading is stored.
    return serverVersions.GetVersion(name) || (serverListFailed && cache->List().IsEmpty());
}

bool VersionHandler::IsStale(const OrvaneVersion& server, std::string_view language) const {
    const OrvaneVersion* local = cache->Find(server.Name, language);
    // Any difference counts, not just a higher number: with 3 on the server and 5 on the device,
    // the file is downloaded again. So it is when the two entries differ in language.
    return !local || local->Language != server.Language || local->VersionNumber != server.VersionNumber;
}

int VersionHandler::GetServerVersion(std::string_view name, std::optional<std::string_view> language) const {
    return NumberOf(serverVersions.MatchOrFirst(name, language));
}

int VersionHandler::GetLocalVersion(std::string_view name, std::optional<std::string_view> language) const {
    // Before the first loading there is no cache, and the answer is 0, as for an unknown name.
    return cache ? NumberOf(cache->List().MatchOrFirst(name, language)) : 0;
}

std::optional<OrvaneVersion> VersionHandler::GetOrvaneVersion(std::string_view name) const {
    return CopyOf(serverVersions.GetVersion(name));
}

std::optional<OrvaneVersion> VersionHandler::GetServerResource(std::string_view name,
                                                               std::optional<std::string_view> language) const {
    return CopyOf(serverVersions.Match(name, language));
}

void VersionHandler::SetShouldCacheText(bool value) {
    shouldCacheText = value;
    if (!value) cachedTexts.clear();
}

void VersionHandler::RemoveFromCache(std::string_view name) {
    // Texts in memory go in every language, while the device's entry is looked up for the current
    // one.
    std::erase_if(cachedTexts, [name](const auto& entry) { return entry.second->Name == name; });
    if (const OrvaneVersion* entry = cache ? cache->Find(name, App::State::Language()) : nullptr) cache->Remove(*entry);
}

void VersionHandler::ClearLocalVersions() {
    cachedTexts.clear();
    if (cache) cache->Clear();
}

void VersionHandler::PurgeCache() {
    // Comes first, so that the folder deleted is that of the present module and not of the last
    // one.
    FollowModule();
    cachedTexts.clear();
    if (cache) cache->Delete();
}

void VersionHandler::SetDataPath(std::filesystem::path path) {
    dataPath = std::move(path);
    // Only the device's side is opened anew; the server's list stays. Before the first loading it
    // is enough to note the path, as `GetVersions` opens the cache from it.
    if (cache) OpenCache();
}

std::string VersionHandler::GetDataPath(std::string_view relative) {
    const std::string company = App::Info::ClientCompanyName();
    // The name becomes a folder, so one such as ".." throws before a path is built from it.
    ContentPaths::RequireSafeName(company);
    return fmt::format("{}/{}", company, GetResourcePath(relative));
}

std::string VersionHandler::GetResourcePath(std::string_view relative) {
    const std::string name = App::Info::ModuleName();
    ContentPaths::RequireSafeName(name);
    return fmt::format("{}/{}", name, relative);
}

std::string VersionHandler::GetBaseUrl() {
    // Nothing is put between the first two parts, so `DataUrl` has to bring its own slash at the
    // end. The names are escaped one by one, so that a slash within a name does not split it.
    return fmt::format("{}{}/{}/", BackendLink::Current().DataUrl(), Url::Escape(App::Info::ClientCompanyName()),
                       Url::Escape(App::Info::ModuleName()));
}

}  // namespace Praxim
