#pragma once
// Blocks of one size kept for reuse. A class whose objects come and go during
// play gives its operator new and delete to a stock filled at loading: making
// one then takes a kept block instead of a heap block, and the object is still
// made (and numbered) when the game asks for it. Main thread only.
#include <cstddef>

namespace rw {

class BlockStock {
public:
    explicit BlockStock(std::size_t size);
    BlockStock(const BlockStock&) = delete;
    BlockStock& operator=(const BlockStock&) = delete;
    ~BlockStock();

    // A kept block when `size` is the stock's and one is free; else a heap block.
    void* Take(std::size_t size);
    // Keeps a block of the stock's size for the next Take; frees any other.
    void Give(void* p, std::size_t size);
    // Makes free blocks until at least `count` are kept.
    void Keep(std::size_t count);
    std::size_t freeCount() const { return freeCount_; }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    std::size_t size_;
    FreeBlock* free_ = nullptr;
    std::size_t freeCount_ = 0;
};

// A base that gives class T an operator new and delete from a stock of T's
// size; KeepRoom(n) stocks room for n objects (at loading).
template <class T>
class StockedAllocation {
public:
    static void* operator new(std::size_t size) { return Stock().Take(size); }
    static void operator delete(void* p, std::size_t size) { Stock().Give(p, size); }
    static void KeepRoom(std::size_t count) { Stock().Keep(count); }
    static std::size_t keptRoom() { return Stock().freeCount(); }

private:
    static BlockStock& Stock() {
        static BlockStock stock(sizeof(T));
        return stock;
    }
};

}  // namespace rw
