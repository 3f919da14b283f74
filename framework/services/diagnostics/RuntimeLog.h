#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/platform/Key.h"
#include "framework/events/binding/Observable.h"
#include "framework/events/commands/Command.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

class InputField;
class LazyColumn;
class Texture;
class LogEntryViewModel;

/// The kinds of the log as the log viewer's rows bind them.
void Describe(TypeBuilder<LogKind>& type);

/// The in-app log viewer: every entry of the log with its stack trace, in a list of rows that the scene lays out,
/// filtered by kind and by a pattern, with stack traces expanded on demand, following the newest entry, and copied to
/// the clipboard. Left Control and its key show and hide it. What it captured outlives it, for the whole run.
class RuntimeLog final : public Highlander<RuntimeLog> {
public:
    struct LogEntry {
        LogKind LogType = LogKind::Info;
        std::string Message;
        std::string StackTrace;
        bool IsExpanded = false;
        bool IsAutoExpanded = false;

        /// The message, a line break and the stack trace.
        std::string ToString() const { return Message + "\n" + StackTrace; }
    };

    /// The entries kept at the most: a learner's application runs for a working day, and each entry carries its call
    /// stack, so the oldest give way beyond this.
    static constexpr size_t MaxEntries = 120;

    /// What has been captured in this run. Any thread may log, so the list is changed under the lock.
    struct Captured {
        ~Captured();

        std::mutex lock;
        std::vector<std::shared_ptr<LogEntry>> s_logEntries;
        bool s_hasNewLogEntriesOrFilterChanged = false;
        std::vector<std::shared_ptr<LogEntry>> s_filteredLogEntriesCached;
        /// Entries that the viewer has not yet heard of.
        int unannounced = 0;
        Logger::Listener listener;
    };

    static void Describe(TypeBuilder<RuntimeLog>& type);
    static Captured& Log();

    bool IsTransient() const override { return !keepAcrossSceneLoads; }

    bool IsVisible() const { return isVisible; }
    void SetIsVisible(bool value) { isVisible.Set(value); }
    bool IsAutoScrollEnabled() const { return isAutoScrollEnabled; }
    void SetIsAutoScrollEnabled(bool value);
    bool IsAutoExpandStackTraceEnabled() const { return isAutoExpandStackTraceEnabled; }
    void SetIsAutoExpandStackTraceEnabled(bool value);
    bool AreLogCriticalsVisible() const { return areLogCriticalsVisible; }
    void SetAreLogCriticalsVisible(bool value) { areLogCriticalsVisible.Set(value); }
    bool AreLogWarningsVisible() const { return areLogWarningsVisible; }
    void SetAreLogWarningsVisible(bool value) { areLogWarningsVisible.Set(value); }
    bool AreLogMessagesVisible() const { return areLogMessagesVisible; }
    void SetAreLogMessagesVisible(bool value) { areLogMessagesVisible.Set(value); }
    bool IsBlockingRayCasts() const { return isBlockingRayCasts; }
    void SetIsBlockingRayCasts(bool value) { isBlockingRayCasts.Set(value); }
    bool IsTextFilterRegExp() const { return isTextFilterRegExp; }
    void SetIsTextFilterRegExp(bool value) { isTextFilterRegExp.Set(value); }
    bool IsTextFilterCaseSensitive() const { return isTextFilterCaseSensitive; }
    void SetIsTextFilterCaseSensitive(bool value) { isTextFilterCaseSensitive.Set(value); }
    const std::string& LogFilterString() const { return logFilterString; }
    /// As the filter's text box does.
    void SetLogFilterString(const std::string& text);
    int LogsCollected() const { return logsCollected; }

    ButtonCommand& ClearLogCommand();
    ButtonCommand& SaveLogToFileCommand();
    ButtonCommand& ToggleIsVisibleCommand();
    ToggleCommand& ToggleAutoScrollCommand();
    ToggleCommand& ToggleAutoExpandStackTraceCommand();
    ToggleCommand& ToggleDisplayMessagesCommand();
    ToggleCommand& ToggleDisplayWarningsCommand();
    ToggleCommand& ToggleDisplayCriticalCommand();
    ToggleCommand& ToggleUseStringFilterAsRegexCommand();
    ToggleCommand& ToggleFilterStringCaseSensitiveCommand();

