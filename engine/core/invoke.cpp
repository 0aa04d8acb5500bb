#include "engine/core/invoke.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/component.h"
#include "engine/core/time.h"

namespace rw {

void InvokeScheduler::Add(Component& target, std::string_view method, double due, double rate) {
    // A spent entry is taken again: its name keeps its storage, so a steady
    // game schedules without making heap blocks.
    const auto spare = std::find_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.cancelled; });
    Entry& e = spare != entries_.end() ? *spare : entries_.emplace_back();
    // Room for any method's name: an entry taken again by a longer one does not grow.
    e.method.reserve(kNameRoom);
    running_.reserve(kNameRoom);
    e.target = HandleBase(&target);
    e.method.assign(method);
    e.due = due;
    e.rate = rate;
    e.order = nextOrder_++;
    e.cancelled = false;
    ++live_;
    nextDue_ = std::min(nextDue_, due);
}

void InvokeScheduler::Cancel(const Component& target) {
    const HandleBase h(&target);
    for (auto& e : entries_)
        if (e.target == h) Drop(e);
}

void InvokeScheduler::Cancel(const Component& target, std::string_view method) {
    const HandleBase h(&target);
    for (auto& e : entries_)
        if (e.target == h && e.method == method) Drop(e);
}

bool InvokeScheduler::IsPending(const Component& target, const std::string_view* method) const {
    const HandleBase h(&target);
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.cancelled && e.target == h && (!method || e.method == *method);
    });
}

void InvokeScheduler::RunDue(double now) {
    if (!dropped_ && nextDue_ > now + kTimeSlack) return;
    // Invocations added while running wait for the next frame, even with no
    // delay, and a repeating one gets a new place in the order when it runs:
    // so what runs now is what was due when the run began, earliest first
    // (ties in the order they were scheduled), less what a call cancels.
    const uint64_t horizon = nextOrder_;
    const auto runnable = [&](const Entry& e) {
        return !e.cancelled && e.order < horizon && e.due <= now + kTimeSlack;
    };
    due_.clear();
    for (size_t i = 0; i < entries_.size(); ++i)
        if (runnable(entries_[i])) due_.push_back({entries_[i].due, entries_[i].order, i});
    std::sort(due_.begin(), due_.end(), [](const DueEntry& a, const DueEntry& b) {
        return a.due < b.due || (a.due == b.due && a.order < b.order);
    });
    for (const DueEntry& d : due_) {
        // A call may have cancelled an entry (and taken it again), or cleared them all.
        if (d.index >= entries_.size()) break;
        Entry& next = entries_[d.index];
        if (!runnable(next)) continue;
        auto* target = static_cast<Component*>(next.target.object());
        running_.assign(next.method);  // the entry may be taken again by the call
        const std::string& method = running_;
        if (next.rate > 0 && target) {
            next.due += next.rate;
            next.order = nextOrder_++;
        } else {
            Drop(next);
        }
        if (target && !target->CallMethod(method))
            std::fprintf(stderr, "Invoke: %s has no method %s\n", target->TypeName(), method.c_str());
    }
    if (dropped_)
        for (Entry& e : entries_)
            if (!e.cancelled && !e.target) Drop(e);
    dropped_ = false;
    nextDue_ = std::numeric_limits<double>::infinity();
    for (const Entry& e : entries_)
        if (!e.cancelled) nextDue_ = std::min(nextDue_, e.due);
}

void InvokeScheduler::Drop(Entry& e) {
    if (!e.cancelled) --live_;
    e.cancelled = true;
    dropped_ = true;
}

}  // namespace rw
