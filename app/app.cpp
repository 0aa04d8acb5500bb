#include "app/app.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "app/demo_components.h"
#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/state_dump.h"
#include "engine/physics/physics_components.h"
#include "engine/platform/input.h"
#include "engine/platform/input_script.h"
#include "engine/platform/screen.h"

namespace rw {

namespace {
std::atomic<bool> g_stop{false};
extern "C" void OnSignal(int) { g_stop = true; }

// Headless runs without a stop condition run this long.
constexpr double kDefaultHeadlessSeconds = 10.0;

// Presses the interface object at each clicked path.
void DeliverClicks(Engine& engine) {
    for (const std::string& path : Input::TakeClicks()) {
        GameObject* go = engine.Find(path);
        if (!go) std::fprintf(stderr, "click: no object at %s\n", path.c_str());
        else if (!go->SendMessage("OnPointerClick"))
            std::fprintf(stderr, "click: %s has nothing to press\n", path.c_str());
    }
}

void AddDumpSections() {
    StateDump::AddSection("objects", [] {
        nlohmann::json objs = nlohmann::json::array();
        for (GameObject* r : Engine::Current().roots()) objs.push_back(StateDump::Tree(*r));
        return objs;
    });
}
}  // namespace

int RunApp(const Options& options) {
    std::vector<InputEvent> script;
    if (!options.inputFile.empty()) {
        try {
            script = LoadInputScript(options.inputFile);
        } catch (const InputScriptError& e) {
            std::fprintf(stderr, "railwind-rush: %s\n", e.what());
            return 2;
        }
    }

    Engine engine;
    RegisterPhysicsComponents();
    RegisterDemoComponents();
    Random::InitState(options.seed);
    Input::Reset(options.width, options.height);
    Input::Load(std::move(script));
    AddDumpSections();

    SceneManager::RegisterFile("Demo", "scenes/demo.json");
    SceneManager::LoadScene("Demo");

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (!options.headless)
        std::fprintf(stderr,
                     "railwind-rush: no window in this build yet; simulating in real time "
                     "(Ctrl+C stops)\n");

    const double dt = options.dt;
    std::optional<double> seconds = options.seconds;
    if (!seconds && !options.frames && options.headless) seconds = kDefaultHeadlessSeconds;
    double simTime = 0;
    int64_t frame = 0;
    auto wallNext = std::chrono::steady_clock::now();
    try {
        while (!g_stop) {
            if (options.frames && frame >= *options.frames) break;
            // Stop once the next frame would pass the limit (with rounding slack).
            if (seconds && simTime + dt > *seconds + 1e-9) break;
            simTime += dt;
            Input::BeginFrame(simTime);
            DeliverClicks(engine);
            engine.Tick(dt);
            ++frame;
            if (!options.headless) {
                wallNext += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(dt));
                std::this_thread::sleep_until(wallNext);
            }
        }
    } catch (const ContentError& e) {
        std::fprintf(stderr, "railwind-rush: %s\n", e.what());
        return 1;
    }

    if (!options.screenshotFile.empty())
        std::fprintf(stderr, "railwind-rush: no frame is drawn in this build; %s not written\n",
                     options.screenshotFile.c_str());
    if (!options.dumpStateFile.empty() && !StateDump::Write(options.dumpStateFile)) {
        std::fprintf(stderr, "railwind-rush: cannot write %s\n", options.dumpStateFile.c_str());
        return 1;
    }
    return 0;
}

}  // namespace rw
