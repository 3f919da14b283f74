/*
 * Keeps one log level per class in the preferences under a key built from the class's full name,
 * so a change to the key's format loses the levels already stored. An object without a context is
 * refused before its type is read.
 */
#include "framework/styling/cascade/StylingLog.h"

#include "engine/platform/Preferences.h"
#include "engine/reflection/EngineObject.h"
#include "engine/reflection/Type.h"

namespace Praxim::StylingLog {
namespace {

std::string KeyOf(const Type& type) {
    return "LogLevel[Quorble." + type.FullName() + "]";
}

}  // namespace

LogLevel GetLogLevel(const Type& type) {
    return static_cast<LogLevel>(Preferences::Current().GetInt(KeyOf(type), static_cast<int>(LogLevel::Error)));
}

void SetLogLevel(const Type& type, LogLevel level) {
    Preferences::Current().SetInt(KeyOf(type), static_cast<int>(level));
}

bool Allows(const EngineObject* context, LogLevel severity) {
    return context && Allows(context->GetType(), severity);
}

void RegisterLogLevel(const Type& type, LogLevel level) {
    // Checking the key first lets a level chosen earlier survive each later registration.
    if (!Preferences::Current().HasKey(KeyOf(type))) SetLogLevel(type, level);
}

}  // namespace Praxim::StylingLog
