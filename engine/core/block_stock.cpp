/*
 * Keeps free blocks in a list linked through their own memory, last given first taken.
 */
#include "engine/core/block_stock.h"

#include <algorithm>
#include <new>

namespace rw {

// A free block must have room for the link.
BlockStock::BlockStock(std::size_t size) : size_(std::max(size, sizeof(FreeBlock))) {}

BlockStock::~BlockStock() {
    while (free_) {
        FreeBlock* next = free_->next;
        ::operator delete(free_);
        free_ = next;
    }
}

void* BlockStock::Take(std::size_t size) {
    // Small requests still get size_ bytes, because Give will keep the block for any later Take up
    // to that size.
    if (size > size_ || !free_) return ::operator new(std::max(size, size_));
    FreeBlock* b = free_;
    free_ = b->next;
    --freeCount_;
    return b;
}

void BlockStock::Give(void* p, std::size_t size) {
    if (!p) return;
    if (size > size_) {
        ::operator delete(p);
        return;
    }
    auto* b = static_cast<FreeBlock*>(p);
    b->next = free_;
    free_ = b;
    ++freeCount_;
}

void BlockStock::Keep(std::size_t count) {
    while (freeCount_ < count) Give(::operator new(size_), size_);
}

}  // namespace rw
