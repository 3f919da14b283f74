#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Logger.h"
#include "engine/core/Math.h"
#include "engine/core/Promise.h"
#include "framework/services/resources/ResourceException.h"

namespace Praxim {

class AssetBundle;
class AudioClip;
class Sprite;
class Texture;

/// A request for a piece of content, on its way through `VersionHandler`, which owns it. Each kind says here how its
/// files are read.
class VersionedResourceBase : public Trackable {
public:
    virtual ~VersionedResourceBase() = default;

    virtual bool IsWaitingForCallback() const = 0;
    /// Hands the content, or none, to every waiting callback, once and in order.
    virtual void UpdateCallbacks() = 0;

    /// The file below the module's folder that the server lists for it, with slashes; none before it is found.
    const std::optional<std::string>& VersionPath() const { return versionPath; }
    void SetVersionPath(std::optional<std::string_view> path);

    std::string Name;
    /// None for asset bundles.
    std::optional<std::string> Language;
    /// The version that the server lists for it; 0 before it is found.
    int VersionNumber = 0;
    /// Of a picture never drawn larger than it covers a box: the box's screen pixels (see
    /// `VersionedSprite::GetCovering`). None for all else.
    glm::ivec2 Covering{};

protected:
    VersionedResourceBase() = default;

private:
    friend class VersionHandler;

    /// Makes the file's content the request's, and then calls `done` with what went wrong, if anything.
    virtual void Read(const std::filesystem::path& file, ActionOf<Error> done) = 0;
    /// Its packaged fallback, below the module's resources.
    virtual std::optional<std::filesystem::path> FindIncluded(const std::string& /*module*/) const { return {}; }
    /// Whether a listed file is one to download and to read from the cache.
    virtual bool Accepts(std::string_view /*versionPath*/) const { return true; }
    virtual void OnDownloadStarted(const std::string& /*url*/) {}
    /// The server's file has no bytes.
    virtual void OnDownloadEmpty() {}
    /// Whether a request that the server does not list warns of it.
    virtual bool WarnsWhenUnlisted() const { return false; }
    /// Whether, with neither the device's copy nor a packaged one, it is downloaded while the application is offline.
    virtual bool FallsBackToWebOffline() const { return true; }

    // What each kind says in the log as it is served; nothing, unless it says otherwise.
    virtual void LogReading(const std::filesystem::path& /*file*/, bool /*included*/) const {}
    virtual void LogRead(const std::filesystem::path& /*file*/, bool /*included*/, bool /*fallbackToWeb*/) const {}
    /// The device's copy is there but has no bytes.
    virtual void LogEmptyFile() const {}
    /// Neither the device nor the package has it, so it is to be downloaded.
    virtual void LogFallingBackToWeb() const {}
    virtual void LogDownloading(const std::string& /*address*/) const {}
    /// `reached`: the server answered; `saved`: the file is on the device.
    virtual void LogDownloaded(const std::filesystem::path& /*file*/, bool /*reached*/, bool /*saved*/) const {}

    std::vector<Action> downloadEnded;
    /// Run once the request is done with, whatever came of it.
    std::vector<Action> served;
    std::optional<std::string> versionPath;
};

/// `T` is an optional or a pointer, which is empty when nothing was found.
template <class T>
class VersionedResource : public VersionedResourceBase {
public:
    using Callback = ActionOf<const T&>;

    /// It is served at once if the content is already there.
    void AddCallback(Callback callback) {
        if (callback) callbacks.push_back(std::move(callback));
        if (Resource) UpdateCallbacks();
    }

    void SetResource(T value) {
        Resource = std::move(value);
        UpdateCallbacks();
    }

    bool IsWaitingForCallback() const final { return !std::ranges::all_of(callbacks, std::logical_not<>()); }

    void UpdateCallbacks() final {
        for (const Callback& callback : std::exchange(callbacks, {})) Guarded([&] { callback(Resource); });
    }

    T Resource;

private:
    std::vector<Callback> callbacks;
};

// The ways in. `Get` calls back once, inside the call or in a later frame, with none when nothing was found; its
// promise is then rejected with `MissingResourceException`. `Cache` only downloads what is missing or out of date.

class VersionedText final : public VersionedResource<std::optional<std::string>> {
public:
    static void Get(std::string_view name, Callback callback);
    static PromiseOf<std::string> Get(std::string_view name);
    /// What the device has, whatever its version.
    static std::optional<std::string> GetNow(std::string_view name);
    static void Cache(std::string_view name) { Get(name, nullptr); }

