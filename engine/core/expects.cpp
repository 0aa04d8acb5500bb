/*
 * Prints the failed condition and its place to stderr, flushing before abort ends the process.
 */
#include "engine/core/expects.h"

#include <cstdio>
#include <cstdlib>

namespace rw::detail {

void BrokenInvariant(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: broken invariant: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace rw::detail
