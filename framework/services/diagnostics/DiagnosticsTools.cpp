#include "framework/services/diagnostics/DiagnosticsTools.h"

#include <algorithm>
#include <mutex>

#include "engine/core/Dates.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/FileWatcher.h"
#include "engine/platform/Files.h"
#include "engine/platform/Input.h"
#include "engine/scene/Time.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/log/StringFormattingExtensions.h"

namespace Praxim {

/// Written by the watcher's thread, read on the main thread, which alone touches the component.
struct AssetWatcher::Relay {
    std::mutex lock;
    bool isNewTarget = false;
    std::string fileName, fullPath;
    Ref<AssetWatcher> owner;
};

void AssetWatcher::Describe(TypeBuilder<AssetWatcher>& type) {
    type.Base<Component>()
        .Field("debugLevel", &AssetWatcher::debugLevel)
        .Field("absoluteAssetPathOverride", &AssetWatcher::absoluteAssetPathOverride)
        .Field("onFileUpdated", &AssetWatcher::onFileUpdated)
        .Field("relativeAssetPath", &AssetWatcher::relativeAssetPath)
        .Property("AbsoluteAssetPathOverride", &AssetWatcher::AbsoluteAssetPathOverride,
                  &AssetWatcher::SetAbsoluteAssetPathOverride);
}

AssetWatcher::AssetWatcher() = default;
AssetWatcher::~AssetWatcher() = default;

void AssetWatcher::SetAbsoluteAssetPathOverride(std::string value) {
    if (value == absoluteAssetPathOverride) return;
    absoluteAssetPathOverride = std::move(value);
    Dispose();
    // The file may have changed while nobody watched it.
    SetUp(true);
}

void AssetWatcher::OnEnabled() {
    if (debugLevel >= DebugLevel::Verbose) Logger::Info(Log::Method(this, "OnEnable"), this);
    SetUp(false);
}

void AssetWatcher::OnDisabled() {
    if (debugLevel >= DebugLevel::Verbose) Logger::Info(Log::Method(this, "OnDisable"), this);
    Dispose();
}

void AssetWatcher::SetUp(bool reportAtOnce) {
    const std::filesystem::path path = !absoluteAssetPathOverride.empty()
                                           ? std::filesystem::path(absoluteAssetPathOverride)
                                       : relativeAssetPath.empty() ? std::filesystem::path()
                                                                   : Files::InstallFolder() / relativeAssetPath;
    if (path.empty()) return;
    fileInfo = path.string();
    fileExists = std::filesystem::exists(path);
    if (!fileExists || !path.has_parent_path()) {
        Dispose();
        return;
    }
    const std::string folder = Strings::Replace(path.parent_path().string(), "\\", "/");
    const std::string fileName = path.filename().string();
    const bool verbose = debugLevel >= DebugLevel::Verbose;
    if (!fileWatcher) {
        if (verbose) {
            Logger::Info(
                Log::Message(this, "Initializing FileWatcher => Directory: " + folder + "\nFile : " + fileName), this);
        }
        relay = std::make_shared<Relay>();
        relay->owner = this;
        // Values only: the thread may outlive this component by the time the action runs.
        fileWatcher = std::make_unique<FileWatcher>(
            folder, fileName, [shared = relay](FileWatcher::Change change, const std::filesystem::path& file) {
                {
                    const std::scoped_lock locked(shared->lock);
                    shared->isNewTarget = change == FileWatcher::Change::All;
                    shared->fileName = file.filename().string();
                    shared->fullPath = file.string();
                }
                Execute::OnMainThread(Detached([shared] {
                    bool isNewTarget = false;
                    std::string name, full;
                    {
                        const std::scoped_lock locked(shared->lock);
                        isNewTarget = shared->isNewTarget;
                        name = shared->fileName;
                        full = shared->fullPath;
                    }
                    if (shared->owner) shared->owner->FileChanged(isNewTarget, name, full);
                }));
            });
        if (reportAtOnce) fileWatcher->Retarget(folder, fileName);
        return;
    }
    if (fileWatcher->Folder() == std::filesystem::path(folder) && fileWatcher->FileName() == fileName) return;
    if (verbose) {
        Logger::Info(Log::Message(this, "Retargeting FileWatcher => Directory: " + folder + "\nFile : " + fileName),
                     this);
    }
    fileWatcher->Retarget(folder, fileName);
}

void AssetWatcher::Dispose() {
    if (!fileWatcher) return;
    if (debugLevel >= DebugLevel::Verbose) Logger::Info(Log::Message(this, "Disposing FileWatcher"), this);
    fileWatcher.reset();
    if (relay) relay->owner = nullptr;
    relay.reset();
}

void AssetWatcher::FileChanged(bool isNewTarget, const std::string& fileName, const std::string& fullPath) {
    if (debugLevel >= DebugLevel::Verbose) {
        Logger::Info((isNewTarget ? "New file target " : "Change detected in file ") + fileName + "\n" + fullPath,
                     this);
    }
    onFileUpdated.Invoke();
}

void TimeController::Describe(TypeBuilder<TimeController>& type) {
    type.Base<Component>()
        .Field("percentageChange", &TimeController::percentageChange)
        .Field("minTimeScale", &TimeController::minTimeScale)
        .Field("maxTimeScale", &TimeController::maxTimeScale)
        .Field("unlockSequence", &TimeController::unlockSequence)
        .Field("logTimeScaleChanges", &TimeController::logTimeScaleChanges)
        .Field("resetTimeScaleKey", &TimeController::resetTimeScaleKey)
        .Field("decreaseTimeScaleKey", &TimeController::decreaseTimeScaleKey)
        .Field("increaseTimeScaleKey", &TimeController::increaseTimeScaleKey)
        .Field("maxTimeScaleKey", &TimeController::maxTimeScaleKey)
        .Property("TimeScale", &TimeController::TimeScale, &TimeController::SetTimeScale)
        .Method("ResetTimeScale", &TimeController::ResetTimeScale)
        .Method("SetMaxTimeScale", &TimeController::SetMaxTimeScale);
}

float TimeController::TimeScale() const {
    return Time::Scale();
}

void TimeController::SetTimeScale(float value) {
    Time::SetScale(value);
    currentTimeScale = value;
    if (logTimeScaleChanges) Logger::Info(Log::Property(this, "TimeScale", fmt::format("{}", value)), this);
}

void TimeController::ChangeTimeScaleByPercentage(float delta) {
    SetTimeScale(std::clamp((1 + delta) * Time::Scale(), minTimeScale, maxTimeScale));
}

void TimeController::ResetTimeScale() {
    SetTimeScale(1);
    Logger::Info(Log::Method(this, "ResetTimeScale"), this);
}

void TimeController::SetMaxTimeScale() {
    SetTimeScale(maxTimeScale);
}

bool TimeController::DidMouseScrollUp() {
    return Input::Current().Wheel().y > 0;
}

bool TimeController::DidMouseScrollDown() {
    return Input::Current().Wheel().y < 0;
}

bool TimeController::DidMouseMiddleClick() {
    return Input::Current().WentDown(MouseButton::Middle);
}

void TimeController::OnUpdate() {
    if (!unlockSequence.empty() && currentUnlockSequenceIndex > static_cast<int>(unlockSequence.size()) - 1) {
        currentUnlockSequenceIndex = 0;
        isActive = !isActive;
        Logger::Info(Log::Method(this, "ToggleActive", isActive ? "IsActive = True" : "IsActive = False"), this);
    }
    const Input& input = Input::Current();
    if (input.AnyKeyWentDown() && !unlockSequence.empty()) {
        const char next = static_cast<char>(
            std::tolower(static_cast<unsigned char>(unlockSequence[static_cast<size_t>(currentUnlockSequenceIndex)])));
        const Key key = KeyFromCharacter(next);
        currentUnlockSequenceIndex = key != Key::None && input.WentDown(key) ? currentUnlockSequenceIndex + 1 : 0;
    }
    if (!isActive) return;
    if (DidMouseScrollUp() || input.WentUp(increaseTimeScaleKey)) ChangeTimeScaleByPercentage(percentageChange);
    if (DidMouseScrollDown() || input.WentUp(decreaseTimeScaleKey)) ChangeTimeScaleByPercentage(-percentageChange);
    if (DidMouseMiddleClick() || input.WentUp(resetTimeScaleKey)) ResetTimeScale();
    if (input.WentUp(maxTimeScaleKey)) SetMaxTimeScale();
}

void TextStreamer::Describe(TypeBuilder<TextStreamer>& type) {
    type.Base<Component>();
}

void TextStreamer::DoLoad(std::vector<std::string> addresses, Action onFail) {
    OnFail = std::move(onFail);
    if (!OnLoaded.IsSet()) {
        Logger::Error("DialogStreamer had no OnLoaded handler attached", this);
        OnFail();
    }
    StartRoutine(Load(std::move(addresses)));
}

Routine TextStreamer::Load(std::vector<std::string> addresses) {
    Texts texts;
    for (const std::string& address : addresses) {
        // Without a time limit a request counts as a download, which never crowds out the others.
        const auto request = WebRequest::Get(address);
        // The routine may end before the answer comes.
        const auto done = std::make_shared<bool>(false);
        request->Send(Detached([done](WebRequest&) { *done = true; }));
        co_await WaitUntil([done] { return *done; });
        if (!request->IsSuccess()) {
            const std::string error =
                request->ErrorText().empty() ? fmt::format("status {}", request->StatusCode()) : request->ErrorText();
            Logger::Error("TextStreamer: " + error, this);
            OnFail();
            break;
        }
        texts[address] = request->Body();
    }
    if (OnLoaded.IsSet()) {
        OnLoaded(texts);
    } else {
        Logger::Error("DialogStreamer had no OnLoaded handler attached", this);
    }
}

void TouchInputFaker::Describe(TypeBuilder<TouchInputFaker>& type) {
    type.Base<ObservableBehaviour>();
}

bool TouchInputFaker::IsInUse() {
    return Exists() && Instance().Object().ActiveInHierarchy();
}

void EngineEventLoggerHelper::Describe(TypeBuilder<EngineEventLoggerHelper>& type) {
    type.Base<Component>()
        .Field("isEnabled", &EngineEventLoggerHelper::isEnabled)
        .Field("color", &EngineEventLoggerHelper::color)
        .Field("logType", &EngineEventLoggerHelper::logType)
        .Field("useStringFormat", &EngineEventLoggerHelper::useStringFormat)
        .Field("stringFormat", &EngineEventLoggerHelper::stringFormat)
        .Method("OnEventText",
                static_cast<void (EngineEventLoggerHelper::*)(const std::string&)>(&EngineEventLoggerHelper::OnEvent))
        .Method("OnEventFlag", static_cast<void (EngineEventLoggerHelper::*)(bool)>(&EngineEventLoggerHelper::OnEvent))
        .Method("OnEventNumber",
                static_cast<void (EngineEventLoggerHelper::*)(float)>(&EngineEventLoggerHelper::OnEvent))
        .Method("Timestamp", &EngineEventLoggerHelper::Timestamp);
}

void EngineEventLoggerHelper::OnEvent(bool value) {
    LogMessage(value ? "True" : "False");
}

void EngineEventLoggerHelper::OnEvent(const std::string& value) {
    LogMessage(value);
}

void EngineEventLoggerHelper::OnEvent(float value) {
    LogMessage(FormatInvariant("{0}", value));
}

void EngineEventLoggerHelper::Timestamp() {
    const auto now = std::chrono::time_point_cast<std::chrono::microseconds>(Time::UtcNow());
    LogMessage(Dates::Format(now, {}, Culture()));
}

void EngineEventLoggerHelper::LogMessage(const std::string& text) {
    using namespace StringFormattingExtensions;
    if (!isEnabled) return;
    std::string formatted = text;
    if (useStringFormat && !stringFormat.empty()) {
        try {
            formatted = Format(stringFormat, text);
        } catch (const FormatException&) {
            Logger::Warning("StringFormat is not a valid string format string for one argument: " + stringFormat, this);
        }
    }
    const std::string line = Object().Name() + ": " + C(B(formatted), color);
    switch (logType) {
        case LogKind::Error: Logger::Error(line); break;
        case LogKind::Assertion: Logger::Warning("ASSERT: " + line, this); break;
        case LogKind::Warning: Logger::Warning(line, this); break;
        case LogKind::Info: Logger::Info(line, this); break;
        case LogKind::Exception: Logger::Write(LogKind::Exception, line, this); break;
        default: throw ArgumentOutOfRangeException("logType");
    }
}

}  // namespace Praxim
