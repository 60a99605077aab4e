#include "engine/platform/native/LargePages.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define DEEPVEIN_GLIBC_HEAP 1
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#undef DEEPVEIN_GLIBC_HEAP
#endif
#endif

namespace dv {

bool UseLargeHeapPages() {
#if defined(DEEPVEIN_GLIBC_HEAP)
    constexpr std::size_t LARGE_PAGE = std::size_t{2} << 20;
    // Reserved address space, not memory: only what is touched becomes resident.
    constexpr std::size_t RESERVE = std::size_t{128} << 20;
    // Pictures of up to 32 MB come from the heap instead of a mapping each, and the heap is not
    // trimmed back in small steps, which would split it into pieces of small pages again.
    if (mallopt(M_MMAP_THRESHOLD, 32 << 20) != 1 || mallopt(M_TRIM_THRESHOLD, 512 << 20) != 1 ||
        mallopt(M_TOP_PAD, static_cast<int>(RESERVE)) != 1)
        return false;
    // One growth past the reserve, kept as the heap's free top, so the advice covers one range.
    void* grown = std::malloc(std::size_t{16} << 20);
    const auto first = reinterpret_cast<std::uintptr_t>(grown);
    std::free(grown);
    mallopt(M_TOP_PAD, 0);
    const auto top = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t begin = (first + LARGE_PAGE - 1) & ~(LARGE_PAGE - 1), end = top & ~(LARGE_PAGE - 1);
    // A block that did not come from the heap lies outside it: nothing to advise.
    if (first == 0 || first >= top || end <= begin) return false;
    return madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE) == 0;
#else
    return false;
#endif
}

}  // namespace dv
