#pragma once
// The heap on large pages. A grown mine holds tens of megabytes of pictures; in 4 KB pages the
// system faults them in one by one at start and takes them back one by one at exit, which was most
// of a window's shutdown. In 2 MB pages both are a few dozen steps.

namespace dv {

/// Puts the heap the process grows from here on onto 2 MB pages, where the system grants them on
/// request (Linux's transparent huge pages in "madvise" or "always" mode), and lets large blocks
/// come from that heap rather than from mappings of their own. Call it first in main. True when
/// the request was made; false where the C library or the build (a sanitizer's allocator) has no
/// such heap, which then stays as it was, or where the heap could not grow.
bool UseLargeHeapPages();

}  // namespace dv
