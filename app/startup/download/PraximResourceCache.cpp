/*
 * Brings the application's content onto the device ahead of use, behind a panel that shows the
 * progress. A DownloadAllResources message fills four queues with the names that still need
 * fetching, and the routine starts once the panel is fully shown. It hands the names to the
 * loaders in turn, then waits until the callbacks have counted all of them in. Completion,
 * cancelling and a lost connection end in WrapUpDownloading, which undoes what the start changed
 * and answers the message.
 */
#include "app/startup/download/PraximResourceCache.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "app/startup/InternetConnection.h"
#include "engine/platform/ScreenSleep.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "framework/characters/model/CharacterIndex.h"
#include "framework/dialog/model/Dialogs.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/minigames/containers/Minigame.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/minigames/wiki/Wiki.h"
#include "framework/services/config/App.h"
#include "framework/services/content/VersionHandler.h"
#include "framework/services/content/VersionedResource.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {
namespace {

// The values index the array in StartDownload, and its loop runs from the first to the last, so
// both must keep the same order.
enum Queue { Images, Sounds, Videos, ActorBundles };

}  // namespace

void PraximResourceCache::Describe(TypeBuilder<PraximResourceCache>& type) {
    type.Base<OverlayPanel>()
        .Property("StatusText", &PraximResourceCache::StatusText)
        .Property("IsInProgress", &PraximResourceCache::IsInProgress)
        .Property("Progress", &PraximResourceCache::Progress)
        .Method("OnCancelClicked", &PraximResourceCache::OnCancelClicked);
}

void PraximResourceCache::OnInitialize() {
    closeByClickingOutside = false;
    EventBus::Subscribe(this, &PraximResourceCache::DownloadAllData);
}

void PraximResourceCache::OnDestroyed() {
    // Whoever sent the message still gets an answer when the panel goes in the middle of a
    // download.
    if (currentDownloadPromise && currentDownloadPromise->IsPending()) currentDownloadPromise->Resolve();
}

void PraximResourceCache::DownloadAllData(UINavigation::DownloadAllResources& message) {
    // The running download answers its own message only; this one is told that the work is under way.
    if (isInProgress) return message.Resolve();

    currentDownloadPromise = EventBus::Share(message);
    // Saved before the offline exit as well, because WrapUpDownloading restores it on that path
    // too.
    oldTimeout = Engine::Current().State<ScreenSleep>().Timeout;
    downloadTextureQueue.clear();
    downloadAudioQueue.clear();
    downloadVideoQueue.clear();
    downloadAssetBundleQueue.clear();
    handedOver = arrived = failed = bundlesHandedOver = bundlesArrived = 0;

    // `isInProgress` is still false here, so OnShowComplete starts no download for a panel that
    // only shows this notice.
    if (App::State::IsOffline()) {
        Show();
        return WrapUpDownloading("info_connection_required");
    }
    // Must be true before Show, since OnShowComplete starts the routine only then.
    isInProgress.Set(true);
    Collect();
    // Actor bundles are left out, as HandOver counts them apart. With 10 items and 3 bundles the
    // status ends at "10/10", even while bundles are still on their way.
    numberOfItemsToDownload =
        static_cast<int>(downloadTextureQueue.size() + downloadAudioQueue.size() + downloadVideoQueue.size());
    if (numberOfItemsToDownload == 0) {
        isInProgress.Set(false);
        // The panel was never shown, so the message is answered directly, and the member is
        // cleared so that nothing answers it again.
        std::exchange(currentDownloadPromise, nullptr)->Resolve();
        return;
    }
    UpdateStatus();
    Show();
}

// Gathers names from the wiki, the scenarios, the minigames, the dialogs and the actors. Sources
// may overlap or name things the device already has; Enqueue sorts that out.
void PraximResourceCache::Collect() {
    for (const std::shared_ptr<Article>& article : Wiki::Data()) {
        for (const std::shared_ptr<WikiElement>& element : article->Elements) {
            if (const auto* image = dynamic_cast<const WikiElementImage*>(element.get())) {
                Enqueue(downloadTextureQueue, image->ImageName);
            } else if (const auto* video = dynamic_cast<const WikiElementVideo*>(element.get())) {
                Enqueue(downloadVideoQueue, video->VideoName);
            }
        }
    }
    if (const std::shared_ptr<ScenarioData> catalogue = ScenarioData::Data()) {
        for (const std::shared_ptr<Scenario>& scenario : catalogue->Scenarios)
            Enqueue(downloadTextureQueue, scenario->Image);
    }
    for (const MinigameResource& resource : Minigame::Resources()) {
        switch (resource.Type) {
            case VersionType::Image: Enqueue(downloadTextureQueue, resource.VersionName); break;
            case VersionType::Sound: Enqueue(downloadAudioQueue, resource.VersionName); break;
            case VersionType::Video: Enqueue(downloadVideoQueue, resource.VersionName); break;
            default: break;
        }
    }
    // The voices of the dialogues, and the actors who play them.
    for (const std::shared_ptr<Dialog>& dialog : Dialogs::All()) {
        for (const std::shared_ptr<DialogNode>& node : dialog->GetAllNodes()) {
            Enqueue(downloadAudioQueue, node->GetAudioFilename());
        }
    }
    for (const std::string& actor : CharacterIndex::GetAllActors()) {
        // The limit applies to the queue, not to the actors looked at, so those whose bundle needs
        // no download do not use it up.
        if (downloadAssetBundleQueue.size() == MaxActorBundles) break;
        Enqueue(downloadAssetBundleQueue, actor);
    }
}

