/*
 * Keeps one link per engine and gives it a content address to start with.
 */
#include "framework/services/config/BackendLink.h"

#include "engine/scene/Engine.h"
#include "framework/services/config/Deployment.h"

namespace Praxim {

BackendLink& BackendLink::Current() {
    return Engine::Current().State<BackendLink>();
}

// The lambda looks the address up when called, so constructing the link does not yet need it.
BackendLink::BackendLink() : DataUrl([] { return Deployment::Require(&Deployment::ContentUrl) + "/data-prod/"; }) {}

}  // namespace Praxim
