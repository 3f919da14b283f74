#pragma once

#include <optional>
#include <string_view>

namespace Praxim {

enum class Reachability { None, Mobile, Lan };

/// What kind of network the device has. This says nothing of whether any server answers.
namespace Network {

/// The override if there is one; else `Lan` when the servers are local; else what the device's interfaces suggest.
Reachability CurrentReachability();

/// Replaces the override, which at first is what `PRAXIM_NETWORK` says.
void OverrideReachability(std::optional<Reachability> reachability);

/// Reads "none", "mobile" or "lan".
std::optional<Reachability> ParseReachability(std::string_view text);

/// Tells that the deployment's servers run on this machine, and so can be reached without any network.
void SetServersAreLocal(bool local);

/// Whether the override is `None`. Everything on its way to or from a server then fails, as it would in a tunnel.
bool IsSwitchedOff();

/// The error text of what fails for that reason.
inline constexpr char SwitchedOffText[] = "There is no network";

}  // namespace Network
}  // namespace Praxim
