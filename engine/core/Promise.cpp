/*
 * Keeps the state that all copies of a promise handle share and carries outcomes down a chain. Add
 * stores links on a pending promise; Settle, the only code that changes the state, records the
 * outcome and then runs them in order. The links that Chain, ChainFinally and ResolveAfter build
 * hold the promise further down and settle it in turn, so one call can run a whole chain before it
 * returns. Progress takes the same links but changes no state. Nothing is locked.
 */
#include "engine/core/Promise.h"

#include <atomic>
#include <functional>

#include <fmt/format.h>

#include "engine/core/Logger.h"

namespace Praxim {
namespace {

using Step = std::unique_ptr<Detail::PromiseStep>;

int NextId() {
    static std::atomic<unsigned> count;
    return static_cast<int>(++count);
}

std::vector<PromiseBase::UnhandledListener>& UnhandledListeners() {
    static std::vector<PromiseBase::UnhandledListener> listeners;
    std::erase_if(listeners, [](const auto& listener) { return !listener; });
    return listeners;
}

void ReportUnhandled(const PromiseBase& promise) {
    if (!promise.IsRejected()) return;
    // A copy, since a listener may add or remove listeners while the loop runs.
    const auto listeners = UnhandledListeners();
    if (listeners.empty()) Logger::Exception(promise.Failure());
    for (const auto& listener : listeners) Guarded([&] { listener(promise, promise.Failure()); });
}

[[noreturn]] void ThrowWrongState(const PromiseBase& promise, std::string_view attempt) {
    // Indexed by the value of PromiseState, so the order must follow the enum.
    constexpr const char* States[] = {"pending", "already resolved", "already rejected", "cancelled"};
    throw PromiseStateException(fmt::format("Cannot {} promise {}: it is {}", attempt,
                                            promise.Name().empty() ? std::to_string(promise.Id()) : promise.Name(),
                                            States[static_cast<int>(promise.State())]));
}

/// Whoever does the work cannot know that it was called off, so on a cancelled promise this is no error.
bool IsOpenTo(const PromiseBase& promise, std::string_view attempt) {
    if (promise.IsResolved() || promise.IsRejected()) ThrowWrongState(promise, attempt);
    return promise.IsPending();
}

}  // namespace

/// What waits for a promise. Links point only down a chain, so a chain that nobody can settle any more is freed.
struct PromiseBase::Link {
    // Either function may be empty: Done leaves out the second, a progress listener the first.
    std::function<void(const PromiseBase& source)> settled;
    std::function<void(float)> progressed;

