#include "framework/services/diagnostics/CallStack.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fmt/format.h>
#include <link.h>

namespace Praxim {
namespace {

constexpr int DeepestCall = 48;

std::string Demangled(const char* name) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                            &std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(name);
}

/// A return address's line, or nothing when no loaded module holds it.
std::optional<std::string> LineOf(void* frame) {
    Dl_info info{};
    if (dladdr(frame, &info) == 0) return std::nullopt;
    const std::string module = info.dli_fname ? info.dli_fname : "?";
    const std::string function = info.dli_sname ? Demangled(info.dli_sname) : "?";
    const auto offset = static_cast<const char*>(frame) - static_cast<const char*>(info.dli_fbase);
    return fmt::format("{} (at {}:{:#x})\n", function, module.substr(module.find_last_of('/') + 1), offset);
}

/// The modules unloaded so far in this process.
unsigned long long UnloadedModules() {
    unsigned long long unloaded = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* count) {
            *static_cast<unsigned long long*>(count) = info->dlpi_subs;
            return 1;
        },
        &unloaded);
    return unloaded;
}

/// The lines of the addresses seen so far. Finding a symbol searches its whole module, which for every frame of every
/// log entry cost more than anything else the program did; the same few places log again and again. The lines hold
/// for as long as no module is unloaded, whose addresses another could take. The loader's own lock is never taken while
/// this one is held, since a module's constructor may log while the loader holds its lock.
class KnownFrames {
public:
    /// The frames' lines, outermost last.
    std::string Text(std::span<void* const> frames) {
        const unsigned long long unloaded = UnloadedModules();
        std::vector<std::optional<std::string>> found(frames.size());
        std::vector<size_t> unknown;
        {
            const std::scoped_lock locked(lock);
            if (unloaded != unloadedWhenKept) {
                lines.clear();
                unloadedWhenKept = unloaded;
            }
            for (size_t index = 0; index < frames.size(); ++index) {
                if (const auto kept = lines.find(frames[index]); kept != lines.end()) {
                    found[index] = kept->second;
                } else {
                    unknown.push_back(index);
                }
            }
        }
        if (!unknown.empty()) {
            for (const size_t index : unknown) found[index] = LineOf(frames[index]);
            const std::scoped_lock locked(lock);
            if (unloaded == unloadedWhenKept) {
                for (const size_t index : unknown) lines.try_emplace(frames[index], found[index]);
            }
        }
        std::string text;
        for (const std::optional<std::string>& line : found) {
            if (line) text += *line;
        }
        return text;
    }

private:
    std::mutex lock;
    std::unordered_map<void*, std::optional<std::string>> lines;
    unsigned long long unloadedWhenKept = 0;
};

/// Never destroyed: static objects log as they are destroyed at the program's end.
KnownFrames& Known() {
    static auto* known = new KnownFrames;
    return *known;
}

}  // namespace

std::string CurrentCallStack(int skipped) {
    std::array<void*, DeepestCall> frames{};
    const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
    // This function is a frame of its own.
    const int first = std::min(std::max(skipped, 0) + 1, count);
    return Known().Text(std::span(frames).subspan(static_cast<size_t>(first), static_cast<size_t>(count - first)));
}

}  // namespace Praxim
