#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Logger.h"
#include "engine/platform/Key.h"
#include "engine/scene/Routine.h"
#include "framework/events/relays/EngineEvents.h"
#include "framework/foundation/components/Highlander.h"
#include "framework/foundation/log/DebugLevel.h"

namespace Praxim {

class FileWatcher;

/// Raises its event on the main thread whenever one file on disk changes, so that content can be reloaded while the
/// application runs.
class AssetWatcher final : public Component {
public:
    static void Describe(TypeBuilder<AssetWatcher>& type);

    AssetWatcher();
    ~AssetWatcher() override;

    const std::string& AbsoluteAssetPathOverride() const { return absoluteAssetPathOverride; }
    /// Watches that file from now on.
    void SetAbsoluteAssetPathOverride(std::string value);
    bool FileExists() const { return fileExists; }
    bool IsWatching() const { return fileWatcher != nullptr; }
    EngineEvent<>& OnFileUpdated() { return onFileUpdated; }

    DebugLevel debugLevel = DebugLevel::Info;
    std::string relativeAssetPath;

private:
    /// What the watcher's thread hands to the main thread.
    struct Relay;

    void OnEnabled() override;
    void OnDisabled() override;
    void SetUp(bool reportAtOnce);
    void Dispose();
    void FileChanged(bool isNewTarget, const std::string& fileName, const std::string& fullPath);

    std::string absoluteAssetPathOverride;
    EngineEvent<> onFileUpdated;
    bool fileExists = false;
    std::string fileInfo;
    std::unique_ptr<FileWatcher> fileWatcher;
    std::shared_ptr<Relay> relay;
};

/// Changes the time scale with keys and the wheel once a typed sequence has switched it on.
class TimeController final : public Component {
public:
    static void Describe(TypeBuilder<TimeController>& type);

    float TimeScale() const;
    void SetTimeScale(float value);
    void ChangeTimeScaleByPercentage(float delta);
    void ResetTimeScale();
    void SetMaxTimeScale();
    static bool DidMouseScrollUp();
    static bool DidMouseScrollDown();
    static bool DidMouseMiddleClick();
    bool IsActive() const { return isActive; }

    float percentageChange = 0.05f;
    float minTimeScale = 0.01f;
    float maxTimeScale = 4;
    float currentTimeScale = 1;
    bool isActive = false;
    std::string unlockSequence;
    bool logTimeScaleChanges = false;
    Key resetTimeScaleKey = Key::Home;
    Key decreaseTimeScaleKey = Key::PageUp;
    Key increaseTimeScaleKey = Key::PageDown;
    Key maxTimeScaleKey = Key::End;
    int currentUnlockSequenceIndex = 0;

private:
    void OnUpdate() override;
};

/// Downloads texts one after another and hands them over by address.
class TextStreamer final : public Component {
public:
    using Texts = std::map<std::string, std::string>;

    static void Describe(TypeBuilder<TextStreamer>& type);

    /// Starts the downloads; `onFail` must be given.
    void DoLoad(std::vector<std::string> addresses, Action onFail);

    ActionOf<const Texts&> OnLoaded;
    Action OnFail;

private:
    Routine Load(std::vector<std::string> addresses);
};

/// Marks a scene that simulates touch input.
class TouchInputFaker final : public Highlander<TouchInputFaker> {
public:
    static void Describe(TypeBuilder<TouchInputFaker>& type);

    /// Whether there is one, and its object is active.
    static bool IsInUse();
};

/// Writes a log line whenever an engine event calls one of its handlers.
class EngineEventLoggerHelper final : public Component {
public:
    static void Describe(TypeBuilder<EngineEventLoggerHelper>& type);

    void OnEvent(bool value);
    void OnEvent(const std::string& value);
    void OnEvent(float value);
    void Timestamp();
    void LogMessage(const std::string& text);

    bool isEnabled = true;
    Color color{0.5f, 0.5f, 0.5f};
    LogKind logType = LogKind::Info;
    bool useStringFormat = false;
    std::string stringFormat;
};

}  // namespace Praxim
