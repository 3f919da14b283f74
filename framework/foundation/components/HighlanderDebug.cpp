/*
 * Gives the single-instance bases their log level, and labels its own object when it awakes.
 */
#include "framework/foundation/components/HighlanderDebug.h"

#include "framework/foundation/log/Log.h"

namespace Praxim {

DebugLevel HighlanderDebug::DebugLevelGlobal() {
    // Instance() would create a missing one, so Exists() is asked first.
    return Exists() ? Instance().DebugFilter() : DebugLevel::Warning;
}

void HighlanderDebug::OnAwake() {
    Object().SetName("[" + GetType().Name() + "]");
    Logger::Info(Log::Method(this, "OnAwake"), this);
}

}  // namespace Praxim
