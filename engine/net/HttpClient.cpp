/*
 * Runs web requests from the frame loop while a thread carries their transfers. Each update
 * watches the jobs, releases those that are done, starts waiting ones in the freed places and only
 * then calls the completions.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/Logger.h"
#include "engine/net/Network.h"
#include "engine/net/Transfer.h"
#include "engine/net/Url.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"

namespace Praxim {
namespace {

// File URLs need no network, so they go on while it is switched off.
bool IsCutOff(const WebRequest& request) {
    return Network::IsSwitchedOff() && !Url::FilePathOf(request.Url());
}

}  // namespace

HttpClient::HttpClient(Engine& engine) {
    engine.On(FramePhase::Devices, {this, &HttpClient::Update});
}

// Only a request without a timeout of its own queues by server; an empty queue name means that no
// limit applies.
void HttpClient::Add(std::shared_ptr<WebRequest> request, ActionOf<WebRequest&> completed) {
    const auto url = request->timeout > 0 ? std::nullopt : Url::Parse(request->url);
    TryStart(jobs.emplace_back(Job{std::move(request), std::move(completed), url ? url->Origin() : ""}));
}

void HttpClient::Update() {
    std::list<Job> done;
    for (auto next = jobs.begin(); next != jobs.end();) {
        // Advanced before the splice, which moves the job out of the list being walked.
        const auto job = next++;
        Watch(*job);
        if (!job->request->IsDone()) continue;
        Release(*job);
        done.splice(done.end(), jobs, job);
    }
    for (Job& job : jobs) TryStart(job);
    // Run last and from a separate list, so a completion can add requests without disturbing the
    // loops above.
    for (Job& job : done) Guarded([&] { job.completed(*job.request); });
}

void HttpClient::TryStart(Job& job) {
    const WebRequest& request = *job.request;
    if (job.transfer || IsCutOff(request)) return;
    if (!job.queue.empty()) {
        int& running = runningDownloads[job.queue];
        if (running == MaxDownloadsPerServer) return;
        ++running;
    }
    job.transfer = std::make_shared<Transfer>(
        Transfer::Order{request.method, request.url, request.headers, request.upload, request.downloadFile},
        Engine::Current().GetMailbox()->BeginAnswer());
    job.startedAt = job.activeAt = Time::UnscaledNow();
    thread.Start(job.transfer);
}

// An abort wins over a finished transfer, and a finished transfer over a network switched off.
// Time spent queueing counts towards neither timeout, as both start with the transfer.
void HttpClient::Watch(Job& job) {
    WebRequest& request = *job.request;
    if (request.abortWanted) return request.Fail(WebOutcome::Aborted, "Request aborted");
    const bool finished = job.transfer && job.transfer->IsFinished();
    if (!finished && IsCutOff(request)) return request.Fail(WebOutcome::NetworkFailure, Network::SwitchedOffText);
    if (!job.transfer) return;

    request.progress = job.transfer->Progress;
    request.downloadedBytes = job.transfer->Received;
    if (finished) return request.Conclude(*job.transfer);

    const double now = Time::UnscaledNow();
    if (const int64_t activity = job.transfer->Activity; std::exchange(job.activity, activity) != activity) {
        job.activeAt = now;
    }
    if (request.timeout > 0 && now - job.startedAt >= request.timeout) {
        request.Fail(WebOutcome::Timeout, "Request timeout");
    } else if (now - job.activeAt >= WebRequest::StallTimeout) {
        request.Fail(WebOutcome::Timeout, "Request timeout: the transfer has stalled");
    }
}

void HttpClient::Release(Job& job) {
    if (!job.transfer) return;
    if (!job.transfer->IsFinished()) thread.Cancel(*job.transfer);
    // Pairs with the increment in `TryStart`; a job that never started has returned above.
    if (!job.queue.empty()) --runningDownloads[job.queue];
    job.transfer.reset();
}

}  // namespace Praxim
