#pragma once

#include <string>
#include <string_view>

#include "engine/core/Delegate.h"
#include "engine/core/Exceptions.h"

namespace Praxim {

enum class LogKind { Info, Warning, Error, Assertion, Exception };

struct LogEntry {
    LogKind kind = LogKind::Info;
    std::string text;
    /// What the entry is about, such as an object's path; may be empty.
    std::string context;

    bool IsError() const { return kind >= LogKind::Error; }
};

/// Something that a log entry can be about.
class ILogContext {
public:
    virtual std::string LogContext() const = 0;

protected:
    ~ILogContext() = default;
};

/// The process's log. Any thread may write; listeners are called one at a time, on the writing thread.
namespace Logger {

using Listener = ActionOf<const LogEntry&>;

void Write(LogKind kind, std::string_view text, const ILogContext* context = nullptr);
void Info(std::string_view text, const ILogContext* context = nullptr);
void Warning(std::string_view text, const ILogContext* context = nullptr);
void Error(std::string_view text, const ILogContext* context = nullptr);
void Exception(const Praxim::Error& error, const ILogContext* context = nullptr);

void AddListener(Listener listener);
void RemoveListener(const Listener& listener);

/// Whether entries also go to the standard error stream, as they do at first.
void SetEcho(bool echo);

}  // namespace Logger

/// Runs a callback; what it throws is logged and goes no further. Returns whether it ran to its end.
bool Guarded(FunctionRef<void()> callback, const ILogContext* context = nullptr);

}  // namespace Praxim
