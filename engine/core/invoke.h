#pragma once
// Timed invocations of a component's methods by name, on scaled time.
#include <limits>
#include <string>
#include <vector>

#include "engine/core/handle.h"

namespace rw {

class Component;

class InvokeScheduler {
public:
    void Add(Component& target, const std::string& method, double due, double rate);
    void Cancel(const Component& target);
    void Cancel(const Component& target, const std::string& method);
    bool IsPending(const Component& target, const std::string* method) const;
    // Calls every invocation due at `now`, earliest first (ties in the order
    // they were scheduled); repeating ones are rescheduled.
    void RunDue(double now);
    size_t size() const { return entries_.size(); }
    // Forgets every invocation (the engine is closing: none will run).
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        HandleBase target;
        std::string method;
        double due;
        double rate;  // <= 0: once
        uint64_t order;
        bool cancelled = false;
    };
    // Marks an entry cancelled; the list is swept of them after the next run.
    void Drop(Entry& e);
    std::vector<Entry> entries_;
    uint64_t nextOrder_ = 0;
    bool dropped_ = false;
    // No entry is due before this: a frame before it has nothing to run.
    double nextDue_ = std::numeric_limits<double>::infinity();
};

}  // namespace rw
