// Bullet's blocks come from free lists: a freed block is handed out again for
// the next block of its size, and every block keeps its alignment.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include <LinearMath/btAlignedAllocator.h>

#include "engine/physics/bullet_heap.h"

namespace {

class BulletHeap : public testing::TestWithParam<size_t> {};

TEST_P(BulletHeap, AFreedBlockComesBackForTheSameSize) {
    rw::bullet_heap::Install();
    const size_t size = GetParam();
    const long inUse = rw::bullet_heap::BlocksInUse();
    void* a = btAlignedAlloc(size, 16);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % 16, 0u);
    std::memset(a, 0xab, size);  // the whole block is usable
    EXPECT_EQ(rw::bullet_heap::BlocksInUse(), inUse + 1);
    btAlignedFree(a);
    EXPECT_EQ(rw::bullet_heap::BlocksInUse(), inUse);
    void* b = btAlignedAlloc(size, 16);
    if (size <= 60000) {
        EXPECT_EQ(b, a);  // small blocks are recycled
    }
    void* c = btAlignedAlloc(size, 16);
    EXPECT_NE(c, b);
    btAlignedFree(c);
    btAlignedFree(b);
    EXPECT_EQ(rw::bullet_heap::BlocksInUse(), inUse);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BulletHeap, testing::Values(1, 16, 17, 100, 4096, 60000, 200000));

}  // namespace
