// Cost of the settings store's writes and reads: a durable save (one committed
// transaction on a file with synchronous=FULL), a protected save with its check
// copy, and a read.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/prefs.h"
#include "game/state/save_load_data.h"

namespace {

// A store in a fresh temporary directory for one benchmark.
class FileStore {
public:
    FileStore() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "rw-prefs-bench-XXXXXX").string();
        dir_ = mkdtemp(tmpl.data()) ? tmpl : std::string();
        rw::Prefs::Open(dir_);
    }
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

void BM_InMemorySetString(benchmark::State& state) {
    rw::Prefs::OpenInMemory();
    for (auto _ : state) benchmark::DoNotOptimize(rw::Prefs::SetString("SaveBodyHero", "003"));
    rw::Prefs::Close();
}
BENCHMARK(BM_InMemorySetString)->Unit(benchmark::kMicrosecond);

}  // namespace
