#pragma once

#include <cstddef>

#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#endif
#include <malloc.h>

namespace Praxim {

/// The bytes that the program has allocated and not yet freed, as the allocator counts them: the sanitizer's own when
/// it runs under one. Unlike the process's resident size, it does not move with what the allocator keeps for later.
inline size_t AllocatedBytes() {
#if defined(__has_feature) && __has_feature(address_sanitizer)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

}  // namespace Praxim
