// A stock of blocks of one size: kept blocks are handed out before any heap
// block, given-back blocks are kept for the next taker, and blocks of another
// size pass through to the heap without entering the stock.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "engine/core/block_stock.h"

namespace {

constexpr std::size_t kSize = 48;

TEST(BlockStock, KeptBlocksAreHandedOutAndComeBack) {
    rw::BlockStock stock(kSize);
    stock.Keep(3);
    EXPECT_EQ(stock.freeCount(), 3u);
    std::set<void*> taken;
    for (int i = 0; i < 3; ++i) {
        void* p = stock.Take(kSize);
        std::memset(p, 0xab, kSize);  // the whole block is usable
        taken.insert(p);
    }
    EXPECT_EQ(taken.size(), 3u);  // distinct blocks
    EXPECT_EQ(stock.freeCount(), 0u);
    for (void* p : taken) stock.Give(p, kSize);
    EXPECT_EQ(stock.freeCount(), 3u);
    void* again = stock.Take(kSize);
    EXPECT_EQ(taken.count(again), 1u);  // a kept block, not a new one
    stock.Give(again, kSize);
    stock.Keep(2);  // already stocked: nothing more is made
    EXPECT_EQ(stock.freeCount(), 3u);
}

TEST(BlockStock, AnEmptyStockMakesBlocksItCanKeep) {
    rw::BlockStock stock(kSize);
    void* p = stock.Take(kSize);
    ASSERT_NE(p, nullptr);
    stock.Give(p, kSize);
    EXPECT_EQ(stock.freeCount(), 1u);
    EXPECT_EQ(stock.Take(kSize), p);
    stock.Give(p, kSize);
}

TEST(BlockStock, SmallerBlocksUseTheStockLargerOnesTheHeap) {
    struct Case {
        std::size_t size;
        bool kept;
    };
    for (const Case c : {Case{1, true}, Case{kSize, true}, Case{kSize + 1, false}, Case{4 * kSize, false}}) {
        SCOPED_TRACE(c.size);
        rw::BlockStock stock(kSize);
        stock.Keep(1);
        void* p = stock.Take(c.size);
        std::memset(p, 0xcd, c.size);
        EXPECT_EQ(stock.freeCount(), c.kept ? 0u : 1u);
        stock.Give(p, c.size);
        EXPECT_EQ(stock.freeCount(), 1u);
    }
}

}  // namespace
