#pragma once
// Requests allowed per client address: a bucket of `burst` tokens refilled at `rate`
// a second. A rate of 0 allows everything.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace rwserver {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;
    RateLimiter(double rate, double burst);

    bool Allow(const std::string& address, Clock::time_point now);

private:
    struct Bucket {
        double tokens;
        Clock::time_point at;
    };
    double rate_;
    double burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    // The table's size that starts the next sweep: twice what a sweep kept, so
    // many active addresses cost one sweep per doubling, not one per request.
    std::size_t nextSweep_;
};

}  // namespace rwserver
