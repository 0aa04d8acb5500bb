// Cost of a live race's picture path on the main thread: one 60 x 80 frame captured
// and encoded as JPEG by the writing stream object, one received frame decoded and
// shown by the reading one, and the race section of the state dump.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/platform/picture.h"
#include "engine/ui/image.h"
#include "game/online/network_magnager.h"
#include "game/online/send_view_enemy_new.h"
#include "game/state/modules.h"

namespace {

// A frame with some detail, so the encoder has work like a real view's.
void PaintTestFrame(rw::Texture& frame) {
    auto& px = frame.pixels();
    for (size_t i = 0; i < px.size(); i += 4) {
        const size_t p = i / 4;
        px[i] = static_cast<uint8_t>(p * 7);
        px[i + 1] = static_cast<uint8_t>((p / 60) * 3);
        px[i + 2] = static_cast<uint8_t>(p % 60 * 4);
        px[i + 3] = 255;
    }
}

void BM_CaptureFrame(benchmark::State& state) {
    rw::Engine engine;
    rw::Modules::startViewOnline = true;
    auto* view = engine.CreateObject("PreSyncServer(Clone)")->AddComponent<rw::SendViewEnemyNew>();
    view->isWriting = true;
    view->CallStart();
    PaintTestFrame(*view->sendImage);
    for (auto _ : state) {
        view->UpdateSendImage();
        benchmark::DoNotOptimize(view->byteImage.data());
    }
    state.counters["jpeg_bytes"] = static_cast<double>(view->byteImage.size());
    rw::Modules::startViewOnline = false;
}
BENCHMARK(BM_CaptureFrame)->Unit(benchmark::kMicrosecond);

void BM_ShowReceivedFrame(benchmark::State& state) {
    rw::Engine engine;
    rw::Modules::startViewOnline = true;
    auto* live = engine.CreateObject("Live")->AddComponent<rw::Image>();
    auto* view = engine.CreateObject("PreSyncClient(Clone)")->AddComponent<rw::SendViewEnemyNew>();
    view->myImage = rw::Handle<rw::Image>(live);
    view->CallStart();
    rw::Texture frame(60, 80, rw::PixelFormat::RGBA8);
    PaintTestFrame(frame);
    const rw::RoomValues values = {rw::EncodeJpeg(frame, rw::NetworkMagnager::kJpegQuality)};
    for (auto _ : state) view->ReadStream(values);
    rw::Modules::startViewOnline = false;
}
BENCHMARK(BM_ShowReceivedFrame)->Unit(benchmark::kMicrosecond);

void BM_RaceDumpSection(benchmark::State& state) {
    rw::Engine engine;
    rw::Modules::listNamePlayer = {"Ann", "Bob"};
    for (auto _ : state) benchmark::DoNotOptimize(rw::NetworkMagnager::DumpState());
    rw::Modules::listNamePlayer.clear();
}
BENCHMARK(BM_RaceDumpSection);

}  // namespace
