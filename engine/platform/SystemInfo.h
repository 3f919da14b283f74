#pragma once

#include <string>

/// What the program runs on.
namespace Praxim::SystemInfo {

/// The processor's name as its maker gives it, such as "AMD G-T56N Processor"; empty where the system does not say.
std::string ProcessorType();
/// Logical processors, at least 1.
int ProcessorCount();
/// Whether this is a phone's or a tablet's system, rather than a desktop's.
bool IsMobilePlatform();

}  // namespace Praxim::SystemInfo
