#pragma once
// Heap blocks made by the whole bench program, C++ and C alike (the physics
// library allocates with malloc): one hook, read by every benchmark.
namespace rw::bench {

long AllocationCount();

}  // namespace rw::bench
