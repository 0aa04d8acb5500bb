#include "bench/alloc_count.h"

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

namespace {
std::atomic<long> g_allocations{0};
std::atomic<bool> g_tracing{false};
thread_local bool t_inTrace = false;

// Written with snprintf into a stack buffer and write(2): nothing here allocates.
void PrintStack() {
    if (t_inTrace) return;
    t_inTrace = true;
    void* frames[24];
    const int n = backtrace(frames, 24);
    char line[512];
    write(STDERR_FILENO, "alloc\n", 6);
    for (int i = 2; i < n; ++i) {
        Dl_info info{};
        int len = 0;
        if (dladdr(frames[i], &info) && info.dli_fname)
            len = std::snprintf(line, sizeof line, "  %s+0x%lx\n", info.dli_fname,
                                static_cast<unsigned long>(static_cast<char*>(frames[i]) -
                                                           static_cast<char*>(info.dli_fbase)) - 1);
        else
            len = std::snprintf(line, sizeof line, "  ?%p\n", frames[i]);
        if (len > 0) write(STDERR_FILENO, line, static_cast<size_t>(len));
    }
    t_inTrace = false;
}

void Count() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_tracing.load(std::memory_order_relaxed)) PrintStack();
}
}  // namespace

// operator new reaches the C library through malloc, so these see every block
// on its way to the C library's allocator.
extern "C" void* __libc_malloc(std::size_t n);
extern "C" void* __libc_calloc(std::size_t count, std::size_t n);
extern "C" void* __libc_realloc(void* p, std::size_t n);

extern "C" void* malloc(std::size_t n) {
    Count();
    return __libc_malloc(n);
}

extern "C" void* calloc(std::size_t count, std::size_t n) {
    Count();
    return __libc_calloc(count, n);
}

extern "C" void* realloc(void* p, std::size_t n) {
    Count();
    return __libc_realloc(p, n);
}

namespace rw::bench {

long AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

void TraceAllocations(bool on) {
    static const bool wanted = std::getenv("RW_ALLOC_BACKTRACE") != nullptr;
    if (on && wanted) {
        // The first backtrace loads the unwinder, which allocates: do it before tracing.
        void* warm[1];
        backtrace(warm, 1);
    }
    g_tracing.store(on && wanted, std::memory_order_relaxed);
}

}  // namespace rw::bench
