#pragma once

#include <string>

#include "engine/core/Promise.h"

namespace Praxim {

/// When a resource is fetched. The first three follow each other by themselves; the last runs only when restarted.
enum class AccessMoment { BeforeLogin, OnLoggedIn, AfterLoginDeferred, AfterLoginOnDemand };

/// Takes in a resource's text, which is never empty. The promise resolves once that is done; it may also throw.
using ResourceHandler = Delegate<Promise(const std::string& text)>;

/// Somebody's need of a text resource.
struct ResourceDependency {
    std::string Name;
    Praxim::AccessMoment AccessMoment = Praxim::AccessMoment::BeforeLogin;
    ResourceHandler Handler;
};

}  // namespace Praxim