// Keeps a name once per queue, in the order found. Each entry becomes one hand-over and one count
// in the total, so a duplicate would be fetched and counted twice.
void PraximResourceCache::Enqueue(std::vector<std::string>& queue, const std::string& name) const {
    if (name.empty() || !VersionHandler::Instance().ShouldDownloadResource(name)) return;
    if (std::ranges::find(queue, name) == queue.end()) queue.push_back(name);
}

void PraximResourceCache::OnShowComplete() {
    // The check on the routine keeps a second showing from starting another download beside the
    // first.
    if (isInProgress && !downloadRoutine.IsRunning()) downloadRoutine = StartRoutine(StartDownload());
}

Routine PraximResourceCache::StartDownload() {
    Engine::Current().State<ScreenSleep>().Timeout = ScreenSleep::Never;
    // Paired with the RemoveListener in WrapUpDownloading; a lost connection then ends the
    // download through CancelDownload.
    InternetConnection::Instance().OnlineStateChanged().Subscribe({this, &PraximResourceCache::CancelDownload});

    const std::array queues{&downloadTextureQueue, &downloadAudioQueue, &downloadVideoQueue, &downloadAssetBundleQueue};
    for (int queue = Images; queue <= ActorBundles; ++queue) {
        std::vector<std::string>& names = *queues[queue];
        while (!names.empty()) {
            // Throttles the hand-overs: the routine pauses while too many downloads run, and
            // refreshes the status meanwhile, as items keep arriving.
            while (VersionHandler::Instance().CurrentDownloadCount() > MaxConcurrentDownloads) {
                UpdateStatus();
                co_await WaitForSeconds(PollSeconds);
            }
            // Copied, because the erase below would leave a reference pointing at the next name.
            const std::string name = names.front();
            names.erase(names.begin());
            HandOver(queue, name);
            UpdateStatus();
        }
    }
    // Only what has arrived counts: the last hand-overs may still be on their way.
    while (arrived < handedOver || bundlesArrived < bundlesHandedOver) {
        UpdateStatus();
        co_await WaitForSeconds(PollSeconds);
    }
    UpdateStatus();
    WrapUpDownloading(failed == 0 ? "info_download_complete" : "info_download_failed");
}

void PraximResourceCache::HandOver(int queue, const std::string& name) {
    if (queue == ActorBundles) {
        ++bundlesHandedOver;
        VersionedAssetBundle::Get(name, {this, [this](const auto&) { ++bundlesArrived; }});
        return;
    }
    // Counted before the loader is called, so that `arrived` cannot overtake it even if the
    // callback runs at once.
    ++handedOver;
    // The loaders deliver different types, and none of the results is looked at: one shared action
    // counts the item, and Arrived judges success by the content cache.
    const Action done = {this, [this, name] { Arrived(name); }};
    switch (queue) {
        case Images: VersionedTexture::Get(name, {this, [done](const auto&) { done(); }}); break;
        case Sounds: VersionedAudioClip::Get(name, {this, [done](const auto&) { done(); }}); break;
        default: VersionedVideo::Cache(name, done); break;
    }
}

// A failed item counts as arrived as well, otherwise the final wait in StartDownload would never
// end.
void PraximResourceCache::Arrived(const std::string& name) {
    ++arrived;
    // The content cache asks for a download for as long as the device lacks the newest version.
    if (VersionHandler::Instance().ShouldDownloadResource(name)) ++failed;
}

void PraximResourceCache::UpdateStatus() {
    statusText.Set(fmt::format("{}/{}", arrived, numberOfItemsToDownload));
    // With 3 of 12 arrived the text is "3/12" and the progress 0.25. The cast comes before the
    // division, which in integers would give 0.
    progress.Set(numberOfItemsToDownload > 0 ? static_cast<float>(arrived) / numberOfItemsToDownload : 0.0f);
}

void PraximResourceCache::OnCancelClicked() {
    // Stops further hand-overs; downloads already handed over are not called back here.
    downloadRoutine.Stop();
    WrapUpDownloading("info_download_cancelled");
}

void PraximResourceCache::CancelDownload(bool online) {
    // The event reports both directions, and only going offline ends the download.
    if (online) return;
    downloadRoutine.Stop();
    WrapUpDownloading("internet_connection_failed_download");
}

// Also called on the offline path, where no listener was subscribed and no routine ran, so each
// step must hold without them.
void PraximResourceCache::WrapUpDownloading(const std::string& token) {
    statusText.Set(Texts::Get(token));
    isInProgress.Set(false);
    Engine::Current().State<ScreenSleep>().Timeout = oldTimeout;
    if (InternetConnection::Exists()) {
        InternetConnection::Instance().OnlineStateChanged().RemoveListener(
            {this, &PraximResourceCache::CancelDownload});
    }
    // The member is emptied before Resolve: a receiver that asks for a new download at once sets
    // it anew, and clearing it afterwards would lose that request.
    if (const auto answered = std::exchange(currentDownloadPromise, nullptr); answered && answered->IsPending()) {
        answered->Resolve();
    }
    // The delay leaves the closing text readable for a second.
    Execute::Delayed(1.0f, {this, &PraximResourceCache::Hide});
}

}  // namespace Praxim
