#include "framework/services/diagnostics/CallStack.h"

#include <array>
#include <cstdlib>
#include <memory>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fmt/format.h>

namespace Praxim {
namespace {

constexpr int DeepestCall = 48;

std::string Demangled(const char* name) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                            &std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(name);
}

}  // namespace

std::string CurrentCallStack(int skipped) {
    std::array<void*, DeepestCall> frames{};
    const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
    std::string text;
    // This function is a frame of its own.
    for (int index = std::max(skipped, 0) + 1; index < count; ++index) {
        Dl_info info{};
        if (dladdr(frames[static_cast<size_t>(index)], &info) == 0) continue;
        const std::string module = info.dli_fname ? info.dli_fname : "?";
        const std::string function = info.dli_sname ? Demangled(info.dli_sname) : "?";
        const auto offset =
            static_cast<const char*>(frames[static_cast<size_t>(index)]) - static_cast<const char*>(info.dli_fbase);
        text += fmt::format("{} (at {}:{:#x})\n", function, module.substr(module.find_last_of('/') + 1), offset);
    }
    return text;
}

}  // namespace Praxim
