/*
 * Sends log entries to the standard error stream and to listeners. The shorthands all end in
 * Write, which holds the lock of one shared sink while it echoes the entry and calls the
 * listeners. Guarded and Write lean on each other: a listener that throws is caught by Guarded,
 * which logs the error through Write again.
 */
#include "engine/core/Logger.h"

#include <array>
#include <cstdio>
#include <mutex>
#include <vector>

#include <fmt/format.h>

namespace Praxim {
namespace {

struct Sink {
    // Recursive, because listeners run with the lock held and may themselves log or change the
    // list on the same thread.
    std::recursive_mutex mutex;
    std::vector<Logger::Listener> listeners;
    bool echo = true;
    bool notifying = false;
};

Sink& TheSink() {
    static Sink sink;
    return sink;
}

void Echo(const LogEntry& entry) {
    // In the order of LogKind, whose value is the index.
    static constexpr std::array labels{"info", "warning", "error", "assertion", "exception"};
    const std::string where = entry.context.empty() ? "" : " (" + entry.context + ")";
    std::fputs(fmt::format("{}: {}{}\n", labels.at(static_cast<size_t>(entry.kind)), entry.text, where).c_str(),
               stderr);
}

}  // namespace

void Logger::Write(LogKind kind, std::string_view text, const ILogContext* context) {
    // Built before the lock is taken, so that the context's own code does not run under it.
    const LogEntry entry{kind, std::string(text), context ? context->LogContext() : ""};
    Sink& sink = TheSink();
    const std::scoped_lock lock(sink.mutex);
    if (sink.echo) Echo(entry);

    // What a listener logs is not fed back to the listeners.
    if (std::exchange(sink.notifying, true)) return;
    // The copy lets a listener add or remove listeners without upsetting this loop. Guarded lets
    // the rest run after one throws, and the flag below still gets reset.
    for (const Listener& listener : std::vector(sink.listeners)) Guarded([&] { listener(entry); });
    sink.notifying = false;
}

void Logger::Info(std::string_view text, const ILogContext* context) {
    Write(LogKind::Info, text, context);
}

void Logger::Warning(std::string_view text, const ILogContext* context) {
    Write(LogKind::Warning, text, context);
}

void Logger::Error(std::string_view text, const ILogContext* context) {
    Write(LogKind::Error, text, context);
}

void Logger::Exception(const Praxim::Error& error, const ILogContext* context) {
    Write(LogKind::Exception, error.ToString(), context);
}

void Logger::AddListener(Listener listener) {
    const std::scoped_lock lock(TheSink().mutex);
    // Listeners that test as false are dropped here, so that they do not pile up.
    std::erase_if(TheSink().listeners, std::logical_not{});
    TheSink().listeners.push_back(std::move(listener));
}

void Logger::RemoveListener(const Listener& listener) {
    const std::scoped_lock lock(TheSink().mutex);
    std::erase(TheSink().listeners, listener);
}

void Logger::SetEcho(bool echo) {
    const std::scoped_lock lock(TheSink().mutex);
    TheSink().echo = echo;
}

bool Guarded(FunctionRef<void()> callback, const ILogContext* context) {
    try {
        callback();
        return true;
    } catch (...) {
        Logger::Exception(Error::Current(), context);
        return false;
    }
}

}  // namespace Praxim
