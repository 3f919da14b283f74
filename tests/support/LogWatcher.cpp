/*
 * Collects log entries as a listener and settles them on destruction: `Take` removes entries as
 * claimed, and an error still left fails the test unless an allowed text covers it. In
 * `EngineTest` it is declared before the engine and so outlives it, which lets it catch errors
 * logged while the engine ends.
 */
#include "tests/support/LogWatcher.h"

#include <gtest/gtest.h>

namespace Praxim {

LogWatcher::LogWatcher() {
    Logger::AddListener({this, &LogWatcher::Record});
}

LogWatcher::~LogWatcher() {
    Logger::RemoveListener({this, &LogWatcher::Record});
    for (const LogEntry& entry : entries) {
        const auto covers = [&](const std::string& text) { return entry.text.find(text) != std::string::npos; };
        if (entry.IsError() && std::ranges::none_of(allowed, covers)) ADD_FAILURE() << "Logged: " << entry.text;
    }
}

int LogWatcher::Take(std::string_view text) {
    const std::scoped_lock lock(mutex);
    // An empty text is found in every entry, so it claims them all.
    return static_cast<int>(
        std::erase_if(entries, [&](const LogEntry& entry) { return entry.text.find(text) != std::string::npos; }));
}

int LogWatcher::Take(LogKind kind) {
    const std::scoped_lock lock(mutex);
    return static_cast<int>(std::erase_if(entries, [&](const LogEntry& entry) { return entry.kind == kind; }));
}

void LogWatcher::Allow(std::string text) {
    // Looked at only in the destructor, which is why it also covers errors logged earlier.
    allowed.push_back(std::move(text));
}

std::vector<std::string> LogWatcher::Texts(LogKind kind) const {
    const std::scoped_lock lock(mutex);
    std::vector<std::string> texts;
    for (const LogEntry& entry : entries) {
        if (entry.kind == kind) texts.push_back(entry.text);
    }
    return texts;
}

void LogWatcher::Record(const LogEntry& entry) {
    const std::scoped_lock lock(mutex);
    entries.push_back(entry);
}

}  // namespace Praxim
