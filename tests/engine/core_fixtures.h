#pragma once
// Small components and helpers shared by the engine core tests.
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace rwtest {

// Writes every callback it receives, as "<object>.<callback>", into a log.
class Recorder final : public rw::Component {
    RW_COMPONENT(Recorder)

public:
    static std::vector<std::string>* log;
    int counter = 0;
    std::string lastText;
    rw::Handle<rw::GameObject> buddy;
    rw::Handle<Recorder> peer;
    std::vector<rw::Handle<rw::GameObject>> friends;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Tick() {
        ++counter;
        Note("Tick");
    }
    void Add(int n) { counter += n; }
    void SetText(const std::string& t) { lastText = t; }

    void Reflect(rw::Reflector& r) override {
        r.Field("counter", counter);
        r.Field("lastText", lastText);
        r.Field("buddy", buddy);
        r.Field("peer", peer);
        r.Field("friends", friends);
        r.Method("Tick", &Recorder::Tick);
        r.Method("Add", &Recorder::Add);
        r.Method("SetText", &Recorder::SetText);
    }

private:
    void Note(const char* what) {
        if (log) log->push_back(name() + "." + what);
    }
};

// Holds the log for the duration of a test.
struct LogScope {
    std::vector<std::string> entries;
    LogScope() { Recorder::log = &entries; }
    ~LogScope() { Recorder::log = nullptr; }
    void clear() { entries.clear(); }
};

// Runs whole frames of `dt` seconds.
inline void RunFrames(rw::Engine& e, int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) e.Tick(dt);
}

}  // namespace rwtest
