#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Logger.h"

namespace Praxim {

/// Records the log while it lives, and fails the test for every error that the test did not claim.
class LogWatcher : public Trackable {
public:
    LogWatcher();
    ~LogWatcher();

    /// Claims the entries, of any kind, that have been logged so far and contain the text. Returns their number.
    int Take(std::string_view text);
    /// Claims every entry of one kind that has been logged so far.
    int Take(LogKind kind);

    /// Claims every error, past or to come, that contains the text.
    void Allow(std::string text);

    /// The texts of the unclaimed entries of one kind.
    std::vector<std::string> Texts(LogKind kind) const;

private:
    void Record(const LogEntry& entry);

    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
    std::vector<std::string> allowed;
};

}  // namespace Praxim
