#pragma once
// Checks of the engine's own invariants (handle slots, per-phase lists,
// ownership). A broken one means the engine's bookkeeping is already wrong;
// going on would corrupt state quietly, so it reports where and what on
// stderr and aborts, in every build type.

namespace rw::detail {
[[noreturn]] void BrokenInvariant(const char* condition, const char* file, int line);
}  // namespace rw::detail

#define RW_EXPECTS(condition) \
    ((condition) ? static_cast<void>(0) : ::rw::detail::BrokenInvariant(#condition, __FILE__, __LINE__))