    /// The entries that pass the filters, oldest first.
    std::vector<std::shared_ptr<LogEntry>> VisibleEntries();
    /// The list view's content: the number of rows, their kind, and a row made or filled for an entry.
    int GetItemCount();
    int GetItemType(int index) const;
    Ref<SceneObject> GetItemObject(int index, int itemType, Ref<SceneObject> recycled);

    /// Empties the log of this run.
    static void Clear();
    /// Puts the whole log on the clipboard, under a heading.
    static void CopyToClipboard();

    bool keepAcrossSceneLoads = false;
    Key visibilityToggleKey = Key::G;
    Ref<InputField> filterInputField;
    Ref<SceneObject> logEntryTemplate;
    Ref<LazyColumn> logListView;
    float scrollDurationMilliseconds = 600;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnMergeData(RuntimeLog& older) override;

    static void RegisterCapture();
    void HandleNewLogEntry();
    void RebuildAndRefresh();
    void ScrollToNewest();
    /// Fills the list view again from the visible entries.
    void RefreshListView();
    void MarkForRefresh();
    bool IsListViewInitialized() const;
    void ScrollTo(int index);
    ToggleCommand& FlagCommand(std::optional<ToggleCommand>& command, void (RuntimeLog::*set)(bool),
                               bool (RuntimeLog::*get)() const);
    void EntryExpansionChanged(const std::shared_ptr<LogEntry>& entry, bool expanded);

    BoolObservable isVisible{this, "IsVisible"};
    BoolObservable isAutoScrollEnabled{this, "IsAutoScrollEnabled"};
    BoolObservable isAutoExpandStackTraceEnabled{this, "IsAutoExpandStackTraceEnabled"};
    BoolObservable areLogCriticalsVisible{this, "AreLogCriticalsVisible"};
    BoolObservable areLogWarningsVisible{this, "AreLogWarningsVisible"};
    BoolObservable areLogMessagesVisible{this, "AreLogMessagesVisible"};
    BoolObservable isBlockingRayCasts{this, "IsBlockingRayCasts"};
    int logsCollected = 0;
    BoolObservable isTextFilterRegExp{this, "IsTextFilterRegExp"};
    BoolObservable isTextFilterCaseSensitive{this, "IsTextFilterCaseSensitive"};
    bool isInitialized = false;
    int lastRetrievedItemCount = 0;
    std::string logFilterString;
    bool refreshPending = false;

    std::optional<ButtonCommand> clearLogCommand, saveLogToFileCommand, toggleIsVisibleCommand;
    std::optional<ToggleCommand> toggleAutoScrollCommand, toggleAutoExpandStackTraceCommand,
        toggleDisplayMessagesCommand, toggleDisplayWarningsCommand, toggleDisplayCriticalCommand,
        toggleUseStringFilterAsRegexCommand, toggleFilterStringCaseSensitiveCommand;
};

/// One row of the log viewer.
class LogEntryViewModel final : public ObservableBehaviour {
public:
    /// Longer messages and stack traces are cut.
    static constexpr size_t MaxShownCharacters = 15000;

    static void Describe(TypeBuilder<LogEntryViewModel>& type);

    /// Shows the entry; the handler hears of the user's expanding and collapsing from then on.
    void SetContent(const RuntimeLog::LogEntry& entry, ActionOf<bool> handler);

    const std::string& Message() const { return message; }
    const std::string& StackTrace() const { return stackTrace; }
    const std::string& StackTraceExtended() const { return stackTraceExtended; }
    bool IsExpanded() const { return isExpanded; }
    void SetIsExpanded(bool value);
    LogKind LogType() const { return logType; }
    /// Throws `ArgumentOutOfRangeException` for no kind of the log.
    std::shared_ptr<Texture> LogTypeSprite() const;
    ButtonCommand& ToggleStackTraceExpandedCommand();

    std::shared_ptr<Texture> logTypeMessageTexture, logTypeWarningTexture, logTypeErrorTexture;

private:
    StringObservable message{this, "Message"};
    StringObservable stackTrace{this, "StackTrace"};
    StringObservable stackTraceExtended{this, "StackTraceExtended"};
    BoolObservable isExpanded{this, "IsExpanded"};
    EnumObservable<LogKind> logType{this, "LogType", LogKind::Info, {"LogTypeSprite"}};
    std::optional<ButtonCommand> toggleStackTraceExpandedCommand;
    ActionOf<bool> onExpandedChanged;
};

}  // namespace Praxim
