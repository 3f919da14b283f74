#pragma once

#include <string>

#include "engine/core/Promise.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"
#include "framework/services/resources/ResourceDependency.h"

namespace Praxim {

class Engine;

/// Fetches the resources of each access moment once its gate opens, and hands them to those who need them.
///
/// A gate opens when the version lists are loaded and the moment is not suspended; after the first, also when a user is
/// signed in (which an offline application does not need) and the moment before has finished.
namespace ResourceProvider {

/// Resolved when every dependency of the moment is. Once one has failed it is rejected, until the moment restarts.
Promise WhenCompleted(AccessMoment moment);
/// Whether the moment's gate is open.
bool CanDownloadDependenciesFor(AccessMoment moment);
/// Resolved when the moment's gate is open.
Promise WhenResolving(AccessMoment moment);

void SuspendMoment(AccessMoment moment);
void UnsuspendMoment(AccessMoment moment);

/// Every requirement ever made for the moment, those of restarts included.
int CountDependencies(AccessMoment moment);
int CountPendingDependencies(AccessMoment moment);

/// A need beyond those of `ResourceConsumers`.
void Require(std::string name, AccessMoment moment, ResourceHandler handler);

/// Runs the moment again, as soon as its gate is open. It also ends a suspension.
void RestartMoment(AccessMoment moment);

/// For a "try again": restarts the moments that have failed. If the server's version list could not be had, it asks
/// for that again, and restarts every moment that has run without it.
void RetryFailedMoments();

IEngineEventOf<const ResourceDependency&>& DependencyResolved();
IEngineEventOf<const ResourceDependency&>& DependencyFailed();

/// Has the version lists loaded before the first scene, and the consumers served after it.
void Register(Engine& engine);

}  // namespace ResourceProvider
}  // namespace Praxim
