#pragma once
// Where the goal scripts read the time: the system clock in the server, a clock
// set by hand in tests. Days are counted in UTC.
#include <chrono>

namespace rwserver {

class DayClock {
public:
    virtual ~DayClock() = default;
    virtual std::chrono::system_clock::time_point Now() const = 0;
    // Whole UTC days since 1970-01-01.
    long long Day() const {
        return std::chrono::floor<std::chrono::days>(Now()).time_since_epoch().count();
    }
};

class SystemDayClock final : public DayClock {
public:
    std::chrono::system_clock::time_point Now() const override { return std::chrono::system_clock::now(); }
};

}  // namespace rwserver
