/*
 * Works out what kind of network to report, from three sources in a fixed order: a forced value,
 * the note that the servers are local, and the device's interfaces. The first two live in a
 * `NetworkState` held by the current engine; the interfaces are listed afresh on each question
 * that gets that far.
 */
#include "engine/net/Network.h"

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>

#include "engine/core/Logger.h"
#include "engine/platform/Handles.h"
#include "engine/scene/Engine.h"

namespace Praxim::Network {
namespace {

struct NetworkState {
    NetworkState() {
        const char* text = std::getenv("PRAXIM_NETWORK");
        // Unset and empty both mean no override; an unknown word does too, but with a warning.
        if (!text || !*text) return;
        forced = ParseReachability(text);
        if (!forced) Logger::Warning(fmt::format("PRAXIM_NETWORK is none, mobile or lan, not \"{}\".", text));
    }

    std::optional<Reachability> forced;
    bool serversAreLocal = false;
};

NetworkState& State() {
    return Engine::Current().State<NetworkState>();
}

Reachability AskDevice() {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) return Reachability::Lan;  // Not knowing must not keep anyone from trying.
    const Owned<ifaddrs, freeifaddrs> owned(first);

    // `std::max` relies on the enum's order, None before Mobile before Lan: with both `wwan0` and
    // `eth0` up, the result is `Lan`.
    Reachability best = Reachability::None;
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        // An interface can be listed without an address.
        const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        if (family != AF_INET && family != AF_INET6) continue;
        // Passes only if running is set and loopback is not, in one comparison.
        if ((entry->ifa_flags & (IFF_RUNNING | IFF_LOOPBACK)) != IFF_RUNNING) continue;
        const bool modem = std::string_view(entry->ifa_name).starts_with("ww");
        best = std::max(best, modem ? Reachability::Mobile : Reachability::Lan);
    }
    return best;
}

}  // namespace

Reachability CurrentReachability() {
    const NetworkState& state = State();
    if (state.forced) return *state.forced;
    return state.serversAreLocal ? Reachability::Lan : AskDevice();
}

void OverrideReachability(std::optional<Reachability> reachability) {
    // An empty value lifts the override, so the other two sources count again.
    State().forced = reachability;
}

std::optional<Reachability> ParseReachability(std::string_view text) {
    // Matches exact lower case; "LAN" gives nothing.
    if (text == "none") return Reachability::None;
    if (text == "mobile") return Reachability::Mobile;
    if (text == "lan") return Reachability::Lan;
    return std::nullopt;
}

void SetServersAreLocal(bool local) {
    State().serversAreLocal = local;
}

bool IsSwitchedOff() {
    // An empty override compares unequal, so a device that merely has no interface up does not
    // count as switched off.
    return State().forced == Reachability::None;
}

}  // namespace Praxim::Network
