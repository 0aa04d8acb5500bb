#pragma once
// A bucket of `burst` tokens refilled at `rate` a second: what one client may send.
#include <algorithm>
#include <chrono>

namespace rwserver {

class TokenBucket {
public:
    using Clock = std::chrono::steady_clock;
    TokenBucket() = default;
    TokenBucket(double rate, double burst, Clock::time_point now) : rate_(rate), burst_(burst), tokens_(burst), at_(now) {}

    // Takes `n` tokens if there are that many.
    bool Take(double n, Clock::time_point now) {
        const double seconds = std::chrono::duration<double>(now - at_).count();
        tokens_ = std::min(burst_, tokens_ + seconds * rate_);
        at_ = now;
        if (tokens_ < n) return false;
        tokens_ -= n;
        return true;
    }

private:
    double rate_ = 0;
    double burst_ = 0;
    double tokens_ = 0;
    Clock::time_point at_;
};

}  // namespace rwserver
