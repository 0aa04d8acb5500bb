/*
 * Keeps a token bucket per address under one mutex and refills it from the time passed when that
 * address asks again, so no timer is needed.
 */
#include "server/http/rate_limiter.h"

#include <algorithm>

namespace rwserver {
namespace {
// Above this many addresses, buckets that have filled up again are forgotten.
constexpr std::size_t kMaxTracked = 100'000;
}  // namespace

RateLimiter::RateLimiter(double rate, double burst) : rate_(rate), burst_(burst), nextSweep_(kMaxTracked) {}

bool RateLimiter::Allow(const std::string& address, Clock::time_point now) {
    if (rate_ <= 0) return true;
    std::lock_guard lock(mutex_);
    if (buckets_.size() > nextSweep_) {
        // A bucket that is full again equals a new one, so dropping it changes no later answer.
        std::erase_if(buckets_, [&](const auto& entry) {
            const double seconds = std::chrono::duration<double>(now - entry.second.at).count();
            return entry.second.tokens + seconds * rate_ >= burst_;
        });
        nextSweep_ = std::max(kMaxTracked, 2 * buckets_.size());
    }
    auto [it, fresh] = buckets_.try_emplace(address, Bucket{burst_, now});
    Bucket& bucket = it->second;
    if (!fresh) {
        const double seconds = std::chrono::duration<double>(now - bucket.at).count();
        // At a rate of 20 a second, an empty bucket holds 2 tokens after 0.1 s.
        bucket.tokens = std::min(burst_, bucket.tokens + seconds * rate_);
        bucket.at = now;
    }
    if (bucket.tokens < 1) return false;
    bucket.tokens -= 1;
    return true;
}

}  // namespace rwserver
