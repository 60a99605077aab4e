#include "engine/platform/native/LargePages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace dv {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool SANITIZED = true;
#elif defined(__has_feature)
constexpr bool SANITIZED =
    __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer);
#else
constexpr bool SANITIZED = false;
#endif

// The mode the system grants large pages in, as its settings file marks it: "always", "madvise",
// "never", or empty where the system has none.
std::string LargePageMode() {
    std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    std::getline(in, line);
    const auto open = line.find('['), close = line.find(']');
    return open == std::string::npos || close == std::string::npos ? std::string()
                                                                   : line.substr(open + 1, close - open - 1);
}

// The flags the system keeps for the mapping that holds an address, from /proc/self/smaps.
std::string FlagsOfMappingHolding(const void* inAddress) {
    const auto address = reinterpret_cast<std::uintptr_t>(inAddress);
    std::ifstream in("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-' && line.find(' ') != std::string::npos &&
            line.find(':') > line.find(' ')) {
            inside = from <= address && address < to;
            continue;
        }
        if (inside && line.rfind("VmFlags:", 0) == 0) return line.substr(8) + " ";
    }
    return {};
}

TEST(LargePagesTest, APictureSizedBlockLiesInTheHeapThatAsksForLargePages) {
#if !defined(__linux__) || !defined(__GLIBC__)
    GTEST_SKIP() << "the heap is the C library's own elsewhere";
#else
    const bool asked = UseLargeHeapPages();
    if (!asked) {
        const std::string mode = LargePageMode();
        if (mode.empty() || mode == "never") GTEST_SKIP() << "this system grants no large pages";
        if (SANITIZED) GTEST_SKIP() << "a sanitizer's allocator keeps no heap of the C library's";
        FAIL() << "large pages are granted in mode " << mode << " but the heap did not ask";
    }
    // Larger than the C library's usual 128 KB limit for heap blocks, as most pictures are. The
    // advice starts at the first whole large page of the reserve, up to 2 MB past its start, so
    // the block's last page is what must lie in it wherever the heap's top happened to be.
    constexpr std::size_t SIZE = std::size_t{6} << 20;
    void* block = std::malloc(SIZE);
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, SIZE);
    const std::string flags = FlagsOfMappingHolding(static_cast<char*>(block) + SIZE - 4096);
    std::free(block);
    ASSERT_FALSE(flags.empty()) << "no mapping holds the block";
    EXPECT_NE(flags.find(" hg "), std::string::npos) << "flags:" << flags;
#endif
}

}  // namespace
}  // namespace dv
