#pragma once

#include <string>

#include "framework/events/binding/Observable.h"
#include "framework/services/launch/AutoInitializer.h"
#include "framework/ui/panels/ObservablePanel.h"

namespace Praxim {

struct ResourceDependency;

/// The progress panel of the sign-in screen while the content of the signed-in moment downloads: shown when that
/// moment begins, hidden half a second after it completes, left with its last counts when it fails.
class LoginFlowDownloaderViewModel final : public ObservablePanel, public IInitializable {
public:
    static constexpr float HideDelaySeconds = 0.5f;

    static void Describe(TypeBuilder<LoginFlowDownloaderViewModel>& type);

    void Initialize() override;

    int TotalResourcesCount() const { return totalResourcesCount; }
    /// A negative count is ignored.
    void SetTotalResourcesCount(int count);
    int ResourcesDownloadedCount() const { return resourcesDownloadedCount; }
    /// A negative count, or one above the total, is ignored.
    void SetResourcesDownloadedCount(int count);
    /// 0 while there is nothing to count.
    float Progress() const;
    /// A whole percentage, then the counts: "50% (2/4)".
    std::string DownloadStatusText() const;

private:
    void OnCreated() override;
    void OnDependencyResolved(const ResourceDependency& dependency);
    void OnCompleted();
    void OnFailed();
    void StopListening();

    IntObservable totalResourcesCount{this, "TotalResourcesCount", 0, {"Progress", "DownloadStatusText"}};
    IntObservable resourcesDownloadedCount{this, "ResourcesDownloadedCount", 0, {"Progress", "DownloadStatusText"}};
    bool hasInitialized = false;
};

}  // namespace Praxim
