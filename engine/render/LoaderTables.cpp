#include "engine/render/LoaderTables.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <set>
#include <span>
#include <string_view>
#include <utility>

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

namespace Praxim::LoaderTables {
namespace {

/// Where a loaded object's tables lie, if they lie together in a part of it that is never written.
struct Tables {
    uintptr_t from = 0, to = 0;
};

std::span<const ElfW(Phdr)> Segments(const dl_phdr_info& object) {
    return {object.dlpi_phdr, object.dlpi_phnum};
}

/// The segment that holds an address, mapped where the object is loaded.
const ElfW(Phdr) * SegmentOf(const dl_phdr_info& object, uintptr_t address) {
    for (const ElfW(Phdr) & segment : Segments(object)) {
        const uintptr_t start = object.dlpi_addr + segment.p_vaddr;
        if (segment.p_type == PT_LOAD && address >= start && address < start + segment.p_memsz) return &segment;
    }
    return nullptr;
}

Tables Find(const dl_phdr_info& object) {
    const ElfW(Dyn)* dynamic = nullptr;
    for (const ElfW(Phdr) & segment : Segments(object)) {
        if (segment.p_type == PT_DYNAMIC)
            dynamic = reinterpret_cast<const ElfW(Dyn)*>(object.dlpi_addr + segment.p_vaddr);
    }
    if (!dynamic) return {};
    // The loader moves the addresses in a writable dynamic section to where the object lies, and leaves those of a
    // read-only one as they are in the file.
    const auto place = [&](uintptr_t address) -> uintptr_t {
        if (SegmentOf(object, address)) return address;
        return SegmentOf(object, address + object.dlpi_addr) ? address + object.dlpi_addr : 0;
    };
    uintptr_t low = UINTPTR_MAX, high = 0;
    const auto table = [&](uintptr_t address, size_t size) {
        if (const uintptr_t start = place(address)) {
            low = std::min(low, start);
            high = std::max(high, start + size);
        }
    };
    size_t strings = 0, relocations = 0, plainRelocations = 0, compactRelocations = 0, callRelocations = 0;
    uintptr_t stringTable = 0, relocationTable = 0, plainRelocationTable = 0, compactRelocationTable = 0,
              callRelocationTable = 0;
    for (const ElfW(Dyn)* entry = dynamic; entry->d_tag != DT_NULL; ++entry) {
        const uintptr_t value = entry->d_un.d_ptr;
        switch (entry->d_tag) {
            // Code that the loader changed as it relocated it is the process's own, and must stay.
            case DT_TEXTREL: return {};
            case DT_FLAGS:
                if (entry->d_un.d_val & DF_TEXTREL) return {};
                break;
            case DT_SYMTAB:
            case DT_HASH:
            case DT_GNU_HASH:
            case DT_VERSYM:
            case DT_VERDEF:
            case DT_VERNEED: table(value, 0); break;
            case DT_STRTAB: stringTable = value; break;
            case DT_STRSZ: strings = entry->d_un.d_val; break;
            case DT_RELA: relocationTable = value; break;
            case DT_RELASZ: relocations = entry->d_un.d_val; break;
            case DT_REL: plainRelocationTable = value; break;
            case DT_RELSZ: plainRelocations = entry->d_un.d_val; break;
            case DT_RELR: compactRelocationTable = value; break;
            case DT_RELRSZ: compactRelocations = entry->d_un.d_val; break;
            case DT_JMPREL: callRelocationTable = value; break;
            case DT_PLTRELSZ: callRelocations = entry->d_un.d_val; break;
            default: break;
        }
    }
    if (stringTable) table(stringTable, strings);
    if (relocationTable) table(relocationTable, relocations);
    if (plainRelocationTable) table(plainRelocationTable, plainRelocations);
    if (compactRelocationTable) table(compactRelocationTable, compactRelocations);
    if (callRelocationTable) table(callRelocationTable, callRelocations);
    if (high <= low) return {};

    // All of them in one segment that is never written, and none of it the part that is made read-only once
    // relocated: only then are its pages the file's own.
    const ElfW(Phdr)* segment = SegmentOf(object, low);
    if (!segment || segment != SegmentOf(object, high - 1) || (segment->p_flags & PF_W)) return {};
    for (const ElfW(Phdr) & each : Segments(object)) {
        const uintptr_t start = object.dlpi_addr + each.p_vaddr;
        if (each.p_type == PT_GNU_RELRO && low < start + each.p_memsz && start < high) return {};
    }
    // Whole pages only: the rest of a page at either end may be something else.
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const Tables tables{(low + page - 1) / page * page, high / page * page};
    return tables.to > tables.from ? tables : Tables{};
}

struct Progress {
    /// Where the objects already done are loaded.
    std::set<uintptr_t>& done;
    size_t released = 0;
};

}  // namespace

size_t Release() {
    static std::mutex mutex;
    static std::set<uintptr_t> done;
    static unsigned long long loadsSeen = 0;
    const std::scoped_lock lock(mutex);
    // Most calls find no library loaded since the last, which the count of loads tells without a look at each.
    unsigned long long loads = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* object, size_t, void* data) {
            *static_cast<unsigned long long*>(data) = object->dlpi_adds;
            return 1;
        },
        &loads);
    if (std::exchange(loadsSeen, loads) == loads) return 0;
    Progress progress{done};
    dl_iterate_phdr(
        [](dl_phdr_info* object, size_t, void* data) {
            auto& release = *static_cast<Progress*>(data);
            // The kernel's own object lies in no file.
            if (std::string_view(object->dlpi_name).starts_with("linux-vdso") ||
                !release.done.insert(object->dlpi_addr).second)
                return 0;
            const Tables tables = Find(*object);
            if (tables.to > tables.from &&
                madvise(reinterpret_cast<void*>(tables.from), tables.to - tables.from, MADV_DONTNEED) == 0) {
                release.released += tables.to - tables.from;
            }
            return 0;
        },
        &progress);
    return progress.released;
}

}  // namespace Praxim::LoaderTables
