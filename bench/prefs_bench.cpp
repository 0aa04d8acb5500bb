// Cost of the settings store's writes and reads: a durable save (one committed
// transaction on a file with synchronous=FULL), a protected save with its check
// copy, saves of Modules through the saved-field table, a read, opening a file
// with its full integrity check, and one edit by railwind-prefs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/platform/prefs.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "tools/prefs/prefs_tool.h"

namespace {

// A store in a fresh temporary directory for one benchmark.
class FileStore {
public:
    FileStore() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "rw-prefs-bench-XXXXXX").string();
        dir_ = mkdtemp(tmpl.data()) ? tmpl : std::string();
        rw::Prefs::Open(dir_);
    }
    const std::string& dir() const { return dir_; }
    ~FileStore() {
        rw::Prefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;

private:
    std::string dir_;
};

void BM_DurableSetInt(benchmark::State& state) {
    FileStore store;
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(rw::Prefs::SetInt("SaveTotalUseGame", ++i));
}
BENCHMARK(BM_DurableSetInt)->Unit(benchmark::kMicrosecond);

void BM_DurableProtectedSave(benchmark::State& state) {
    FileStore store;
    int coins = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(rw::SaveLoadData::SaveData("SaveCoin", std::to_string(coins += 10), true));
}
BENCHMARK(BM_DurableProtectedSave)->Unit(benchmark::kMicrosecond);

void BM_ProtectedLoad(benchmark::State& state) {
    FileStore store;
    rw::SaveLoadData::SaveData("SaveCoin", "123456", true);
    for (auto _ : state) benchmark::DoNotOptimize(rw::SaveLoadData::LoadData("SaveCoin", true));
}
BENCHMARK(BM_ProtectedLoad)->Unit(benchmark::kMicrosecond);

void BM_ModulesSaveCoin(benchmark::State& state) {
    FileStore store;
    for (auto _ : state) {
        rw::Modules::totalCoin += 10;
        rw::Modules::SaveCoin();
    }
    rw::Modules::ResetForTests();
}
BENCHMARK(BM_ModulesSaveCoin)->Unit(benchmark::kMicrosecond);

// The eight settings entries with their check copies in one transaction.
void BM_ModulesSaveSettingValue(benchmark::State& state) {
    FileStore store;
    for (auto _ : state) {
        ++rw::Modules::valueSensitivity;  // a changed value: an unchanged one is not written again
        rw::Modules::SaveSettingValue();
    }
    rw::Modules::ResetForTests();
}
BENCHMARK(BM_ModulesSaveSettingValue)->Unit(benchmark::kMicrosecond);

// Opening a store of N entries, its full integrity check included.
void BM_OpenFile(benchmark::State& state) {
    FileStore store;
    for (int i = 0; i < state.range(0); ++i)
        rw::SaveLoadData::SaveData("key" + std::to_string(i), std::string(40, 'v'), true);
    for (auto _ : state) {
        rw::Prefs::Close();
        benchmark::DoNotOptimize(rw::Prefs::Open(store.dir()));
    }
}
BENCHMARK(BM_OpenFile)->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One protected edit by the tool: argument checks, open, write, close.
void BM_ToolSetProtected(benchmark::State& state) {
    FileStore store;
    rw::Prefs::Close();
    std::ostringstream out, err;
    int coins = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(rw::RunPrefsTool(
            {"--prefs", store.dir(), "set", "SaveCoin", std::to_string(coins += 10), "--protected"}, out, err));
}
BENCHMARK(BM_ToolSetProtected)->Unit(benchmark::kMicrosecond);

void BM_InMemorySetString(benchmark::State& state) {
    rw::Prefs::OpenInMemory();
    for (auto _ : state) benchmark::DoNotOptimize(rw::Prefs::SetString("SaveBodyHero", "003"));
    rw::Prefs::Close();
}
BENCHMARK(BM_InMemorySetString)->Unit(benchmark::kMicrosecond);

}  // namespace
