/*
 * Collects log entries with their call stacks in a store that belongs to the engine, and shows
 * them in a filtered list of expandable rows. A listener on the logger appends entries on
 * whichever thread logs; the viewer's update takes the number of new arrivals and turns them into
 * at most one refresh of the list. A refresh counts the visible entries and hands the list view a
 * callback that builds rows by index, and a row reports expanding and collapsing back to the
 * viewer, which then refreshes again. The store's mutex guards entries, filtered cache and arrival
 * counter, and must be free before a refresh, which takes it itself.
 */
#include "framework/services/diagnostics/RuntimeLog.h"

#include <fmt/format.h>

#include "engine/core/Dates.h"
#include "engine/core/Regex.h"
#include "engine/core/Strings.h"
#include "engine/core/Unicode.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Input.h"
#include "engine/render/Texture.h"
#include "engine/scene/Time.h"
#include "engine/ui/text/InputField.h"
#include "engine/ui/widgets/LazyColumn.h"
#include "engine/ui/widgets/ScrollView.h"
#include "framework/foundation/execution/Routines.h"
#include "framework/services/config/App.h"
#include "framework/services/diagnostics/CallStack.h"

namespace Praxim {
namespace {

/// Frames of the call stack that the capture itself adds.
constexpr int CaptureFrames = 7;
/// Expanding one of the last rows scrolls to it, in a list longer than this.
constexpr int FewEntries = 3;

// Runs on the thread that logs. The number of skipped frames fits the present call depth, so
// another function between the listener and this one would show up in the stack traces unless
// `CaptureFrames` grows with it.
void Capture(RuntimeLog::Captured& captured, const LogEntry& entry) {
    auto captures = std::make_shared<RuntimeLog::LogEntry>();
    captures->LogType = entry.kind;
    captures->Message = entry.text;
    // The log carries no stack traces of its own.
    captures->StackTrace = CurrentCallStack(CaptureFrames);
    // Taken after the call stack has been gathered, so that other threads do not wait for that
    // work.
    const std::scoped_lock locked(captured.lock);
    std::vector<std::shared_ptr<RuntimeLog::LogEntry>>& entries = captured.s_logEntries;
    // Dropping comes before adding, so the list never exceeds the limit: with 120 entries held,
    // the next one removes the oldest and the count is 120 again.
    if (entries.size() >= RuntimeLog::MaxEntries) entries.erase(entries.begin());
    entries.push_back(std::move(captures));
    // Two signals for two readers: the flag makes `VisibleEntries` rebuild its filtered cache, the
    // counter tells `OnUpdate` how many entries to announce.
    captured.s_hasNewLogEntriesOrFilterChanged = true;
    ++captured.unannounced;
}

// Errors, assertions and exceptions share one switch. The throw is reached only by a value outside
// the listed kinds.
bool IsVisibleKind(LogKind kind, const RuntimeLog& log) {
    switch (kind) {
        case LogKind::Warning: return log.AreLogWarningsVisible();
        case LogKind::Info: return log.AreLogMessagesVisible();
        case LogKind::Error:
        case LogKind::Assertion:
        case LogKind::Exception: return log.AreLogCriticalsVisible();
    }
    throw ArgumentOutOfRangeException("logType");
}

/// Nothing when the pattern is no regular expression.
std::optional<Regex> Pattern(std::string_view text, bool ignoreCase) {
    // Empty text means no pattern rather than one that matches everything; a filter of just "-r"
    // ends here too and so hides nothing.
    if (text.empty()) return std::nullopt;
    try {
        Regex pattern(text, {.IgnoreCase = ignoreCase});
        // A trial match inside the `try`, so that an `ArgumentException` raised on matching rather
        // than on construction is also caught here and not in the middle of filtering.
        pattern.IsMatch("");
        return pattern;
    } catch (const ArgumentException&) {
        return std::nullopt;
    }
}

}  // namespace

void Describe(TypeBuilder<LogKind>& type) {
    type.Enumerator("Info", LogKind::Info)
        .Enumerator("Warning", LogKind::Warning)
        .Enumerator("Error", LogKind::Error)
        .Enumerator("Assertion", LogKind::Assertion)
        .Enumerator("Exception", LogKind::Exception);
}

// `OnDisabled` leaves the listener unset, so there is something to remove only if the store goes
// while capture is still registered.
RuntimeLog::Captured::~Captured() {
    if (listener.IsSet()) Logger::RemoveListener(listener);
}

void RuntimeLog::Describe(TypeBuilder<RuntimeLog>& type) {
    // The flags are registered twice: as fields, by the observable itself, and as properties,
    // through getter and setter. Writing through the property therefore has the setter's effects,
    // such as the scroll in `SetIsAutoScrollEnabled`.
    type.Base<ObservableBehaviour>()
        .Field("keepAcrossSceneLoads", &RuntimeLog::keepAcrossSceneLoads)
        .Field("visibilityToggleKey", &RuntimeLog::visibilityToggleKey)
        .Field("filterInputField", &RuntimeLog::filterInputField)
        .Field("logEntryTemplate", &RuntimeLog::logEntryTemplate)
        .Field("logListView", &RuntimeLog::logListView)
        .Field("scrollDurationMilliseconds", &RuntimeLog::scrollDurationMilliseconds)
        .Field("isVisible", &RuntimeLog::isVisible)
        .Field("isAutoScrollEnabled", &RuntimeLog::isAutoScrollEnabled)
        .Field("isAutoExpandStackTraceEnabled", &RuntimeLog::isAutoExpandStackTraceEnabled)
        .Field("areLogCriticalsVisible", &RuntimeLog::areLogCriticalsVisible)
        .Field("areLogWarningsVisible", &RuntimeLog::areLogWarningsVisible)
        .Field("areLogMessagesVisible", &RuntimeLog::areLogMessagesVisible)
        .Field("isBlockingRayCasts", &RuntimeLog::isBlockingRayCasts)
        .Field("isTextFilterRegExp", &RuntimeLog::isTextFilterRegExp)
        .Field("isTextFilterCaseSensitive", &RuntimeLog::isTextFilterCaseSensitive)
        .Property("IsVisible", &RuntimeLog::IsVisible, &RuntimeLog::SetIsVisible)
        .Property("IsAutoScrollEnabled", &RuntimeLog::IsAutoScrollEnabled, &RuntimeLog::SetIsAutoScrollEnabled)
        .Property("IsAutoExpandStackTraceEnabled", &RuntimeLog::IsAutoExpandStackTraceEnabled,
                  &RuntimeLog::SetIsAutoExpandStackTraceEnabled)
        .Property("AreLogCriticalsVisible", &RuntimeLog::AreLogCriticalsVisible, &RuntimeLog::SetAreLogCriticalsVisible)
        .Property("AreLogWarningsVisible", &RuntimeLog::AreLogWarningsVisible, &RuntimeLog::SetAreLogWarningsVisible)
        .Property("AreLogMessagesVisible", &RuntimeLog::AreLogMessagesVisible, &RuntimeLog::SetAreLogMessagesVisible)
        .Property("IsBlockingRayCasts", &RuntimeLog::IsBlockingRayCasts, &RuntimeLog::SetIsBlockingRayCasts)
        .Property("IsTextFilterRegExp", &RuntimeLog::IsTextFilterRegExp, &RuntimeLog::SetIsTextFilterRegExp)
        .Property("IsTextFilterCaseSensitive", &RuntimeLog::IsTextFilterCaseSensitive,
                  &RuntimeLog::SetIsTextFilterCaseSensitive)
        .Property("ClearLogCommand", &RuntimeLog::ClearLogCommand)
        .Property("SaveLogToFileCommand", &RuntimeLog::SaveLogToFileCommand)
        .Property("ToggleIsVisibleCommand", &RuntimeLog::ToggleIsVisibleCommand)
        .Property("ToggleAutoScrollCommand", &RuntimeLog::ToggleAutoScrollCommand)
        .Property("ToggleAutoExpandStackTraceCommand", &RuntimeLog::ToggleAutoExpandStackTraceCommand)
        .Property("ToggleDisplayMessagesCommand", &RuntimeLog::ToggleDisplayMessagesCommand)
        .Property("ToggleDisplayWarningsCommand", &RuntimeLog::ToggleDisplayWarningsCommand)
        .Property("ToggleDisplayCriticalCommand", &RuntimeLog::ToggleDisplayCriticalCommand)
        .Property("ToggleUseStringFilterAsRegexCommand", &RuntimeLog::ToggleUseStringFilterAsRegexCommand)
        .Property("ToggleFilterStringCaseSensitiveCommand", &RuntimeLog::ToggleFilterStringCaseSensitiveCommand)
        .Method("SetLogFilterString", &RuntimeLog::SetLogFilterString);
}

// Static, and independent of any viewer, so that `Clear`, `CopyToClipboard` and `HasEntries` can
// reach the entries without an instance.
RuntimeLog::Captured& RuntimeLog::Log() {
    return Engine::Current().State<Captured>();
}

void RuntimeLog::RegisterCapture() {
    Captured& captured = Log();
    // Both `OnCreated` and `OnEnabled` come through here. Without removing the earlier listener
    // first, each message would be captured twice.
    if (captured.listener.IsSet()) Logger::RemoveListener(captured.listener);
    // The state outlives the listener: it takes it off the log as it goes.
    Captured* store = &captured;
    captured.listener = Detached([store](const Praxim::LogEntry& entry) { Capture(*store, entry); });
    Logger::AddListener(captured.listener);
}

void RuntimeLog::OnCreated() {
    Landerbase::OnCreated();
    RegisterCapture();
    if (filterInputField) {
        filterInputField->OnValueChanged().AddListener({this, &RuntimeLog::SetLogFilterString});
    }
}

void RuntimeLog::OnEnabled() {
    RegisterCapture();
}

// Capture stops here, so messages logged while the viewer is disabled are missing from the list;
// entries captured earlier stay. Clearing the listener keeps `RegisterCapture` and the store's
// destructor from removing it a second time.
void RuntimeLog::OnDisabled() {
    Captured& captured = Log();
    if (captured.listener.IsSet()) Logger::RemoveListener(captured.listener);
    captured.listener = {};
}

void RuntimeLog::OnStart() {
    // A change of any of these switches makes the filtered cache stale, so each leads to a
    // rebuild.
    for (BoolObservable* flag : {&areLogCriticalsVisible, &areLogWarningsVisible, &areLogMessagesVisible}) {
        flag->OnChangedInternal().Subscribe({this, [this](bool) { RebuildAndRefresh(); }});
    }
    // Entries that arrive while the viewer is hidden cause no refresh, so showing it has to catch
    // up. This goes through `HandleNewLogEntry` two frames later, which does nothing if the viewer
    // has been hidden again by then.
    isVisible.OnChangedInternal().Subscribe({this, [this](bool visible) {
                                                 if (visible)
                                                     BehaviourExtensions::ExecuteAfterFrames(
                                                         *this, {this, &RuntimeLog::HandleNewLogEntry}, 2);
                                             }});
    // Must precede the call below, which returns early until this is set.
    isInitialized = true;
    HandleNewLogEntry();
}

// Carries over just these two settings; the others keep this instance's values. Before `OnStart`
// the setters merely store them, without refreshing or scrolling.
void RuntimeLog::OnMergeData(RuntimeLog& older) {
    SetIsAutoScrollEnabled(older.IsAutoScrollEnabled());
    SetIsAutoExpandStackTraceEnabled(older.IsAutoExpandStackTraceEnabled());
}

void RuntimeLog::OnUpdate() {
    const Input& input = Input::Current();
    // Control has to be held already in the frame in which the key goes down; pressing it
    // afterwards does not toggle.
    if (input.WentDown(visibilityToggleKey) && input.IsHeld(Key::LeftControl)) SetIsVisible(!IsVisible());
    if (IsVisible()) SetIsBlockingRayCasts(true);
    // Entries may come from any thread; the viewer hears of them here.
    int arrived = 0;
    {
        Captured& captured = Log();
        const std::scoped_lock locked(captured.lock);
        // Read and reset happen under one lock, so an entry that arrives in between cannot be lost
        // from the count.
        arrived = std::exchange(captured.unannounced, 0);
    }
    for (int entry = 0; entry < arrived; ++entry) HandleNewLogEntry();
    // Runs after the lock is released and after all arrivals are handled: ten entries in one frame
    // mark the list ten times at most, yet it is filled once.
    if (std::exchange(refreshPending, false)) RefreshListView();
}

void RuntimeLog::HandleNewLogEntry() {
    // Counted before the early return, so entries that arrive while the viewer is hidden are
    // included.
    ++logsCollected;
    if (!isInitialized || !IsVisible() || !logListView) return;
    // Only the first entry of a batch gets in here; the mark it sets keeps the rest from
    // scheduling further scrolls. The scroll waits for the end of the frame and three frames more,
    // since `ScrollToNewest` gives up while a refresh is pending and needs the row count that the
    // refresh stores.
    if (IsAutoScrollEnabled() && !refreshPending) {
        MarkForRefresh();
        BehaviourExtensions::ExecuteOnEndOfFrame(
            *this,
            {this, [this] { BehaviourExtensions::ExecuteAfterFrames(*this, {this, &RuntimeLog::ScrollToNewest}, 3); }});
    } else if (!refreshPending) {
        MarkForRefresh();
    }
}

void RuntimeLog::SetIsAutoScrollEnabled(bool value) {
    // `Set` comes first because it must store the value in every case; the conditions after it
    // only decide about the scroll, which follows switching on, not off.
    if (isAutoScrollEnabled.Set(value) && value && isInitialized) ScrollToNewest();
}

void RuntimeLog::SetIsAutoExpandStackTraceEnabled(bool value) {
    if (!isAutoExpandStackTraceEnabled.Set(value) || !isInitialized) return;
    // Refresh before scrolling: it updates the row count by which `ScrollToNewest` finds the last
    // row.
    RebuildAndRefresh();
    ScrollToNewest();
}

void RuntimeLog::SetLogFilterString(const std::string& text) {
    logFilterString = text;
    {
        // The inner block frees the lock before the refresh. `VisibleEntries` locks the same
        // mutex, which is not recursive, so refreshing inside the block would deadlock.
        Captured& captured = Log();
        const std::scoped_lock locked(captured.lock);
        captured.s_hasNewLogEntriesOrFilterChanged = true;
    }
    if (IsVisible() && IsListViewInitialized()) RefreshListView();
}

void RuntimeLog::RebuildAndRefresh() {
    {
        Captured& captured = Log();
        const std::scoped_lock locked(captured.lock);
        captured.s_hasNewLogEntriesOrFilterChanged = true;
    }
    // While hidden, raising the flag is enough: the next call of `VisibleEntries` that applies a
    // filter rebuilds the cache.
    if (IsVisible() && IsListViewInitialized()) RefreshListView();
}

// Returns a copy of the pointers, so callers can go through it without the lock, and an entry
// stays alive for them even if `Capture` drops it meanwhile. The lock is held throughout the
// filtering, so a slow pattern holds up the threads that log.
std::vector<std::shared_ptr<RuntimeLog::LogEntry>> RuntimeLog::VisibleEntries() {
    Captured& captured = Log();
    const std::scoped_lock locked(captured.lock);
    // With nothing to filter, the cache is bypassed and the flag left as it is, so a pending
    // rebuild still takes place once a filter applies.
    if (AreLogCriticalsVisible() && AreLogWarningsVisible() && AreLogMessagesVisible() && logFilterString.empty()) {
        return captured.s_logEntries;
    }
    // `GetItemObject` calls this for each row, so without the cache a refresh would filter the
    // whole log once per row.
    if (!std::exchange(captured.s_hasNewLogEntriesOrFilterChanged, false)) return captured.s_filteredLogEntriesCached;

    auto& filtered = captured.s_filteredLogEntriesCached;
    filtered.clear();
    for (const auto& entry : captured.s_logEntries) {
        if (IsVisibleKind(entry->LogType, *this)) filtered.push_back(entry);
    }
    if (logFilterString.empty()) return filtered;
    // Set, the flag respects letter case, as its name and the panel's label say.
    const bool ignoreCase = !IsTextFilterCaseSensitive();
    // A leading "-r" turns the filter round: "-r Camera" becomes the pattern "Camera" and hides
    // the messages that match it. Trimming removes the blank after the prefix, which would
    // otherwise be part of the pattern; a filter without the prefix keeps its blanks.
    const bool excludes = logFilterString.starts_with("-r");
    const std::string_view text =
        excludes ? Strings::Trim(std::string_view(logFilterString).substr(2)) : std::string_view(logFilterString);
    // Text that is no valid pattern, such as a lone "[" while typing, leaves the result filtered
    // by kind only.
    if (const auto pattern = Pattern(text, ignoreCase)) {
        // One comparison serves both directions: a plain filter (`excludes` false) erases what
        // does not match, an inverted one erases what does.
        std::erase_if(filtered, [&](const auto& entry) { return pattern->IsMatch(entry->Message) == excludes; });
    }
    return filtered;
}

int RuntimeLog::GetItemCount() {
    // Remembered for `ScrollToNewest`, which thus aims at the rows last handed to the list view
    // and not at entries that have arrived since.
    lastRetrievedItemCount = static_cast<int>(VisibleEntries().size());
    return lastRetrievedItemCount;
}

int RuntimeLog::GetItemType(int) const {
    return 0;
}

Ref<SceneObject> RuntimeLog::GetItemObject(int index, int, Ref<SceneObject> recycled) {
    const auto entries = VisibleEntries();
    // `at` throws for an index beyond the list, which matters because the entries are fetched anew
    // here and may differ from those that were counted.
    const std::shared_ptr<LogEntry>& entry = entries.at(static_cast<size_t>(index));
    Ref<SceneObject> row =
        recycled ? recycled : Instantiate(logEntryTemplate, logListView ? Ref(&logListView->Object()) : nullptr);
    row->SetActive(true);
    // Assigned for each row rather than just set for the last, so that an entry loses its
    // automatic expansion once a newer one follows. With five entries, only index 4 gets it.
    entry->IsAutoExpanded = IsAutoExpandStackTraceEnabled() && index == static_cast<int>(entries.size()) - 1;
    if (const auto view = row->GetComponent<LogEntryViewModel>()) {
        // The row's handler holds the entry weakly: it does not keep a dropped entry in memory,
        // and does nothing once the entry is gone.
        const std::weak_ptr<LogEntry> held = entry;
        view->SetContent(*entry, {this, [this, held](bool expanded) {
                                      if (const auto shown = held.lock()) EntryExpansionChanged(shown, expanded);
                                  }});
    }
    return row;
}

void RuntimeLog::EntryExpansionChanged(const std::shared_ptr<LogEntry>& entry, bool expanded) {
    // Stored before the refresh, because the rows are made again from the entries and would
    // otherwise come back in their old state.
    entry->IsExpanded = expanded;
    const auto entries = VisibleEntries();
    RefreshListView();
    if (!expanded || entries.size() <= FewEntries) return;
    const auto found = std::ranges::find(entries, entry);
    const auto position = found - entries.begin();
    // With ten entries, positions 7, 8 and 9 scroll, as their stack trace would open below the
    // visible end. An entry that the filters now hide is not found and causes no scroll.
    if (found != entries.end() && position >= static_cast<long>(entries.size()) - FewEntries) {
        ScrollTo(static_cast<int>(position));
    }
}

bool RuntimeLog::IsListViewInitialized() const {
    return static_cast<bool>(logListView);
}

void RuntimeLog::MarkForRefresh() {
    refreshPending = true;
}

void RuntimeLog::RefreshListView() {
    if (!logListView) return;
    // Cleared on direct refreshes too, so that `OnUpdate` does not repeat the work and a following
    // `ScrollToNewest` is not turned away.
    refreshPending = false;
    const int count = GetItemCount();
    logListView->SetRows(static_cast<size_t>(count),
                         {this, [this](size_t index) { return GetItemObject(static_cast<int>(index), 0, nullptr); }});
}

void RuntimeLog::ScrollToNewest() {
    // Fewer than two rows leave nothing to scroll to.
    if (!IsListViewInitialized() || refreshPending || lastRetrievedItemCount < 2) return;
    ScrollTo(lastRetrievedItemCount - 1);
}

// Needs `logListView` to be set, which `ScrollToNewest` checks beforehand. Without a `ScrollView`
// above the list nothing happens.
void RuntimeLog::ScrollTo(int index) {
    const auto view = logListView->GetComponentInParent<ScrollView>();
    if (!view) return;
    if (const auto row = logListView->Row(static_cast<size_t>(index))) {
        view->Reveal(row->GetRectTransform());
    } else {
        // Not made yet: the newest lie at the bottom.
        view->SetVerticalPosition(0);
    }
}

void RuntimeLog::Clear() {
    Captured& captured = Log();
    {
        const std::scoped_lock locked(captured.lock);
        captured.s_logEntries.clear();
        // Makes the next filtered call drop the cached entries as well; until then the cache still
        // holds them.
        captured.s_hasNewLogEntriesOrFilterChanged = true;
    }
    // The log can be emptied without a viewer, so the instance is touched only if there is one.
    if (Exists() && Instance().IsListViewInitialized()) Instance().RefreshListView();
}

void RuntimeLog::CopyToClipboard() {
    Captured& captured = Log();
    const auto now = std::chrono::time_point_cast<std::chrono::microseconds>(Time::UtcNow());
    std::string text = App::Info::ClientCompanyName() + "_" + App::Info::ModuleName() + "-Log(" +
                       Dates::Format(now, {}, Culture::Current(), TimeZone::Utc) + ")\n" + std::string(81, '-') + "\n";
    {
        const std::scoped_lock locked(captured.lock);
        // Takes all entries regardless of the filters, with their full text and not the shortened
        // one of the rows.
        for (const auto& entry : captured.s_logEntries) text += entry->ToString() + "\n";
    }
    Clipboard::Current().SetText(std::move(text));
}

namespace {

// The condition of both the clear and the copy command. It locks because another thread may be
// adding an entry at that moment.
bool HasEntries(const Value&) {
    RuntimeLog::Captured& captured = RuntimeLog::Log();
    const std::scoped_lock locked(captured.lock);
    return !captured.s_logEntries.empty();
}

}  // namespace

ButtonCommand& RuntimeLog::ClearLogCommand() {
    if (!clearLogCommand) clearLogCommand.emplace(&RuntimeLog::Clear, &HasEntries);
    return *clearLogCommand;
}

ButtonCommand& RuntimeLog::SaveLogToFileCommand() {
    // Despite the command's name, this fills the clipboard and writes no file.
    if (!saveLogToFileCommand) saveLogToFileCommand.emplace(&RuntimeLog::CopyToClipboard, &HasEntries);
    return *saveLogToFileCommand;
}

ButtonCommand& RuntimeLog::ToggleIsVisibleCommand() {
    if (!toggleIsVisibleCommand) toggleIsVisibleCommand.emplace(Action{this, [this] { SetIsVisible(!IsVisible()); }});
    return *toggleIsVisibleCommand;
}

// Makes the command on first use and returns the same one afterwards. The flag is read only at
// that first call, as the command's starting state; the setter passed in carries out the toggling,
// with all its effects.
ToggleCommand& RuntimeLog::FlagCommand(std::optional<ToggleCommand>& command, void (RuntimeLog::*set)(bool),
                                       bool (RuntimeLog::*get)() const) {
    if (!command) command.emplace(ActionOf<bool>{this, set}, (this->*get)());
    return *command;
}

ToggleCommand& RuntimeLog::ToggleAutoScrollCommand() {
    return FlagCommand(toggleAutoScrollCommand, &RuntimeLog::SetIsAutoScrollEnabled, &RuntimeLog::IsAutoScrollEnabled);
}

ToggleCommand& RuntimeLog::ToggleAutoExpandStackTraceCommand() {
    return FlagCommand(toggleAutoExpandStackTraceCommand, &RuntimeLog::SetIsAutoExpandStackTraceEnabled,
                       &RuntimeLog::IsAutoExpandStackTraceEnabled);
}

ToggleCommand& RuntimeLog::ToggleDisplayMessagesCommand() {
    return FlagCommand(toggleDisplayMessagesCommand, &RuntimeLog::SetAreLogMessagesVisible,
                       &RuntimeLog::AreLogMessagesVisible);
}

ToggleCommand& RuntimeLog::ToggleDisplayWarningsCommand() {
    return FlagCommand(toggleDisplayWarningsCommand, &RuntimeLog::SetAreLogWarningsVisible,
                       &RuntimeLog::AreLogWarningsVisible);
}

ToggleCommand& RuntimeLog::ToggleDisplayCriticalCommand() {
    return FlagCommand(toggleDisplayCriticalCommand, &RuntimeLog::SetAreLogCriticalsVisible,
                       &RuntimeLog::AreLogCriticalsVisible);
}

ToggleCommand& RuntimeLog::ToggleUseStringFilterAsRegexCommand() {
    return FlagCommand(toggleUseStringFilterAsRegexCommand, &RuntimeLog::SetIsTextFilterRegExp,
                       &RuntimeLog::IsTextFilterRegExp);
}

ToggleCommand& RuntimeLog::ToggleFilterStringCaseSensitiveCommand() {
    return FlagCommand(toggleFilterStringCaseSensitiveCommand, &RuntimeLog::SetIsTextFilterCaseSensitive,
                       &RuntimeLog::IsTextFilterCaseSensitive);
}

void LogEntryViewModel::Describe(TypeBuilder<LogEntryViewModel>& type) {
    type.Base<ObservableBehaviour>()
        .Field("logTypeMessageTexture", &LogEntryViewModel::logTypeMessageTexture)
        .Field("logTypeWarningTexture", &LogEntryViewModel::logTypeWarningTexture)
        .Field("logTypeErrorTexture", &LogEntryViewModel::logTypeErrorTexture)
        .Property("Message", &LogEntryViewModel::Message)
        .Property("StackTrace", &LogEntryViewModel::StackTrace)
        .Property("StackTraceExtended", &LogEntryViewModel::StackTraceExtended)
        .Property("IsExpanded", &LogEntryViewModel::IsExpanded, &LogEntryViewModel::SetIsExpanded)
        .Property("LogType", &LogEntryViewModel::LogType)
        .Property("LogTypeSprite", &LogEntryViewModel::LogTypeSprite)
        .Property("ToggleStackTraceExpandedCommand", &LogEntryViewModel::ToggleStackTraceExpandedCommand);
}

// The shortening affects only what the row shows; the entry itself keeps its full text.
void LogEntryViewModel::SetContent(const RuntimeLog::LogEntry& entry, ActionOf<bool> handler) {
    logType.Set(entry.LogType);
    message.Set(std::string(Unicode::Utf16Prefix(entry.Message, MaxShownCharacters)));
    stackTrace.Set(std::string(Unicode::Utf16Prefix(entry.StackTrace, MaxShownCharacters)));
    // The old handler goes before the state is set and the new one comes after, so filling a row
    // reports nothing. Otherwise a reused row would report to its former entry, and an automatic
    // expansion would be stored as the user's own and refresh the list while it is being filled.
    onExpandedChanged = {};
    SetIsExpanded(entry.IsExpanded || entry.IsAutoExpanded);
    onExpandedChanged = std::move(handler);
}

void LogEntryViewModel::SetIsExpanded(bool value) {
    // Reports real changes only; setting the present state again does not reach the viewer and
    // causes no refresh.
    if (isExpanded.Set(value) && onExpandedChanged) onExpandedChanged(value);
}

// Groups the kinds as `IsVisibleKind` does, so the rows hidden by the switch for criticals are
// those with the error texture.
std::shared_ptr<Texture> LogEntryViewModel::LogTypeSprite() const {
    switch (LogType()) {
        case LogKind::Warning: return logTypeWarningTexture;
        case LogKind::Info: return logTypeMessageTexture;
        case LogKind::Error:
        case LogKind::Assertion:
        case LogKind::Exception: return logTypeErrorTexture;
    }
    throw ArgumentOutOfRangeException("logType");
}

ButtonCommand& LogEntryViewModel::ToggleStackTraceExpandedCommand() {
    if (!toggleStackTraceExpandedCommand) {
        toggleStackTraceExpandedCommand.emplace(Action{this, [this] { SetIsExpanded(!IsExpanded()); }});
    }
    return *toggleStackTraceExpandedCommand;
}

}  // namespace Praxim
