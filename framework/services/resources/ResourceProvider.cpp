/*
 * Fetches text resources in stages and hands each text to its handler. Register hooks this into
 * the engine: the version list is asked for before the first scene, the declared dependencies are
 * collected after it, and the input phase starts the moments whose gate has opened. A Moment then
 * goes from Download through Deliver and Receive to OnResolved or OnFailed, and finishes when its
 * pending list is empty. The moments share one Provider in the engine's state and depend on each
 * other, since a later gate stays shut until an earlier moment has finished.
 */
#include "framework/services/resources/ResourceProvider.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "engine/scene/Engine.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/text/StringExtensions.h"
#include "framework/services/config/App.h"
#include "framework/services/config/BackendLink.h"
#include "framework/services/content/VersionHandler.h"
#include "framework/services/resources/ResourceConsumers.h"
#include "framework/services/resources/ResourceException.h"

namespace Praxim::ResourceProvider {
namespace {

using enum AccessMoment;

std::string NameOf(AccessMoment moment) {
    return Value(moment).ToString();
}

struct Receiver {
    ResourceDependency dependency;
    /// Whether it comes from `ResourceConsumers`, so that a restart requires it anew.
    bool declared = false;
    // Set once the receiver is part of a fetch, so that a later Download, made for a new
    // requirement, does not ask for its text again.
    bool requested = false;
    /// Whether a copy that could not be read has been fetched again for it.
    bool refetched = false;
};

/// One access moment, from waiting for its gate to finished or failed.
class Moment : public Trackable {
public:
    explicit Moment(AccessMoment id) : id(id), waitsForGate(id != AfterLoginOnDemand) {}

    bool IsGateOpen() const;
    bool HasBegun() const { return finished || failure || !waitsForGate; }
    bool HasFailed() const { return static_cast<bool>(failure); }
    int PendingCount() const { return static_cast<int>(pending.size()); }

    Promise WhenCompleted();
    void Require(ResourceDependency dependency, bool declared);
    void RequireDeclared();
    void Arm();
    void Restart();
    void BeginIfDue();

    bool suspended = false;
    int requirementCount = 0;

private:
    using Receivers = std::vector<std::shared_ptr<Receiver>>;

    void Download();
    void Deliver(const std::string& name, const std::optional<std::string>& text, const Receivers& receivers);
    void OnResolved(const std::shared_ptr<Receiver>& receiver);
    void OnFailed(const std::shared_ptr<Receiver>& receiver, const Error& error);
    // Compares pointers, not names: after a restart the same dependency has a new Receiver, and
    // the old one counts as gone.
    bool IsPending(const std::shared_ptr<Receiver>& receiver) const { return std::ranges::count(pending, receiver); }
    void Finish();

