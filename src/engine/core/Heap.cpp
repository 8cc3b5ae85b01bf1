#include "engine/core/Heap.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace lb {

void KeepLargeBlocksMapped() {
#if defined(__GLIBC__)
    // A fixed threshold also fixes the one above which the heap's top is trimmed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

void TrimHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace lb
