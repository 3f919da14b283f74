/*
 * Shows how far the content of the signed-in moment has been resolved, as counts, a fraction and a
 * text. Initialize sets up one chain: when resolving begins, the panel appears and a listener
 * recounts after each resolved dependency; when the moment completes or fails, the listener is
 * removed. The counts are observables, and the fraction and text are computed from them on
 * reading.
 */
#include "framework/backend/login/LoginFlowDownloaderViewModel.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Format.h"
#include "engine/core/Logger.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/services/resources/ResourceProvider.h"

namespace Praxim {

void LoginFlowDownloaderViewModel::Describe(TypeBuilder<LoginFlowDownloaderViewModel>& type) {
    type.Base<ObservablePanel>()
        .Property("TotalResourcesCount", &LoginFlowDownloaderViewModel::TotalResourcesCount,
                  &LoginFlowDownloaderViewModel::SetTotalResourcesCount)
        .Property("ResourcesDownloadedCount", &LoginFlowDownloaderViewModel::ResourcesDownloadedCount,
                  &LoginFlowDownloaderViewModel::SetResourcesDownloadedCount)
        .Property("Progress", &LoginFlowDownloaderViewModel::Progress)
        .Property("DownloadStatusText", &LoginFlowDownloaderViewModel::DownloadStatusText);
}

void LoginFlowDownloaderViewModel::OnCreated() {
    Initialize();
}

void LoginFlowDownloaderViewModel::Initialize() {
    // Creation and the initializer interface both lead here, and a second chain would subscribe
    // the listener twice.
    if (hasInitialized) return;
    hasInitialized = true;
    ResourceProvider::WhenResolving(AccessMoment::OnLoggedIn)
        .Then(this,
              [this] {
                  Show(true);
                  SetTotalResourcesCount(ResourceProvider::CountDependencies(AccessMoment::OnLoggedIn));
                  ResourceProvider::DependencyResolved().Subscribe(
                      {this, &LoginFlowDownloaderViewModel::OnDependencyResolved});
                  // Returning this makes the next step wait for the whole moment, not just for its
                  // beginning.
                  return ResourceProvider::WhenCompleted(AccessMoment::OnLoggedIn);
              })
        .Then(this, &LoginFlowDownloaderViewModel::OnCompleted, [this](const Error&) { OnFailed(); })
        .Done();
}

void LoginFlowDownloaderViewModel::SetTotalResourcesCount(int count) {
    if (count >= 0) totalResourcesCount.Set(count);
}

void LoginFlowDownloaderViewModel::SetResourcesDownloadedCount(int count) {
    // With a total of 4, a count of 5 is dropped and the earlier count stays, so the fraction does
    // not pass 1 by this route.
    if (count >= 0 && count <= totalResourcesCount) resourcesDownloadedCount.Set(count);
}

float LoginFlowDownloaderViewModel::Progress() const {
    // Without this, 0 divided by 0 would give a progress that is not a number.
    if (totalResourcesCount == 0) return 0;
    return static_cast<float>(resourcesDownloadedCount) / static_cast<float>(totalResourcesCount);
}

std::string LoginFlowDownloaderViewModel::DownloadStatusText() const {
    return fmt::format("{} ({}/{})", ToText(Progress(), "P0"), resourcesDownloadedCount.Value(),
                       totalResourcesCount.Value());
}

void LoginFlowDownloaderViewModel::OnDependencyResolved(const ResourceDependency&) {
    // Both counts are taken afresh instead of adding one, so a total that has changed meanwhile is
    // picked up: 10 in all with 4 pending gives "60% (6/10)".
    const int total = ResourceProvider::CountDependencies(AccessMoment::OnLoggedIn);
    // The total goes first because the next setter checks against it. Had it grown from 4 to 10, a
    // count of 6 would be refused under the old total.
    SetTotalResourcesCount(total);
    SetResourcesDownloadedCount(total - ResourceProvider::CountPendingDependencies(AccessMoment::OnLoggedIn));
}

void LoginFlowDownloaderViewModel::OnCompleted() {
    StopListening();
    Logger::Info(fmt::format("Resources ready, hiding download panel in {}seconds", HideDelaySeconds));
    Execute::Delayed(HideDelaySeconds, {this, [this] { Hide(true); }});
}

void LoginFlowDownloaderViewModel::OnFailed() {
    StopListening();
    Logger::Warning("Failed downloading or loading some resources, aborting");
}

void LoginFlowDownloaderViewModel::StopListening() {
    // Names the same object and method as the subscription in Initialize; the two places have to
    // change together.
    ResourceProvider::DependencyResolved().RemoveListener({this, &LoginFlowDownloaderViewModel::OnDependencyResolved});
}

}  // namespace Praxim
