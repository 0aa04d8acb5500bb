/*
 * Serves Bullet's allocations from one free list per power-of-two block size. Allocate pops a
 * block or falls back to malloc, and Free reads the class from the block's header to push it back
 * on the same list. Listed blocks stay there for reuse, and nothing locks the lists or counters.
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
constexpr int kKeptClasses = 8;  // KeepFree stocks the classes up to 4 KiB

struct FreeBlock {
    FreeBlock* next;
};

FreeBlock* g_free[kClasses] = {};
int g_freeCount[kClasses] = {};
long g_inUse = 0;

// Doubles from 32 until the total fits: 100 bytes give class 2 (128). Past 65536 the loop ends at
// kClasses, which has no list.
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
        --g_freeCount[k];
    } else {
        block = std::malloc(kSmallest << k);
    }
    if (!block) return nullptr;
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
    // The link overwrites the header's class, so k is read first; Allocate writes it again on
    // reuse.
    auto* f = static_cast<FreeBlock*>(block);
    f->next = g_free[k];
    g_free[k] = f;
    ++g_freeCount[k];
}

}  // namespace

void Install() {
    static const bool installed = [] {
        btAlignedAllocSetCustom(Allocate, Free);
        return true;
    }();
    (void)installed;
}

void KeepFree(int count) {
    for (int k = 0; k < kKeptClasses; ++k)
        while (g_freeCount[k] < count) {
            auto* f = static_cast<FreeBlock*>(std::malloc(kSmallest << k));
            // Out of memory ends the stocking early, and blocks already added stay listed.
            if (!f) return;
            f->next = g_free[k];
            g_free[k] = f;
            ++g_freeCount[k];
        }
}

long BlocksInUse() { return g_inUse; }

}  // namespace rw::bullet_heap
