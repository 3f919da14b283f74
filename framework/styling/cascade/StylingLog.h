#pragma once

namespace Praxim {
class Type;
}

/// A log level for each class of the style engine, kept in the preferences so that it can be raised on a device.
namespace Praxim::StylingLog {

enum class LogLevel { None, Exception, Error, Warning, Info, Verbose };

/// `Error` when none is stored.
LogLevel GetLogLevel(const Type& type);
void SetLogLevel(const Type& type, LogLevel level);
/// Stores the level only for a class that has none.
void RegisterLogLevel(const Type& type, LogLevel level);

inline bool Allows(const Type& type, LogLevel severity) {
    return GetLogLevel(type) >= severity;
}

}  // namespace Praxim::StylingLog
