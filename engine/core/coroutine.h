#pragma once
// Cooperative tasks written as C++20 coroutines, resumed by the engine on the
// main thread after Update. A coroutine suspends with
//   co_await NextFrame{};                 // resume next frame
//   co_await WaitForSeconds{s};           // scaled time: stands still at time scale 0
//   co_await WaitForSecondsRealtime{s};   // unscaled time
//   co_await WaitUntil{[&] { return ...; }};
//   co_await StartCoroutine(Other());     // until the nested coroutine ends
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"

namespace rw {

// Names a started coroutine; awaiting it waits until that coroutine ends.
struct WaitAwaitable;
struct CoroutineId {
    uint64_t value = 0;
    WaitAwaitable operator co_await() const;
};

// What a suspended coroutine waits for.
struct WaitCondition {
    enum class Kind { NextFrame, ScaledTime, UnscaledTime, Predicate, Child } kind = Kind::NextFrame;
    double until = 0;
    int64_t frame = 0;
    std::function<bool()> predicate;
    uint64_t child = 0;
};

class Coroutine {
public:
    struct promise_type {
        WaitCondition wait;
        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using handle_type = std::coroutine_handle<promise_type>;

    Coroutine(Coroutine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Coroutine& operator=(Coroutine&&) = delete;
    Coroutine(const Coroutine&) = delete;
    ~Coroutine() {
        if (h_) h_.destroy();
    }
    handle_type Release() {
        handle_type h = h_;
        h_ = {};
        return h;
    }

private:
    explicit Coroutine(handle_type h) : h_(h) {}
    handle_type h_;
};

// Awaitables: each records its condition in the promise and suspends.
struct WaitAwaitable {
    WaitCondition cond;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::handle_type h) { h.promise().wait = std::move(cond); }
    void await_resume() const noexcept {}
};
WaitAwaitable NextFrameAwait();
struct NextFrame {
    WaitAwaitable operator co_await() const { return NextFrameAwait(); }
};
struct WaitForSeconds {
    float seconds;
    WaitAwaitable operator co_await() const;
};
struct WaitForSecondsRealtime {
    float seconds;
    WaitAwaitable operator co_await() const;
};
struct WaitUntil {
    std::function<bool()> predicate;
    WaitAwaitable operator co_await() const;
};

class CoroutineRunner {
public:
    ~CoroutineRunner();
    // Registers a coroutine owned by `owner` and runs it to its first wait.
    uint64_t Start(Object& owner, Coroutine co);
    void Stop(uint64_t id);
    void StopAll(const Object& owner);
    bool IsRunning(uint64_t id) const;
    // Resumes every coroutine whose wait is over (once each per frame).
    void Resume();
    size_t size() const { return tasks_.size(); }

private:
    struct Task {
        uint64_t id;
        HandleBase owner;
        Coroutine::handle_type h;
        bool running = false;        // inside its own step
        bool stopRequested = false;  // stopped from inside its own step
    };
    bool Ready(const WaitCondition& w) const;
    void Step(Task& t);
    void Kill(Task& t);
    std::vector<std::unique_ptr<Task>> tasks_;
    uint64_t nextId_ = 1;
};


}  // namespace rw