    /// A file's text without its byte-order mark.
    static std::optional<std::string> TryRead(const std::filesystem::path& file);

private:
    void Read(const std::filesystem::path& file, ActionOf<Error> done) override;
    std::optional<std::filesystem::path> FindIncluded(const std::string& module) const override;
    void OnDownloadEmpty() override { Resource.emplace(); }
    bool WarnsWhenUnlisted() const override { return true; }
    void LogReading(const std::filesystem::path& file, bool included) const override;
    void LogRead(const std::filesystem::path& file, bool included, bool fallbackToWeb) const override;
    void LogFallingBackToWeb() const override;
    void LogDownloading(const std::string& address) const override;
};

/// Pictures are decoded by a worker. Everyone who holds one shares it, so do not change it. One asked for to cover a
/// box keeps its whole size, but its pixels halved as often as they still cover the box (`Texture::DecodeHalved`),
/// as sharp as the driver would draw them, so that it never holds the whole picture's pixels; it is not shared with
/// requests for the whole or for another box.
class VersionedTexture final : public VersionedResource<std::shared_ptr<Texture>> {
public:
    static void Get(std::string_view name, Callback callback);
    static PromiseOf<std::shared_ptr<Texture>> Get(std::string_view name);
    static void Cache(std::string_view name) { Get(name, nullptr); }

private:
    void Read(const std::filesystem::path& file, ActionOf<Error> done) override;
    std::optional<std::filesystem::path> FindIncluded(const std::string& module) const override;
    bool FallsBackToWebOffline() const override { return false; }
    void LogReading(const std::filesystem::path& file, bool included) const override;
    void LogDownloading(const std::string& address) const override;
    void LogDownloaded(const std::filesystem::path& file, bool reached, bool saved) const override;
};

/// A new sprite over the whole of a `VersionedTexture`.
namespace VersionedSprite {

using Callback = ActionOf<const std::shared_ptr<Sprite>&>;

void Get(std::string_view name, Callback callback);
PromiseOf<std::shared_ptr<Sprite>> Get(std::string_view name);
/// For a picture never drawn larger than fitted to cover a box of so many screen pixels: see `VersionedTexture`.
void GetCovering(std::string_view name, glm::ivec2 covering, Callback callback);
void Cache(std::string_view name);
/// As `Cache`, and resolves once the download has ended, however it ended, or at once when none was needed. Nothing is
/// decoded.
Promise Fetch(std::string_view name);

}  // namespace VersionedSprite

/// MP3 files are taken only from the packaged sounds.
class VersionedAudioClip final : public VersionedResource<std::shared_ptr<AudioClip>> {
public:
    static void Get(std::string_view name, Callback callback);
    static PromiseOf<std::shared_ptr<AudioClip>> Get(std::string_view name);
    static void Cache(std::string_view name) { Get(name, nullptr); }

private:
    void Read(const std::filesystem::path& file, ActionOf<Error> done) override;
    std::optional<std::filesystem::path> FindIncluded(const std::string& module) const override;
    bool Accepts(std::string_view versionPath) const override;
    void LogReading(const std::filesystem::path& file, bool included) const override;
    void LogRead(const std::filesystem::path& file, bool included, bool fallbackToWeb) const override;
    void LogDownloading(const std::string& address) const override;
};

/// The path of the cached file or, while that is being downloaded, the address to stream it from.
class VersionedVideo final : public VersionedResource<std::optional<std::string>> {
public:
    static void Get(std::string_view name, Callback callback);
    static PromiseOf<std::string> Get(std::string_view name);
    static void Cache(std::string_view name) { Get(name, nullptr); }
    /// `completed` runs when the download ends, however it ends, and not at all if none is needed.
    static void Cache(std::string_view name, Action completed);
    /// `result` is given the file's path and the answer.
    static bool IsCached(std::string_view name, const ActionOf<const std::string&, bool>& result = nullptr);

private:
    void Read(const std::filesystem::path& file, ActionOf<Error> done) override;
    void OnDownloadStarted(const std::string& url) override { SetResource(url); }
    void LogEmptyFile() const override;
    void LogDownloading(const std::string& address) const override;
    void LogDownloaded(const std::filesystem::path& file, bool reached, bool saved) const override;
};

/// The bundle is unpacked and its models read on a worker, and it is loaded on the main thread. A bundle that is loaded
/// already is handed out again, so that two requests for one actor share it.
class VersionedAssetBundle final : public VersionedResource<std::shared_ptr<AssetBundle>> {
public:
    static void Get(std::string_view name, Callback callback);
    static PromiseOf<std::shared_ptr<AssetBundle>> Get(std::string_view name);
    static void Cache(std::string_view name) { Get(name, nullptr); }

private:
    void Read(const std::filesystem::path& file, ActionOf<Error> done) override;
    bool WarnsWhenUnlisted() const override { return true; }
    void LogDownloading(const std::string& address) const override;
};

}  // namespace Praxim
