/*
 * Serves Bullet's allocations from one free list per power-of-two block size. Allocate pops a
 * block or falls back to malloc, and Free pushes it back, so small blocks are reused and not
 * returned to the system. The lists and the counter are plain globals without locking.
 */
#include "engine/physics/bullet_heap.h"

#include <cstdlib>
#include <cstring>

#include <LinearMath/btAlignedAllocator.h>

namespace rw::bullet_heap {

namespace {

// Each block starts with its size class; the caller's memory follows,
// 16-byte aligned like malloc's.
constexpr std::size_t kHeader = 16;
constexpr std::size_t kSmallest = 32;
constexpr int kClasses = 12;  // up to 64 KiB; larger blocks go straight to malloc

struct FreeBlock {
    FreeBlock* next;
};

FreeBlock* g_free[kClasses] = {};
long g_inUse = 0;

// The total includes the header: a request for 100 bytes needs 116 and gets class 2, a block of
// 128.
int ClassOf(std::size_t total) {
    int k = 0;
    for (std::size_t size = kSmallest; size < total && k < kClasses; size <<= 1) ++k;
    return k;
}

void* Allocate(std::size_t n) {
    const std::size_t total = n + kHeader;
    const int k = ClassOf(total);
    void* block = nullptr;
    if (k == kClasses) {
        block = std::malloc(total);
    } else if (g_free[k]) {
        block = g_free[k];
        g_free[k] = g_free[k]->next;
    } else {
        block = std::malloc(kSmallest << k);
    }
    if (!block) return nullptr;
    // Free receives no size, so the block itself must carry its class.
    std::memcpy(block, &k, sizeof k);
    ++g_inUse;
    return static_cast<unsigned char*>(block) + kHeader;
}

void Free(void* p) {
    if (!p) return;
    void* block = static_cast<unsigned char*>(p) - kHeader;
    int k = 0;
    std::memcpy(&k, block, sizeof k);
    --g_inUse;
    if (k == kClasses) {
        std::free(block);
        return;
    }
    auto* f = static_cast<FreeBlock*>(block);
    // The link overwrites the header; Allocate writes the class again on reuse.
    f->next = g_free[k];
    g_free[k] = f;
}

}  // namespace

void Install() {
    static const bool installed = [] {
        btAlignedAllocSetCustom(Allocate, Free);
        return true;
    }();
    (void)installed;
}

long BlocksInUse() { return g_inUse; }

}  // namespace rw::bullet_heap
