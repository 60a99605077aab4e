#pragma once
// Counts heap allocations of a benchmark program: include it in exactly one source
// of the program (each benchmark file is its own program), read gAllocations.
#include <atomic>
#include <cstdlib>
#include <new>

/// Every operator new of the program so far.
inline std::atomic<long> gAllocations{0};

// The counting operator new hands out malloc memory, so delete frees it; g++ cannot
// see that the pair is replaced together and would call it a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t inSize) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(inSize == 0 ? 1 : inSize)) return p;
    throw std::bad_alloc();
}
void operator delete(void* inPtr) noexcept {
    std::free(inPtr);
}
void operator delete(void* inPtr, std::size_t) noexcept {
    std::free(inPtr);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
