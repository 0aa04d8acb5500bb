#include "engine/core/invoke.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/component.h"
#include "engine/core/time.h"

namespace rw {

void InvokeScheduler::Add(Component& target, std::string_view method, double due, double rate) {
    // A spent entry is taken again: its name keeps its storage, so a steady
    // game schedules without making heap blocks.
    const auto spare = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.live; });
    const auto i = static_cast<size_t>(spare - slots_.begin());
    if (spare == slots_.end()) {
        entries_.emplace_back();
        slots_.emplace_back();
    }
    Entry& e = entries_[i];
    // Room for any method's name: an entry taken again by a longer one does not grow.
    e.method.reserve(kNameRoom);
    e.target = HandleBase(&target);
    e.method.assign(method);
    e.rate = rate;
    e.order = nextOrder_++;
    slots_[i] = {due, true};
    ++live_;
    nextDue_ = std::min(nextDue_, due);
}

void InvokeScheduler::Cancel(const Component& target) {
    const HandleBase h(&target);
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].target == h) Drop(i);
}

void InvokeScheduler::Cancel(const Component& target, std::string_view method) {
    const HandleBase h(&target);
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].target == h && entries_[i].method == method) Drop(i);
}

bool InvokeScheduler::IsPending(const Component& target, const std::string_view* method) const {
    const HandleBase h(&target);
    for (size_t i = 0; i < entries_.size(); ++i)
        if (slots_[i].live && entries_[i].target == h && (!method || entries_[i].method == *method)) return true;
    return false;
}

void InvokeScheduler::RunDue(double now) {
    if (!dropped_ && nextDue_ > now + kTimeSlack) return;
    // Invocations added while running wait for the next frame, even with no
    // delay, and a repeating one gets a new place in the order when it runs:
    // so what runs now is what was due when the run began, earliest first
    // (ties in the order they were scheduled), less what a call cancels.
    const uint64_t horizon = nextOrder_;
    const double until = now + kTimeSlack;
    const auto runnable = [&](size_t i) {
        return slots_[i].live && entries_[i].order < horizon && slots_[i].due <= until;
    };
    due_.clear();
    // Every entry there is now was scheduled before the run began.
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].live && slots_[i].due <= until) due_.push_back({slots_[i].due, entries_[i].order, i});
    std::sort(due_.begin(), due_.end(), [](const DueEntry& a, const DueEntry& b) {
        return a.due < b.due || (a.due == b.due && a.order < b.order);
    });
    for (const DueEntry& d : due_) {
        // A call may have cancelled an entry (and taken it again), or cleared them all.
        if (d.index >= entries_.size()) break;
        if (!runnable(d.index)) continue;
        Entry& next = entries_[d.index];
        auto* target = static_cast<Component*>(next.target.object());
        running_.assign(next.method);  // the entry may be taken again by the call
        const std::string& method = running_;
        if (next.rate > 0 && target) {
            slots_[d.index].due += next.rate;
            next.order = nextOrder_++;
        } else {
            Drop(d.index);
        }
        if (target && !target->CallMethod(method))
            std::fprintf(stderr, "Invoke: %s has no method %s\n", target->TypeName(), method.c_str());
    }
    if (dropped_)
        for (size_t i = 0; i < entries_.size(); ++i)
            if (slots_[i].live && !entries_[i].target) Drop(i);
    dropped_ = false;
    // The minimum grows in a local: a member could alias the slots' times,
    // so each step would store it and load it back.
    double next = std::numeric_limits<double>::infinity();
    for (const Slot& s : slots_)
        if (s.live) next = std::min(next, s.due);
    nextDue_ = next;
}

void InvokeScheduler::Drop(size_t i) {
    if (slots_[i].live) --live_;
    slots_[i].live = false;
    dropped_ = true;
}

}  // namespace rw
