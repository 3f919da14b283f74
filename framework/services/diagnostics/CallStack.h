#pragma once

#include <string>

namespace Praxim {

/// The calls that led here, a line each, innermost first, leaving out the innermost `skipped`: for a log entry that
/// came without a stack trace of its own.
std::string CurrentCallStack(int skipped);

}  // namespace Praxim
