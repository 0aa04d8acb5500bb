#pragma once
// Heap blocks made by the whole bench program, C++ and C alike (the physics
// library allocates with malloc): one hook, read by every benchmark.
namespace rw::bench {

long AllocationCount();

// While on, and when RW_ALLOC_BACKTRACE is set in the environment, every block
// made prints its call stack to stderr as "module+offset" lines (turn them into
// names with addr2line -f -C -e MODULE OFFSET), between "alloc" lines.
void TraceAllocations(bool on);

}  // namespace rw::bench
