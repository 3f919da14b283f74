#pragma once

#include <array>

namespace Praxim {
class EngineObject;
class Type;
}  // namespace Praxim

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
/// By the level of the object's class; none writes nothing.
bool Allows(const EngineObject* context, LogLevel severity);

// Whether a message of that severity is written for the object, or for the class.
inline bool Exceptions(const auto& context) {
    return Allows(context, LogLevel::Exception);
}
inline bool Errors(const auto& context) {
    return Allows(context, LogLevel::Error);
}
inline bool Warnings(const auto& context) {
    return Allows(context, LogLevel::Warning);
}
inline bool Info(const auto& context) {
    return Allows(context, LogLevel::Info);
}
inline bool Verbose(const auto& context) {
    return Allows(context, LogLevel::Verbose);
}

constexpr std::array<LogLevel, 6> Values() {
    using enum LogLevel;
    return {None, Exception, Error, Warning, Info, Verbose};
}

}  // namespace Praxim::StylingLog
