/*
 * Takes a request from the `Get` call to its callbacks. `Get` joins a matching request or
 * registers a new one in `running` and hands it to `Serve`, which buffers it while the lists load,
 * downloads what is stale, or turns to `ServeFromDevice`. `Read` and `Download` can each lead to
 * the other, and the paths end in `Finish`, which takes the request out of `running` and calls
 * back. Serving can finish a request within the call, so code that runs after it must look in
 * `running` again.
 */
#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "engine/net/Url.h"
#include "engine/net/WebRequest.h"
#include "engine/reflection/Value.h"
#include "framework/services/config/App.h"
#include "framework/services/content/ContentCache.h"
#include "framework/services/content/VersionHandler.h"
#include "framework/services/web/WWWExtensions.h"

namespace Praxim {
namespace {

namespace fs = std::filesystem;

/// An empty file counts as missing.
bool HasContent(const fs::path& file) {
    // On an error `file_size` returns the largest value of its type, which is above 0, so the
    // error code has to be tested as well.
    std::error_code failure;
    return fs::file_size(file, failure) > 0 && !failure;
}

std::string EscapePath(std::string_view path) {
    // Escaping the whole path turns its slashes into %2F too. They are put back, so that "Images/a
    // b.png" keeps its folder and only the space stays escaped.
    return Strings::Replace(Url::Escape(path), "%2F", "/");
}

bool IsContent(std::string_view start) {
    return !start.empty() && !WWWExtensions::IsBlobNotFound(start);
}

std::string LanguageOf(const VersionedResourceBase& request) {
    // Bundles are requested without a language; the lists are then searched with the current one.
    return request.Language.value_or(App::State::Language());
}

}  // namespace

template <class Kind>
void VersionHandler::Get(std::string_view name, std::optional<std::string> language, typename Kind::Callback callback,
                         glm::ivec2 covering) {
    FollowModule();
    // The box is part of the key, so one picture asked for in two sizes makes two requests.
    const Key key(typeid(Kind), std::string(name), language, {covering.x, covering.y});
    for (const auto* requests : {&cachedTexts, &running}) {
        if (const auto found = requests->find(key); found != requests->end()) {
            // The kind is part of the key as well, which makes the cast down sound.
            return std::static_pointer_cast<Kind>(found->second)->AddCallback(std::move(callback));
        }
    }
    const auto request = std::make_shared<Kind>();
    request->Name = name;
    request->Language = std::move(language);
    request->Covering = covering;
    request->AddCallback(std::move(callback));
    // Must come before `Serve`: a request that is served at once ends inside that call, and
    // `Finish` can only take out what is registered.
    running.emplace(key, request);
    Serve(request);
}

void VersionHandler::GetText(std::string_view name, VersionedText::Callback callback) {
    Get<VersionedText>(name, App::State::Language(), std::move(callback));
}

void VersionHandler::GetTexture(std::string_view name, VersionedTexture::Callback callback) {
    Get<VersionedTexture>(name, App::State::Language(), std::move(callback));
}

void VersionHandler::GetTexture(std::string_view name, glm::ivec2 covering, VersionedTexture::Callback callback) {
    Get<VersionedTexture>(name, App::State::Language(), std::move(callback), covering);
}

void VersionHandler::GetAudioClip(std::string_view name, VersionedAudioClip::Callback callback) {
    Get<VersionedAudioClip>(name, App::State::Language(), std::move(callback));
}

void VersionHandler::GetVideo(std::string_view name, VersionedVideo::Callback callback) {
    Get<VersionedVideo>(name, App::State::Language(), std::move(callback));
}

void VersionHandler::GetAssetBundle(std::string_view name, VersionedAssetBundle::Callback callback) {
    Get<VersionedAssetBundle>(name, std::nullopt, std::move(callback));
}

std::optional<std::string> VersionHandler::GetTextNow(std::string_view name) const {
    // Looks at the device's copy alone, not at the server's version or at what is packaged, so the
    // text may be out of date or missing although `GetText` would find one.
    const OrvaneVersion* local = cache ? cache->Find(name, App::State::Language()) : nullptr;
    return local ? VersionedText::TryRead(cache->FileOf(*local)) : std::nullopt;
}

Routine VersionHandler::WaitForGetText(std::string name, std::optional<std::string> /*language*/) {
    // The outer optional tells whether an answer has come, the inner one whether it holds a text.
    // With a single optional, a missing text would look like no answer and the wait would not end.
    const auto arrived = std::make_shared<std::optional<std::optional<std::string>>>();
    GetText(name, Detached([arrived](const std::optional<std::string>& text) { *arrived = text; }));
    co_await WaitUntil([arrived] { return arrived->has_value(); });
    co_yield **arrived ? Value(***arrived) : Value();
}

void VersionHandler::CacheVideo(std::string_view name, std::string language, Action completed) {
    // The null callback asks for the file alone. `completed` is tied to the end of a download: it
    // is added only while the request is still in `running`, and is dropped if that request ends
    // without downloading.
    Get<VersionedVideo>(name, language, nullptr);
    const auto request = running.find({typeid(VersionedVideo), std::string(name), std::move(language), {}});
    if (request != running.end()) request->second->downloadEnded.push_back(std::move(completed));
}

void VersionHandler::CacheTexture(std::string_view name, Action served) {
    const std::string language = App::State::Language();
    Get<VersionedTexture>(name, language, nullptr);
    const auto request = running.find({typeid(VersionedTexture), std::string(name), language, {}});
    // A request that has already left `running` had nothing to download or could not start, so
    // there is nothing to wait for.
    if (request == running.end()) return served();
    request->second->served.push_back(std::move(served));
}

bool VersionHandler::IsVideoCached(std::string_view name, std::string_view language,
                                   const ActionOf<const std::string&, bool>& result) const {
    // The server's entry names the file, so a video that the server does not list is reported as
    // not cached, with an empty path. Only the presence of content is tested, not the version.
    const OrvaneVersion* entry = serverVersions.MatchOrFirst(name, language);
    const fs::path file = entry ? cache->FileOf(*entry) : fs::path();
    App::LogAt(DebugLevel::Verbose, "Checking cache for Video: " + file.string());
    const bool cached = HasContent(file);
    App::LogAt(DebugLevel::Verbose, cached ? "Cache found" : "No cache found");
    result(file.string(), cached);
    return cached;
}

VersionHandler::Key VersionHandler::KeyOf(const VersionedResourceBase& request) {
    // `typeid` on a reference to a polymorphic object gives its real kind, so this key equals the
    // one that `Get` built from `typeid(Kind)`.
    return {typeid(request), request.Name, request.Language, {request.Covering.x, request.Covering.y}};
}

const OrvaneVersion* VersionHandler::FindServerResource(const VersionedResourceBase& request) const {
    const OrvaneVersion* entry = serverVersions.MatchOrFirst(request.Name, LanguageOf(request));
    // An entry that the kind does not accept counts as no entry at all.
    return entry && request.Accepts(entry->Path) ? entry : nullptr;
}

bool VersionHandler::MayFallBackToWeb(const VersionedResourceBase& request, bool fallbackToWeb) {
    return fallbackToWeb && (request.FallsBackToWebOffline() || !App::State::IsOffline());
}

void VersionHandler::ClearBuffer() {
    // Pictures first, then sounds, texts, videos and bundles, each kind in the order that it was asked for.
    static const std::array<std::type_index, 5> kinds{typeid(VersionedTexture), typeid(VersionedAudioClip),
                                                      typeid(VersionedText), typeid(VersionedVideo),
                                                      typeid(VersionedAssetBundle)};
    // Emptied before the loop, because `Serve` puts a request back into `buffered` if a new
    // loading has begun meanwhile.
    std::vector<Request> requests = std::exchange(buffered, {});
    // Sorts by the place in `kinds`: a texture gets 0, a text 2, a bundle 4. The sort has to be
    // stable to keep the order within a kind.
    std::ranges::stable_sort(requests, {}, [](const Request& request) {
        const VersionedResourceBase& kind = *request;
        return std::ranges::find(kinds, std::type_index(typeid(kind))) - kinds.begin();
    });
    for (const Request& request : requests) Serve(request);
}

void VersionHandler::Serve(const Request& request) {
    if (!hasLoadedVersions || isFetchingVersions) return buffered.push_back(request);

    const OrvaneVersion* entry = FindServerResource(*request);
    if (entry) {
        request->SetVersionPath(entry->Path);
        request->VersionNumber = entry->VersionNumber;
    }
    // Stale content is downloaded even when no callback waits for it, which is what makes
    // preloading work.
    if (entry && IsStale(*entry, LanguageOf(*request))) return Download(request, *entry);
    // Without a list of the server's at all, "not defined" would be said of everything.
    if (!entry && request->WarnsWhenUnlisted() && !serverVersions.IsEmpty()) {
        App::LogAt(DebugLevel::Warning,
                   fmt::format("Resource '{}' not defined in 'versions', attempt load from disk.", request->Name));
    }
    // Nothing needs downloading and nobody wants the content, so the file is not even opened.
    if (!request->IsWaitingForCallback()) return Finish(request);
    ServeFromDevice(request, entry != nullptr);
}

void VersionHandler::ServeFromDevice(const Request& request, bool fallbackToWeb) {
    // Tries the device's copy, then the packaged file, then the web. `Serve` has sent stale
    // entries to `Download` already, so a copy found here either matches the server's entry or has
    // none to match.
    const OrvaneVersion* local = cache->Find(request->Name, LanguageOf(*request));
    if (local && request->Accepts(local->Path)) {
        const fs::path file = cache->FileOf(*local);
        if (HasContent(file)) return Read(request, file, Source::Cache, fallbackToWeb);
        if (fs::exists(file)) request->LogEmptyFile();
    }
    if (const std::optional<fs::path> included = request->FindIncluded(GetResourcePath(""))) {
        return Read(request, *included, Source::Included, fallbackToWeb);
    }
    if (!MayFallBackToWeb(*request, fallbackToWeb)) return Finish(request);
    request->LogFallingBackToWeb();
    // `fallbackToWeb` is true only when `Serve` found an entry, so there is one to find again.
    // This is the way back for a file that the device's list calls current but that is missing or
    // empty.
    Download(request, Require(FindServerResource(*request)));
}

void VersionHandler::Read(const Request& request, const fs::path& file, Source source, bool fallbackToWeb) {
    request->LogReading(file, source == Source::Included);
    request->Read(file, {this, [=, this](const Error& error) {
                             if (!error) {
                                 request->LogRead(file, source == Source::Included, fallbackToWeb);
                                 // Texts from the device or from a download may stay in memory;
                                 // packaged ones are read again each time.
                                 return Finish(request, source != Source::Included);
                             }
                             Logger::Warning(fmt::format("COULD NOT LOAD FILE FROM DISK: '{}': {}", request->Name,
                                                         error.Message()));
                             // A damaged copy would otherwise stay until its version changed.
                             if (source != Source::Included) RemoveFromCache(request->Name);
                             // A copy that cannot be read gets one more chance from the web.
                             // `Download` passes false for `fallbackToWeb` when it reads its file,
                             // so a bad download ends the request instead of starting another
                             // round.
                             const OrvaneVersion* entry =
                                 MayFallBackToWeb(*request, fallbackToWeb) ? FindServerResource(*request) : nullptr;
                             entry ? Download(request, *entry) : Finish(request);
                         }});
}

void VersionHandler::Download(const Request& request, const OrvaneVersion& entry) {
    std::string address;
    // Without an address the request ends with no content, rather than staying in `running` for
    // others to join.
    if (!Guarded([&] { address = GetBaseUrl() + EscapePath(entry.Path); })) return Finish(request);
    address += fmt::format("?version={}", entry.VersionNumber);
    request->LogDownloading(address);

    const std::shared_ptr<WebRequest> download = WebRequest::Get(address);
    download->SetDownloadFile(cache->FileOf(entry), &IsContent);
    ++downloadCount;
    // Holds copies of the entry and of the cache pointer: the lists may be replaced or the module
    // changed before the answer comes, and the file has to be recorded in the list of its own
    // folder.
    download->Send({this, [this, request, entry, into = cache](const WebRequest& answer) {
                        --downloadCount;
                        if (answer.IsSaved()) into->Record(entry);
                        request->LogDownloaded(into->FileOf(entry), !answer.IsNetworkError(), answer.IsSaved());
                        // Run before any reading, since those who preload need only the file. The
                        // list is swapped out first, so that each action runs once and may add
                        // others without disturbing the loop.
                        for (const Action& action : std::exchange(request->downloadEnded, {})) Guarded(action);
                        if (answer.IsSaved() && request->IsWaitingForCallback()) {
                            return Read(request, into->FileOf(entry), Source::Download, false);
                        }
                        if (!WWWExtensions::IsSuccessful(answer)) {
                            Logger::Warning(fmt::format("Failed to download '{}': {}", entry.Name, answer.ErrorText()));
                        } else if (!answer.IsSaved()) {
                            request->OnDownloadEmpty();
                        }
                        Finish(request);
                    }});
    request->OnDownloadStarted(address);
}

void VersionHandler::Finish(const Request& request, bool keepText) {
    const Key key = KeyOf(*request);
    // After a change of module this key may belong to a newer request, or to none. The old one
    // still calls back, but it neither removes the newer one nor leaves its text in memory.
    if (const auto found = running.find(key); found != running.end() && found->second == request) {
        running.erase(found);
        if (keepText && shouldCacheText && std::get<0>(key) == typeid(VersionedText)) cachedTexts[key] = request;
    }
    // The request is out of `running` by now, so a callback that asks for the same thing again
    // meets the kept text or starts afresh, and does not join a finished request.
    request->UpdateCallbacks();
    // What waits for a download that never started waits for nothing.
    request->downloadEnded.clear();
    for (const Action& action : std::exchange(request->served, {})) Guarded(action);
}

}  // namespace Praxim
