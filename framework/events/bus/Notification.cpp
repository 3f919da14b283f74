/*
 * Keeps a list of live notifications in the engine's state, so that a whole class of them can be
 * expired at once. Construction adds to the list, and both construction and a purge sweep out the
 * entries that are dead or expired.
 */
#include "framework/events/bus/Notification.h"

#include <vector>

#include "engine/scene/Engine.h"
#include "framework/foundation/execution/Execute.h"

namespace Praxim {
namespace {

/// Held weakly: nobody can tell whether one that nobody holds has expired.
struct ActiveNotifications : std::vector<Ref<Notification>> {
    static ActiveNotifications& Current() { return Engine::Current().State<ActiveNotifications>(); }

    void RemoveExpiredNotifications() {
        std::erase_if(*this, [](const Ref<Notification>& each) { return !each || each->IsExpired(); });
    }
};

}  // namespace

Notification::Notification() {
    ActiveNotifications& active = ActiveNotifications::Current();
    active.RemoveExpiredNotifications();
    active.emplace_back(this);
}

Promise Notification::Expire(float seconds) {
    if (isExpired) return Promise::Resolved();
    // The weak reference lets the wait outlast its notification; the callback then marks nothing.
    return Execute::Promise::Wait(seconds).Then(Detached([self = Ref(this)] {
        if (self) self->MarkExpired();
    }));
}

void Notification::Purge(const EventBus::MessageClass& type) {
    ActiveNotifications& active = ActiveNotifications::Current();
    for (const Ref<Notification>& each : active) {
        if (each && type.isInstance(*each)) each->MarkExpired();
    }
    // Swept only after the loop, since erasing inside it would invalidate its iterators.
    active.RemoveExpiredNotifications();
}

}  // namespace Praxim