    static std::function<void(float)> ProgressTo(const PromiseBase& next) {
        return [next](float progress) {
            if (next.IsPending()) next.ReportProgress(progress);
        };
    }
};

struct PromiseBase::Core {
    PromiseState state = PromiseState::Pending;
    int id = NextId();
    ErasedValue value;
    Error error;
    std::string name;
    std::vector<Link> links;
    /// While the links of a settled promise run, one added meanwhile waits behind them.
    bool settling = false;
};

PromiseBase::PromiseBase() : core(std::make_shared<Core>()) {}
PromiseBase::PromiseBase(const PromiseBase&) = default;
PromiseBase& PromiseBase::operator=(const PromiseBase&) = default;
PromiseBase::~PromiseBase() = default;

PromiseState PromiseBase::State() const {
    return core->state;
}

const Error& PromiseBase::Failure() const {
    return core->error;
}

int PromiseBase::Id() const {
    return core->id;
}

const std::string& PromiseBase::Name() const {
    return core->name;
}

void PromiseBase::SetName(std::string name) const {
    core->name = std::move(name);
}

const void* PromiseBase::ResolvedValue() const {
    if (!IsResolved()) ThrowWrongState(*this, "read the value of");
    return core->value.get();
}

void PromiseBase::ResolveWith(ErasedValue value) const {
    if (IsOpenTo(*this, "resolve")) Settle(PromiseState::Resolved, std::move(value), {});
}

void PromiseBase::Reject(Error error) const {
    if (!error) error = Exception("A promise was rejected without a reason");
    if (IsOpenTo(*this, "reject")) Settle(PromiseState::Rejected, nullptr, std::move(error));
}

void PromiseBase::Cancel() const {
    Settle(PromiseState::Cancelled, nullptr, {});
}

void PromiseBase::ReportProgress(float progress) const {
    if (!IsOpenTo(*this, "report progress on")) return;
    const auto held = core;
    // The count is taken first, so a listener added during the report waits for the next one. The
    // state is tested before each access because settling clears the list, and each function is
    // copied because an added link may reallocate the list under it.
    for (size_t i = 0, count = held->links.size(); i < count && held->state == PromiseState::Pending; ++i) {
        if (const auto progressed = held->links[i].progressed) Guarded([&] { progressed(progress); });
    }
}

void PromiseBase::Settle(PromiseState state, ErasedValue value, Error error) const {
    if (!IsPending()) return;
    // A step may overwrite or destroy the handle that this was called on.
    const PromiseBase self = *this;
    const auto held = core;
    held->state = state;
    held->value = std::move(value);
    held->error = std::move(error);
    held->settling = true;
    // The size is read anew each round, so links that Add appends meanwhile run here too, after
    // the older ones. Each function is moved out first because such an append may reallocate the
    // list.
    for (size_t i = 0; i < held->links.size(); ++i) {
        if (const auto settled = std::move(held->links[i].settled)) settled(self);
    }
    held->links.clear();
    held->settling = false;
}

void PromiseBase::SettleLike(const PromiseBase& source) const {
    Settle(source.State(), source.core->value, source.Failure());
}

void PromiseBase::Add(Link link) const {
    if (IsPending() || core->settling) {
        core->links.push_back(std::move(link));
    } else if (link.settled) {
        // Already settled, so the link runs at once, with a handle of its own in case it
        // overwrites this one. A link with only a progress function is dropped.
        link.settled(PromiseBase(*this));
    }
}

void PromiseBase::Chain(const PromiseBase& next, Detail::PromiseStep* onSuccess, Detail::PromiseStep* onFailure) const {
    // Owns the steps from here on, so the early return frees them too. They are shared because
    // std::function needs a closure that can be copied, which a captured unique_ptr would prevent.
    const auto steps = std::make_shared<std::pair<Step, Step>>(onSuccess, onFailure);
    if (next == *this) {
        // It would wait for itself for ever, and hold itself in memory while it waits.
        if (IsPending())
            Settle(PromiseState::Rejected, nullptr, PromiseStateException("A promise cannot wait for itself"));
        return;
    }
    if (next.Name().empty()) next.SetName(Name());
    const auto run = [next, steps](const PromiseBase& source) {
        if (!next.IsPending()) return;
        const auto& [success, failure] = *steps;
        // Either dead step cancels the chain, even the one this outcome would not use.
        if ((success && !success->IsAlive()) || (failure && !failure->IsAlive())) return next.Cancel();
        // A cancelled source picks no step, so SettleLike cancels the next promise as well.
        auto* step = source.IsResolved() ? success.get() : source.IsRejected() ? failure.get() : nullptr;
        if (!step) return next.SettleLike(source);

        const auto owner = step->owner.Hold();
        Error thrown;
        try {
            step->Run(source, next);
        } catch (...) {
            thrown = Error::Current();
        }
        // Settle rather than Reject: the step may have settled the next promise before it threw,
        // and Reject would then throw in turn.
        if (thrown) next.Settle(PromiseState::Rejected, nullptr, thrown);
    };
    Add({run, Link::ProgressTo(next)});
}

void PromiseBase::ChainFinally(const PromiseBase& next, Action action) const {
    next.SetName(Name());
    const auto run = [next, action = std::move(action)](const PromiseBase& source) {
        // Unlike Chain, this tests neither how the source ended nor whether the next promise is
        // still pending, so the action runs in those cases too.
        if (action.IsSet() && !action) return next.Cancel();
        Error thrown;
        try {
            action();
        } catch (...) {
            thrown = Error::Current();
        }
        thrown ? next.Settle(PromiseState::Rejected, nullptr, thrown) : next.SettleLike(source);
    };
    Add({run, Link::ProgressTo(next)});
}

void PromiseBase::AddProgressListener(ActionOf<float> listener) const {
    Add({nullptr, std::move(listener)});
}

void PromiseBase::Done() const {
    Add({&ReportUnhandled, nullptr});
}

void PromiseBase::ResolveAfter(const std::vector<PromiseBase>& parts,
                               ErasedValue (*gather)(const std::vector<PromiseBase>&)) const {
    if (parts.empty()) return ResolveWith(gather ? gather(parts) : nullptr);

    // A part is kept only once it has settled: a pending one holds this record, and would hold itself.
    struct Tally {
        // Starts out filled with this promise as a placeholder; each slot is overwritten when its
        // part resolves.
        std::vector<PromiseBase> resolved;
        std::vector<float> progress;
        size_t missing;
        float progressSum = 0;
    };
    const auto tally =
        std::make_shared<Tally>(std::vector(parts.size(), *this), std::vector(parts.size(), 0.0f), parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        const auto progressed = [all = *this, tally, i](float progress) {
            // Adds just the change. With four parts, one that goes from 0.25 to 0.75 adds 0.5 to
            // the sum and so 0.125 to the reported average.
            tally->progressSum += progress - std::exchange(tally->progress[i], progress);
            if (all.IsPending()) all.ReportProgress(tally->progressSum / tally->progress.size());
        };
        const auto settled = [all = *this, tally, i, gather, progressed](const PromiseBase& part) {
            // The first part to fail or be cancelled decides, as Settle ignores later calls. It is
            // never counted off, so gather runs only when every slot holds a resolved part.
            if (!part.IsResolved()) return all.SettleLike(part);
            tally->resolved[i] = part;
            if (--tally->missing > 0) return progressed(1);
            all.Settle(PromiseState::Resolved, gather ? gather(tally->resolved) : nullptr, {});
        };
        parts[i].Add({settled, progressed});
    }
}

void PromiseBase::AddUnhandledRejectionListener(UnhandledListener listener) {
    // Removing first keeps a listener that is added twice from being called twice.
    RemoveUnhandledRejectionListener(listener);
    UnhandledListeners().push_back(std::move(listener));
}

void PromiseBase::RemoveUnhandledRejectionListener(const UnhandledListener& listener) {
    std::erase(UnhandledListeners(), listener);
}

}  // namespace Praxim
