#pragma once
// Timed invocations of a component's methods by name, on scaled time.
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"

namespace rw {

class Component;

class InvokeScheduler {
public:
    InvokeScheduler() { running_.reserve(kNameRoom); }
    // Names are views: a call with a literal makes no string.
    void Add(Component& target, std::string_view method, double due, double rate);
    void Cancel(const Component& target);
    void Cancel(const Component& target, std::string_view method);
    bool IsPending(const Component& target, const std::string_view* method) const;
    // Calls every invocation due at `now`, earliest first (ties in the order
    // they were scheduled); repeating ones are rescheduled.
    void RunDue(double now);
    // Invocations waiting (a cancelled one is gone at once).
    size_t size() const { return live_; }
    // Forgets every invocation (the engine is closing: none will run).
    void Clear() {
        entries_.clear();
        slots_.clear();
        live_ = 0;
    }

private:
    struct Entry {
        HandleBase target;
        std::string method;
        double rate;  // <= 0: once
        uint64_t order;
    };
    static constexpr size_t kNameRoom = 64;
    // When each entry is due and whether it still waits, beside the entries:
    // a frame's look for what is due reads this short array, not the entries.
    struct Slot {
        double due;
        bool live = false;  // false: spent, free for the next Add
    };
    // Marks entry `i` spent; entries whose component has gone are marked after a run.
    void Drop(size_t i);
    std::vector<Entry> entries_;
    std::vector<Slot> slots_;  // one per entry, same index
    // The entries a run calls, in calling order (kept for its room).
    struct DueEntry {
        double due;
        uint64_t order;
        size_t index;
    };
    std::vector<DueEntry> due_;
    size_t live_ = 0;
    std::string running_;  // the method being called
    uint64_t nextOrder_ = 0;
    bool dropped_ = false;
    // No entry is due before this: a frame before it has nothing to run.
    double nextDue_ = std::numeric_limits<double>::infinity();
};

}  // namespace rw