    AccessMoment id;
    bool waitsForGate;
    bool finished = false;
    Error failure;
    Receivers pending;
    std::vector<Promise> promises;
};

struct Provider {
    // At uses the enumerator's value as the index, so the order here must be that of AccessMoment.
    std::array<Moment, 4> moments{Moment(BeforeLogin), Moment(OnLoggedIn), Moment(AfterLoginDeferred),
                                  Moment(AfterLoginOnDemand)};
    InterfacedEngineEventOf<const ResourceDependency&> dependencyResolved, dependencyFailed;
    bool discovered = false;
};

Provider& TheProvider() {
    return Engine::Current().State<Provider>();
}

Moment& At(AccessMoment moment) {
    return TheProvider().moments.at(static_cast<size_t>(moment));
}

// With a text at hand, a dependency without a handler simply succeeds. With no text or an empty
// one the handler is not called: the result is a rejection if the fetch failed or the
// configuration calls a missing resource critical, and success otherwise.
Promise Receive(const ResourceDependency& dependency, const std::optional<std::string>& text) {
    if (text && !text->empty()) {
        return Promise::Resolved().Then(Detached(
            [handler = dependency.Handler, text = *text] { return handler ? handler(text) : Promise::Resolved(); }));
    }
    // The configuration can excuse a resource that the module does not have, but not one that could not be fetched.
    const bool downloadFailed = !text && VersionHandler::Instance().IsUnavailable(dependency.Name);
    if (!downloadFailed && !App::Config::MissingResourceIsCriticalError()) return Promise::Resolved();
    return Promise::Rejected(MissingResourceException(dependency.Name));
}

// Needs a version list, with no new one under way. The later moments also need a login, or an
// offline app, and a finished predecessor: BeforeLogin for OnLoggedIn, and OnLoggedIn for both
// that come after login. Restarting a moment therefore shuts the gates that depend on it until it
// has finished again.
bool Moment::IsGateOpen() const {
    const VersionHandler& versions = VersionHandler::Instance();
    if (suspended || !versions.HasFetchedVersions() || versions.IsFetchingVersions()) return false;
    if (id == BeforeLogin) return true;
    return At(id == OnLoggedIn ? BeforeLogin : OnLoggedIn).finished &&
           (App::Config::IsOfflineApp() || BackendLink::Current().IsLoggedIn());
}

Promise Moment::WhenCompleted() {
    if (finished) return Promise::Resolved();
    if (failure) return Promise::Rejected(failure);
    // Stays in the list across a restart, so the caller gets the outcome of the new run.
    return promises.emplace_back();
}

void Moment::Require(ResourceDependency dependency, bool declared) {
    if (finished && id != AfterLoginOnDemand) {
        App::LogAt(DebugLevel::Warning,
                   Log::MethodWarning("ResourceProvider", "Require",
                                      fmt::format("Dependency requested after access-moment has passed: {} => {}",
                                                  NameOf(id), dependency.Name)));
    } else {
        App::LogAt(DebugLevel::Info, fmt::format("Require '{}' @ {}", dependency.Name, NameOf(id)));
    }
    ++requirementCount;
    pending.push_back(std::make_shared<Receiver>(Receiver{std::move(dependency), declared}));
    // A waiting moment only queues the receiver, and BeginIfDue downloads it later. Otherwise the
    // gate is tested now, and if it is shut the moment goes back to waiting.
    if (waitsForGate) return;
    waitsForGate = !IsGateOpen();
    if (!waitsForGate) Download();
}

/// Requires what the active consumers declare for the moments wanted, in the consumers' order.
void RequireDeclared(const std::function<bool(AccessMoment)>& wanted) {
    for (const ResourceConsumer& consumer : ResourceConsumers::ResourceConsumerInfos()) {
        if (!consumer.IsActive) {
            Logger::Warning(fmt::format("Ignoring deactivated ResourceConsumer: {} ", consumer.Name));
            continue;
        }
        for (const ResourceDependency& dependency : consumer.Dependencies) {
            if (wanted(dependency.AccessMoment)) At(dependency.AccessMoment).Require(dependency, true);
        }
    }
}

void Moment::RequireDeclared() {
    // The qualifier is needed: inside the class the plain name means the member, which takes no
    // argument.
    ResourceProvider::RequireDeclared([this](AccessMoment moment) { return moment == id; });
}

void Moment::Arm() {
    App::LogAt(DebugLevel::Verbose, "Creating moment handler for " + NameOf(id));
    waitsForGate = true;
    BeginIfDue();
}

void Moment::Restart() {
    // All this is reset before RequireDeclared, which goes through Require: a moment still marked
    // finished could log warnings about late requests, and one not waiting for its gate could
    // start to download before the list is complete.
    finished = suspended = false;
    failure = {};
    waitsForGate = true;
    // Every receiver is replaced, so that what the last run still has under way reaches nobody.
    for (const std::shared_ptr<Receiver>& old : std::exchange(pending, {})) {
        // Declared ones are left out because RequireDeclared adds them below; keeping them would
        // run their handlers twice.
        if (!old->declared) pending.push_back(std::make_shared<Receiver>(Receiver{old->dependency}));
    }
    RequireDeclared();
    Arm();
}

void Moment::BeginIfDue() {
    // Until Discover has run, an empty list may only mean that nothing has been collected yet, and
    // the moment would finish too early.
    if (!waitsForGate || !TheProvider().discovered || !IsGateOpen()) return;
    // Must be false before Download: a text that arrives inside the call can empty the list, and
    // OnResolved does not finish a moment that waits.
    waitsForGate = false;
    if (!pending.empty()) return Download();
    App::LogAt(DebugLevel::Warning, "No resource-dependencies requested @ " + NameOf(id));
    Finish();
}

void Moment::Download() {
    std::vector<std::string> names;
    for (const std::shared_ptr<Receiver>& receiver : pending) {
        if (!receiver->requested && std::ranges::find(names, receiver->dependency.Name) == names.end()) {
            names.push_back(receiver->dependency.Name);
        }
    }
    if (!names.empty()) {
        App::LogAt(DebugLevel::Info, Log::Method("ResourceProvider", "DownloadDependenciesFor",
                                                 fmt::format("{} Count: {}", NameOf(id), names.size())));
    }
    // A text that is at hand arrives inside the call, and changes the list.
    for (const std::shared_ptr<Receiver>& first : Receivers(pending)) {
        if (first->requested || !IsPending(first)) continue;
        const std::string name = first->dependency.Name;
        // One fetch serves all receivers of a name. With Wiki (1), Shop and Wiki (2) pending, the
        // first round fetches Wiki for both, the second fetches Shop, and the third is skipped.
        // Inserting at the front reverses the order, so Deliver takes (2) before (1).
        Receivers receivers;
        for (const std::shared_ptr<Receiver>& receiver : pending) {
            if (receiver->dependency.Name != name || std::exchange(receiver->requested, true)) continue;
            receivers.insert(receivers.begin(), receiver);
        }
        Logger::Info("Starting download of " + name);
        VersionHandler::Instance().GetText(name,
                                           {this, [this, name, receivers](const std::optional<std::string>& text) {
                                                Deliver(name, text, receivers);
                                            }});
    }
}

void Moment::Deliver(const std::string& name, const std::optional<std::string>& text, const Receivers& receivers) {
    for (const std::shared_ptr<Receiver>& receiver : receivers) {
        // Receivers that a restart has replaced stop here, so an old download does not run their
        // handlers.
        if (!IsPending(receiver)) continue;
        Receive(receiver->dependency, text)
            .Done(
                this, [this, receiver] { OnResolved(receiver); },
                [this, name, receiver](const Error& error) {
                    if (!error.Is<FormatException>()) return OnFailed(receiver, error);
                    // The copy on the device may be what is damaged: it goes, and the server's copy is read once.
                    VersionHandler::Instance().RemoveFromCache(name);
                    if (std::exchange(receiver->refetched, true)) return OnFailed(receiver, error);
                    Logger::Warning(
                        fmt::format("{} could not be read, and is fetched again: {}", name, error.Message()));
                    VersionHandler::Instance().GetText(
                        name, {this, [this, name, receiver](const std::optional<std::string>& again) {
                                   Deliver(name, again, {receiver});
                               }});
                });
    }
}

void Moment::OnResolved(const std::shared_ptr<Receiver>& receiver) {
    if (std::erase(pending, receiver) == 0) return;
    std::vector<std::string> left;
    for (const std::shared_ptr<Receiver>& other : pending) {
        left.push_back(other->dependency.Name + "@" + NameOf(other->dependency.AccessMoment));
    }
    App::LogAt(DebugLevel::Info, fmt::format("Dependency {} resolved! {} to go! ({})", receiver->dependency.Name,
                                             pending.size(), StringExtensions::Join(", ", left)));
    Guarded([&] { TheProvider().dependencyResolved.Invoke(receiver->dependency); });
    // Tested after the event, because a listener may have required something more or sent the
    // moment back to its gate.
    if (pending.empty() && !waitsForGate) Finish();
}

// The receiver stays pending, which keeps the moment from finishing even when all the others
// resolve, until a restart replaces it.
void Moment::OnFailed(const std::shared_ptr<Receiver>& receiver, const Error& error) {
    if (!IsPending(receiver)) return;
    Logger::Error(fmt::format("Dependency {} failed with error: {}", receiver->dependency.Name, error.ToString()));
    // Set before the promises are rejected, so that a caller who then asks WhenCompleted again is
    // rejected at once instead of being left to wait.
    failure = error;
    const std::vector<Promise> waiting = std::exchange(promises, {});
    std::for_each(waiting.rbegin(), waiting.rend(), [&](const Promise& promise) { promise.Reject(error); });
    TheProvider().dependencyFailed.Invoke(receiver->dependency);
}

void Moment::Finish() {
    // For the on-demand moment a repeat is normal, as each later Require can fill and empty the
    // list once more.
    if (std::exchange(finished, true)) {
        if (id != AfterLoginOnDemand) Logger::Error("Moment already finished! -> " + NameOf(id));
        return;
    }
    App::LogAt(DebugLevel::Info, fmt::format("All resource-dependencies required @ moment {} ready", NameOf(id)));
    const std::vector<Promise> waiting = std::exchange(promises, {});
    std::for_each(waiting.rbegin(), waiting.rend(), [](const Promise& promise) { promise.Resolve(); });
}

void BeginDueMoments() {
    // Goes in the order of the moments, so one that finishes at once can open the next one's gate
    // in the same frame.
    for (Moment& moment : TheProvider().moments) moment.BeginIfDue();
}

void LoadVersions() {
    App::LogAt(DebugLevel::Verbose, "Initialize VersionHandler");
    if (App::Config::IsOfflineApp()) Logger::Warning("Offline mode");
    if (!VersionHandler::Instance().IsFetchingVersions()) VersionHandler::Instance().GetVersions();
}

void Discover() {
    App::LogAt(DebugLevel::Info, "Discovering Resource-Dependencies...");
    // On-demand dependencies are left out, and are collected when that moment is restarted.
    RequireDeclared([](AccessMoment moment) { return moment != AfterLoginOnDemand; });
    TheProvider().discovered = true;
    for (const AccessMoment moment : {BeforeLogin, OnLoggedIn, AfterLoginDeferred}) At(moment).Arm();
}

}  // namespace

Promise WhenCompleted(AccessMoment moment) {
    return At(moment).WhenCompleted();
}

bool CanDownloadDependenciesFor(AccessMoment moment) {
    return At(moment).IsGateOpen();
}

// Resolves when the moment may start, not when its resources are ready, which is what
// WhenCompleted tells.
Promise WhenResolving(AccessMoment moment) {
    if (At(moment).IsGateOpen()) return Promise::Resolved();
    return Execute::Promise::OnCondition({&At(moment), &Moment::IsGateOpen});
}

// Only shuts the gate: downloads already begun run on and can still finish the moment. A restart
// lifts the suspension.
void SuspendMoment(AccessMoment moment) {
    At(moment).suspended = true;
}

void UnsuspendMoment(AccessMoment moment) {
    At(moment).suspended = false;
}

int CountDependencies(AccessMoment moment) {
    return At(moment).requirementCount;
}

int CountPendingDependencies(AccessMoment moment) {
    return At(moment).PendingCount();
}

void Require(std::string name, AccessMoment moment, ResourceHandler handler) {
    At(moment).Require({std::move(name), moment, std::move(handler)}, false);
}

void RestartMoment(AccessMoment moment) {
    At(moment).Restart();
}

void RetryFailedMoments() {
    VersionHandler& versions = VersionHandler::Instance();
    const bool listFailed = versions.HasServerListFailed();
    if (listFailed) versions.GetVersions();
    for (const AccessMoment id : {BeforeLogin, OnLoggedIn, AfterLoginDeferred}) {
        // After a failed list, moments that succeeded or are still loading run again too, since
        // they began without the new one. Those still at their gate need no restart.
        if (At(id).HasFailed() || (listFailed && At(id).HasBegun())) At(id).Restart();
    }
}

IEngineEventOf<const ResourceDependency&>& DependencyResolved() {
    return TheProvider().dependencyResolved;
}

IEngineEventOf<const ResourceDependency&>& DependencyFailed() {
    return TheProvider().dependencyFailed;
}

void Register(Engine& engine) {
    engine.BeforeFirstScene(&LoadVersions);
    engine.AfterFirstScene(&Discover);
    engine.On(FramePhase::Input, &BeginDueMoments);
}

}  // namespace Praxim::ResourceProvider
