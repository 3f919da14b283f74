#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/shell/overlays/OverlayPanel.h"
#include "app/shell/overlays/UINavigation.h"
#include "engine/scene/Routine.h"
#include "framework/events/binding/Observable.h"

namespace Praxim {

/// Downloads in one go every picture, sound and video that the learner's content names and the device lacks in its
/// newest version, so that the module plays without a connection. It paces the hand-overs to the content cache and
/// says how far it has got; it says that the download is complete only once everything handed over has arrived.
class PraximResourceCache final : public OverlayPanel {
public:
    static constexpr int MaxConcurrentDownloads = 5;
    static constexpr float PollSeconds = 0.5f;
    /// Actors fetched ahead for the dialogues, the first of the character index.
    static constexpr size_t MaxActorBundles = 4;

    static void Describe(TypeBuilder<PraximResourceCache>& type);

    void DownloadAllData(UINavigation::DownloadAllResources& message);
    /// Bound to the cancel button.
    void OnCancelClicked();
    /// Listens to the connection while the download runs.
    void CancelDownload(bool online);

    const std::string& StatusText() const { return statusText; }
    bool IsInProgress() const { return isInProgress; }
    int NumberOfItemsToDownload() const { return numberOfItemsToDownload; }
    /// The share of the items that has arrived, for a bar.
    float Progress() const { return progress; }

private:
    void OnInitialize() override;
    void OnShowComplete() override;
    void OnDestroyed() override;

    void Collect();
    void Enqueue(std::vector<std::string>& queue, const std::string& name) const;
    Routine StartDownload();
    void HandOver(int queue, const std::string& name);
    void Arrived(const std::string& name);
    void UpdateStatus();
    void WrapUpDownloading(const std::string& token);

    std::vector<std::string> downloadTextureQueue;
    std::vector<std::string> downloadAudioQueue;
    std::vector<std::string> downloadVideoQueue;
    /// The actors' bundles of the dialogues, which the count of items leaves out.
    std::vector<std::string> downloadAssetBundleQueue;
    int numberOfItemsToDownload = 0;
    int handedOver = 0;
    int arrived = 0;
    int failed = 0;
    int bundlesHandedOver = 0;
    int bundlesArrived = 0;
    StringObservable statusText{this, "StatusText"};
    BoolObservable isInProgress{this, "IsInProgress"};
    FloatObservable progress{this, "Progress"};
    std::shared_ptr<UINavigation::DownloadAllResources> currentDownloadPromise;
    int oldTimeout = 0;
    RoutineHandle downloadRoutine;
};

}  // namespace Praxim
