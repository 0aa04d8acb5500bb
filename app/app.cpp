#include "app/app.h"

#include <atomic>
#include <csignal>
#include <cstdio>

#include "app/all_components.h"
#include "app/display.h"
#include "app/frame_pacer.h"
#include "app/reminder_delivery.h"
#include "app/trace_writer.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sound_library.h"
#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/printable.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/state_dump.h"
#include "engine/platform/input.h"
#include "engine/platform/frame_rate.h"
#include "engine/platform/input_script.h"
#include "engine/platform/prefs.h"
#include "engine/platform/screen.h"
#include "engine/render/frames_drawn.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "game/bot/bot_player.h"
#include "game/state/modules.h"
#include "game/text/text_page.h"
#include "game/screens/auto_play.h"

namespace rw {

namespace {
std::atomic<bool> g_stop{false};
extern "C" void OnSignal(int) { g_stop = true; }

// Headless runs without a stop condition run this long.
constexpr double kDefaultHeadlessSeconds = 10.0;
// The frame delta of runs that do not measure it.
constexpr double kDefaultDt = 1.0 / 60.0;

// Presses the interface object at each clicked path.
void DeliverClicks(Engine& engine) {
    for (const std::string& path : Input::TakeClicks()) {
        GameObject* go = engine.Find(path);
        if (!go) std::fprintf(stderr, "click: no object at %s\n", Printable(path).c_str());
        else if (!go->SendMessage("OnPointerClick"))
            std::fprintf(stderr, "click: %s has nothing to press\n", Printable(path).c_str());
    }
}

// The showcase of the renderer and the interface, shown when there is a window.
void LoadShowcase() {
    Content::LoadSceneObjects("scenes/showcase.json");
    Content::LoadSceneObjects("scenes/showcase_ui.json");
}

void AddObjectsDumpSection() {
    StateDump::AddSection("objects", [] {
        nlohmann::json objs = nlohmann::json::array();
        for (GameObject* r : Engine::Current().roots()) objs.push_back(StateDump::Tree(*r));
        return objs;
    });
}
// What the sound system played: every run has it, with or without a device.
void AddAudioDumpSection(const AudioSystem& audio) {
    StateDump::AddSection("audio", [&audio] {
        return nlohmann::json{{"device", audio.hasDevice()},
                              {"voicesStarted", audio.startedCount()},
                              {"activeVoices", audio.activeVoices()},
                              {"dropped", audio.droppedCount()},
                              {"stolen", audio.stolenCount()},
                              {"startsByClip", audio.startsByClip()}};
    });
}
}  // namespace

int RunApp(const Options& options) {
    // A mistyped --prefs would keep progress only in memory: refused, as is a
    // device identifier too short to key the check copies.
    if (const std::string problem = Prefs::ArgumentProblem(options.prefsDir); !problem.empty()) {
        std::fprintf(stderr, "railwind-rush: %s\n", problem.c_str());
        return 2;
    }
    std::vector<InputEvent> script;
    if (!options.inputFile.empty()) {
        try {
            script = LoadInputScript(options.inputFile);
        } catch (const InputScriptError& e) {
            std::fprintf(stderr, "railwind-rush: %s\n", e.what());
            return 2;
        }
    }

    // The trace file is created before the run, so a bad path costs nothing.
    TraceWriter trace;
    if (!options.traceFile.empty() && !trace.Open(options.traceFile, options.traceEvery)) {
        std::fprintf(stderr, "railwind-rush: cannot write trace file %s\n", Printable(options.traceFile).c_str());
        return 2;
    }

    Engine engine;
    RegisterAllComponents();
    AutoPlay::enabled = options.autoplay || options.bot;
    AutoPlay::race = options.autoplayRace;
    BotPlayer::enabled = options.bot;
    Random::InitState(options.seed);
    Input::Reset(options.width, options.height);
    Input::Load(std::move(script));

    std::unique_ptr<Display> display;
    FramesDrawn::Set(!options.headless);
    if (!options.headless) {
        std::string error;
        display = Display::Open(options.width, options.height, error);
        if (!display) {
            // Nothing has run and the store is untouched: a bad start, like a bad argument.
            std::fprintf(stderr, "railwind-rush: %s (use --headless, or run under xvfb-run)\n",
                         Printable(error, 200).c_str());
            return 2;
        }
    }
    // Headless runs have no sound device; the sounds' state runs all the same.
    if (!options.headless) engine.GetSystem<AudioSystem>().Open(AudioOutput::Default);
    SoundLibrary::SkipSamples(options.headless);
    AddAudioDumpSection(engine.GetSystem<AudioSystem>());

    // The game starts at the loading scene, which opens the main scene; the
    // physics demo and the showcase are reachable with --scene.
    RenderSettings::Reset();
    SceneManager::RegisterFile("Loading", "scenes/loading.json");
    SceneManager::RegisterFile("MainGame", "scenes/main_game.json");
    SceneManager::RegisterFile("Demo", "scenes/demo.json");
    SceneManager::Register("Showcase", LoadShowcase);
    // --lang: a page of one language's texts (loaded by main) instead.
    const int textPage = options.lookLanguage.empty() ? -1 : LanguageIndex(options.lookLanguage);
    if (textPage >= 0) SceneManager::Register("TextPage", [textPage] { BuildTextPage(textPage); });
    const std::string startScene =
        textPage >= 0 ? "TextPage" : options.scene.empty() ? "Loading" : options.scene;
    if (!SceneManager::IsRegistered(startScene)) {
        std::fprintf(stderr, "railwind-rush: no scene named '%s'\n", Printable(startScene).c_str());
        return 2;
    }
    // A content fault, on loading or on any later frame, ends the run with
    // one line naming the file and the entry.
    try {
        SceneManager::LoadScene(startScene);
        // The whole object tree is dumped only for the small scenes; the game's
        // scenes (hundreds of pooled pieces) dump their subsystems' sections.
        if (startScene != "Loading" && startScene != "MainGame") AddObjectsDumpSection();

        // The store opens only once the command line is known to be good.
        Prefs::Open(options.prefsDir);
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);

        // A window without a script runs on measured time; headless and
        // scripted runs step by the fixed delta, so they replay exactly.
        const bool measured = display && !options.dt && options.inputFile.empty();
        const double fixedDt = options.dt.value_or(kDefaultDt);
        std::optional<double> seconds = options.seconds;
        if (!seconds && !options.frames && options.headless) seconds = kDefaultHeadlessSeconds;
        double simTime = 0;
        int64_t frame = 0;
        SteadyClock clock;
        ReminderPump reminders;
        int appliedRenderScale = 0;  // the percent the renderer draws at
        FramePacer pacer(clock);
        while (!g_stop) {
            if (options.frames && frame >= *options.frames) break;
            double dt = fixedDt;
            // A live race is played against another process in real time, so a
            // headless racer keeps to the wall clock at its fixed delta.
            if (!display && options.autoplayRace) pacer.Next(fixedDt, fixedDt);
            if (display) {
                const int fps = FrameRate::targetFrameRate;
                const double measuredDt = pacer.Next(measured ? (fps > 0 ? 1.0 / fps : 0.0) : fixedDt, fixedDt);
                if (measured) dt = measuredDt;
            }
            // Stop once the next frame would pass the limit (with rounding slack).
            if (seconds && simTime + dt > *seconds + 1e-9) break;
            simTime += dt;
            if (display) {
                display->PollEvents(simTime);
                if (display->closeRequested()) break;
            }
            Input::BeginFrame(simTime);
            // In the showcase the back key quits.
            if (Input::GetKeyDown(KeyCode::Escape) && SceneManager::activeScene() == "Showcase") break;
            DeliverClicks(engine);
            engine.Tick(dt);
            ++frame;
            trace.AtClock(simTime);
            reminders.AtClock(simTime);
            if (engine.quitRequested()) break;
            if (display) {
                // The settings panel changes the scale while the game runs.
                if (Modules::renderScale != appliedRenderScale) {
                    appliedRenderScale = Modules::renderScale;
                    display->renderer().SetRenderScale(static_cast<float>(appliedRenderScale) / 100.0f);
                }
                display->Present();
            }
        }
    } catch (const ContentError& e) {
        std::fprintf(stderr, "railwind-rush: %s\n", e.what());
        return 1;
    }

    if (trace.IsOpen() && !trace.Good()) {
        std::fprintf(stderr, "railwind-rush: cannot write trace file %s\n", Printable(options.traceFile).c_str());
        return 1;
    }
    if (!options.screenshotFile.empty()) {
        if (!display) {
            std::fprintf(stderr, "railwind-rush: headless runs draw no frame; %s not written\n",
                         options.screenshotFile.c_str());
        } else if (!display->WriteScreenshot(options.screenshotFile)) {
            std::fprintf(stderr, "railwind-rush: cannot write %s\n", options.screenshotFile.c_str());
            return 1;
        }
    }
    if (!options.dumpStateFile.empty() && !StateDump::Write(options.dumpStateFile)) {
        std::fprintf(stderr, "railwind-rush: cannot write %s\n", options.dumpStateFile.c_str());
        return 1;
    }
    return 0;
}

}  // namespace rw
