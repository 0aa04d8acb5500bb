/*
 * Builds the conditions coroutines wait on and runs the coroutines themselves. A co_await reads
 * the engine's clock, stores a condition in the promise and suspends; Resume later tests that
 * condition and steps the task on. Start takes over the coroutine's frame and runs it to its first
 * wait at once. A task that ends or is stopped only loses its frame handle, and its entry stays in
 * the list until the end of a Resume pass.
 */
#include "engine/core/coroutine.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace rw {

WaitAwaitable NextFrameAwait() {
    WaitCondition c;
    c.kind = WaitCondition::Kind::NextFrame;
    // Ready asks for a greater frame number, so a wait begun in Update of frame 10 is not over in
    // that frame's own Resume but in frame 11.
    c.frame = Engine::Current().time().frameCount;
    return {std::move(c)};
}

WaitAwaitable WaitForSeconds::operator co_await() const {
    WaitCondition c;
    c.kind = WaitCondition::Kind::ScaledTime;
    // The due time is fixed once, at the await: 0.5 seconds begun at time 2.0 ends at 2.5.
    c.until = Engine::Current().time().time + SecondsFromFloat(seconds);
    return {std::move(c)};
}

WaitAwaitable WaitForSecondsRealtime::operator co_await() const {
    WaitCondition c;
    c.kind = WaitCondition::Kind::UnscaledTime;
    c.until = Engine::Current().time().unscaledTime + SecondsFromFloat(seconds);
    return {std::move(c)};
}

WaitAwaitable WaitUntil::operator co_await() const {
    WaitCondition c;
    c.kind = WaitCondition::Kind::Predicate;
    c.predicate = predicate;
    return {std::move(c)};
}

WaitAwaitable CoroutineId::operator co_await() const {
    WaitCondition c;
    c.kind = WaitCondition::Kind::Child;
    c.child = value;
    return {std::move(c)};
}

CoroutineRunner::~CoroutineRunner() {
    for (auto& t : tasks_)
        if (t->h) t->h.destroy();
}

uint64_t CoroutineRunner::Start(Object& owner, Coroutine co) {
    const uint64_t id = nextId_++;
    tasks_.push_back(std::make_unique<Task>(Task{id, HandleBase(&owner), co.Release()}));
    // This step may start further coroutines and grow tasks_. The reference stays good because
    // each Task is held by pointer.
    Step(*tasks_.back());
    return id;
}

void CoroutineRunner::Kill(Task& t) {
    if (t.running) {
        t.stopRequested = true;  // a frame cannot destroy itself while it runs
        return;
    }
    if (t.h) t.h.destroy();
    t.h = {};
}

void CoroutineRunner::Step(Task& t) {
    t.running = true;
    t.h.resume();
    t.running = false;
    // final_suspend always suspends, so a finished frame still exists: done() can be asked, and
    // the frame has to be destroyed here.
    if (t.stopRequested || t.h.done()) {
        t.h.destroy();
        t.h = {};
    }
}

void CoroutineRunner::Stop(uint64_t id) {
    for (auto& t : tasks_)
        if (t->id == id && t->h) Kill(*t);
}

void CoroutineRunner::StopAll(const Object& owner) {
    const HandleBase h(&owner);
    for (auto& t : tasks_)
        if (t->owner == h && t->h) Kill(*t);
}

// A task that stopped itself counts as ended even before its frame is gone. Ids start at 1, so a
// default CoroutineId of 0 is never running and awaiting it does not block.
bool CoroutineRunner::IsRunning(uint64_t id) const {
    return std::any_of(tasks_.begin(), tasks_.end(),
                       [&](const auto& t) { return t->id == id && t->h && !t->stopRequested; });
}

bool CoroutineRunner::Ready(const WaitCondition& w) const {
    const TimeState& ts = Engine::Current().time();
    switch (w.kind) {
        case WaitCondition::Kind::NextFrame: return ts.frameCount > w.frame;
        case WaitCondition::Kind::ScaledTime: return ts.time + kTimeSlack >= w.until;
        case WaitCondition::Kind::UnscaledTime: return ts.unscaledTime + kTimeSlack >= w.until;
        case WaitCondition::Kind::Predicate: return w.predicate();
        // A parent that starts and awaits a child sits before it in tasks_, so when the child ends
        // during a pass, the parent notices on the next one.
        case WaitCondition::Kind::Child: return !IsRunning(w.child);
    }
    return true;
}

void CoroutineRunner::Resume() {
    // Only tasks that existed when the pass began; ones started during it have
    // already run their first step.
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        Task& t = *tasks_[i];
        if (!t.h) continue;
        // Checked before Ready, so neither the predicate nor the body runs once the owner is gone.
        if (!t.owner) {
            Kill(t);
            continue;
        }
        if (Ready(t.h.promise().wait)) Step(t);
    }
    // Erasing waits until the loop is over, because it shifts the indexes the loop uses.
    std::erase_if(tasks_, [](const auto& t) { return !t->h; });
}

}  // namespace rw
