#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Promise.h"

/// Named values ("env=staging&test=true") of the current app-open link or, while there is none, of the launch
/// arguments.
namespace Praxim::CommandLineUtility {

/// Makes the next link that arrives, or the first that has, the current one.
void Initialize();
void UpdateCurrentDeeplink(std::string link);
/// Empty when there is none.
std::string GetCurrentDeeplink();

std::optional<std::string> TryGetArg(std::string_view name);

/// The value of the first pair whose name ends in `name`, in any case: "token" also finds "accessToken".
std::optional<std::string> GetArgumentValue(std::string_view arguments, std::string_view name);

/// A text that Android's launch intent carries; empty on every other platform.
std::string GetAndroidExtra(std::string_view name);

/// Looks for a current link every 0.3 seconds, and gives up after five times. Never rejected.
Promise WaitForDeeplink();

}  // namespace Praxim::CommandLineUtility
