/*
 * Puts a level tag before the message, meta and reference of a line and passes it to the logger.
 * Debug, Info and Trace share one log kind, so only the tag tells them apart.
 */
#include "framework/services/config/AppLog.h"

#include <fmt/format.h>

#include "engine/core/Logger.h"

namespace Praxim::AppLog {
namespace {

void Write(LogKind kind, std::string_view level, const Line& line) {
    // Empty parts keep their marks: "ready" alone gives "INF: ready [] @".
    Logger::Write(kind, fmt::format("{}: {} [{}] @{}", level, line.Message, line.Meta, line.Refer));
}

}  // namespace

void Critical(const Line& line) {
    Write(LogKind::Error, "CRITICAL", line);
}

void Fail(const Line& line) {
    Write(LogKind::Warning, "FAIL", line);
}

void Debug(const Line& line) {
    Write(LogKind::Info, "DBG", line);
}

void Info(const Line& line) {
    Write(LogKind::Info, "INF", line);
}

void Trace(const Line& line) {
    Write(LogKind::Info, "TRC", line);
}

}  // namespace Praxim::AppLog
