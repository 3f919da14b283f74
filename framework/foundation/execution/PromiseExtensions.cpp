#include "framework/foundation/execution/PromiseExtensions.h"

#include <string>

#include "engine/core/Logger.h"
#include "engine/scene/Engine.h"

namespace Praxim::PromiseExtensions {

void PromiseOnUnhandledException(const PromiseBase& promise, const Error& error) {
    const std::string place = promise.Name().empty()
                                  ? " within an unnamed promise."
                                  : " within promise '" + promise.Name() + "', exception log follows.";
    Logger::Warning("Uncaught exception of type " + error.TypeName() + place);
    Logger::Exception(error);
}

void AutoListenToUnhandledExceptions(Engine& engine) {
    PromiseBase::AddUnhandledRejectionListener({&engine, &PromiseOnUnhandledException});
}

}  // namespace Praxim::PromiseExtensions
