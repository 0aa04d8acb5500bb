#include "app/heap_pages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace rw {

namespace {
constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
// Room the heap keeps beyond what it uses: the whole of a game load fits.
constexpr int kReserve = 64 << 20;
// Blocks above this still get pages of their own (the largest the
// allocator accepts; below it they come from the huge-page heap).
constexpr int kOwnPagesFrom = 32 << 20;
// Larger than what the heap holds free at start, so that it grows now.
constexpr size_t kFirstGrowth = 1 << 20;
}  // namespace

void BackHeapWithHugePages() {
#if !defined(__SANITIZE_ADDRESS__)
    if (mallopt(M_TOP_PAD, kReserve) == 0 || mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom) == 0) return;
    const auto start = reinterpret_cast<uintptr_t>(sbrk(0));
    // Kept in a volatile so that the compiler cannot drop the pair.
    void* volatile growth = std::malloc(kFirstGrowth);
    std::free(growth);
    const auto end = reinterpret_cast<uintptr_t>(sbrk(0));
    const uintptr_t from = (start + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t to = end & ~(kHugePage - 1);
    // Only a request: a system without huge pages keeps the small ones.
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#endif
}

}  // namespace rw
