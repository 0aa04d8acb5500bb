// The whole program's fixed cost, as a player's machine pays it: a headless
// bot run of the built game as its own process (dynamic linking, the text
// tables, the loading scene filling the pools one piece per fixed step, the
// main scene, the exit). One simulated second ends before the main scene is
// up; ten seconds include it and a little play. Pin it to one core for
// figures that compare (README: Headless speed).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Runs the game once for `seconds` of simulated time with a fresh settings
// store; false when it could not start or did not finish cleanly.
bool RunGame(int seconds, double& wallMs, double& userMs) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "rw-start-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return false;
    const std::string secs = std::to_string(seconds);
    std::vector<std::string> args = {RW_GAME_BINARY, "--headless", "--bot", "--seconds", secs, "--prefs", tmpl};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const Clock::time_point t0 = Clock::now();
    pid_t pid = 0;
    bool good = posix_spawn(&pid, RW_GAME_BINARY, nullptr, nullptr, argv.data(), environ) == 0;
    int status = 0;
    rusage usage{};
    good = good && wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    wallMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    userMs = static_cast<double>(usage.ru_utime.tv_sec) * 1e3 + static_cast<double>(usage.ru_utime.tv_usec) / 1e3;
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
    return good;
}

void BM_HeadlessStart(benchmark::State& state) {
    const int seconds = static_cast<int>(state.range(0));
    for (auto _ : state) {
        double wallMs = 0, userMs = 0;
        if (!RunGame(seconds, wallMs, userMs)) {
            state.SkipWithError("the game did not finish cleanly");
            return;
        }
        state.counters["wall_ms"] = wallMs;
        state.counters["user_ms"] = userMs;
    }
}
BENCHMARK(BM_HeadlessStart)->ArgName("seconds")->Arg(1)->Arg(10)->Iterations(1)->Repetitions(3)
    ->ReportAggregatesOnly(false)->Unit(benchmark::kMillisecond);

}  // namespace
