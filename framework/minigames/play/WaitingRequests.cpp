/*
 * Runs turned-down requests again, in rounds over a queue kept with the current engine. A round
 * asked for while one is running is only noted and follows it, so rounds do not nest.
 */
#include "framework/minigames/play/WaitingRequests.h"

#include <deque>
#include <utility>

#include "engine/scene/Engine.h"

namespace Praxim::WaitingRequests {
namespace {

struct Waiting {
    int64_t busyDeclines = 0;
    std::deque<std::function<bool()>> offers;
    bool offering = false;
    bool again = false;
};

Waiting& Current() {
    return Engine::Current().State<Waiting>();
}

}  // namespace

int64_t BusyDeclines() {
    return Current().busyDeclines;
}

void NoteBusyDecline() {
    ++Current().busyDeclines;
}

void Add(std::function<bool()> offer) {
    Current().offers.push_back(std::move(offer));
}

void OfferAgain() {
    Waiting& waiting = Current();
    // An offer that is taken may free a handler again at once: that round comes after this one.
    if (waiting.offering) {
        waiting.again = true;
        return;
    }
    waiting.offering = true;
    do {
        waiting.again = false;
        // The count is fixed before the round: with A and B queued and A refused, A and B each run
        // once, and A waits for the next round.
        for (size_t count = waiting.offers.size(), index = 0; index < count && !waiting.offers.empty(); ++index) {
            std::function<bool()> offer = std::move(waiting.offers.front());
            waiting.offers.pop_front();
            if (!offer()) waiting.offers.push_back(std::move(offer));
        }
    } while (waiting.again);
    waiting.offering = false;
}

}  // namespace Praxim::WaitingRequests
