#pragma once

#include <cstdint>
#include <functional>

namespace Praxim::WaitingRequests {

/// How many requests a handler has turned down only because it was answering another: a request that each enlisted
/// handler turned down for that waits for one of them to be free, where one that none could take fails.
int64_t BusyDeclines();
void NoteBusyDecline();

/// Keeps a request to offer again, in turn with the others, each time a handler lets go of the one it held. The offer
/// says whether the request is settled now, taken or failed, and so no longer waits.
void Add(std::function<bool()> offer);
void OfferAgain();

}  // namespace Praxim::WaitingRequests
