// Cost of the room service's hot paths: writing and reading a streamed picture frame in
// the wire format, and one frame relayed from a client to the other of its room through
// the service on loopback (client send, service relay, client receipt).
#include <benchmark/benchmark.h>

#include <thread>

#include "engine/platform/room_client.h"
#include "protocol/room_protocol.h"
#include "server/rooms/room_directory.h"
#include "server/rooms/room_service.h"

namespace {

const rwproto::Bytes kFrame(2500, 0x5a);  // one 60 x 80 JPEG frame is about 2-3 KB

void BM_WriteStreamFrame(benchmark::State& state) {
    const rwproto::Values values = {kFrame};
    for (auto _ : state) benchmark::DoNotOptimize(rwproto::Writer(rwproto::Msg::Stream).I32(1001).Vals(values).Take());
}
BENCHMARK(BM_WriteStreamFrame);

void BM_ReadStreamFrame(benchmark::State& state) {
    const rwproto::Bytes wire = rwproto::Writer(rwproto::Msg::StreamFrom).I32(1001).Vals({kFrame}).Take();
    for (auto _ : state) {
        rwproto::Reader r(wire);
        r.I32();
        benchmark::DoNotOptimize(r.Vals());
        benchmark::DoNotOptimize(r.Done());
    }
}
BENCHMARK(BM_ReadStreamFrame);

struct Counter : rw::RoomListener {
    long frames = 0;
    void OnStream(const rw::NetworkCopy&, const rw::RoomValues&) override { ++frames; }
};

void PollBoth(rw::RoomClient& a, rw::RoomClient& b) {
    a.Poll();
    b.Poll();
}

template <class Done>
bool Wait(rw::RoomClient& a, rw::RoomClient& b, Done done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < until) PollBoth(a, b);
    return done();
}

void BM_RelayStreamFrame(benchmark::State& state) {
    rwserver::LocalRoomDirectory directory;
    rwserver::RoomOptions options;
    options.port = 0;
    options.bytesPerSecond = 1e12;  // the benchmark sends far faster than a player
    options.messagesPerSecond = 1e9;
    options.drain = std::chrono::milliseconds(50);
    rwserver::RoomService service(options, directory);
    std::thread thread([&] { service.Run(); });
    rw::RoomClient a, b;
    Counter seen;
    b.AddListener(&seen);
    a.Connect("127.0.0.1", service.port(), "v1.0", "A");
    b.Connect("127.0.0.1", service.port(), "v1.0", "B");
    bool ready = Wait(a, b, [&] { return a.InLobby() && b.InLobby(); }) && a.CreateRoom("Bench") &&
                 Wait(a, b, [&] { return a.InRoom(); }) && b.JoinRoom("Bench") && Wait(a, b, [&] { return b.InRoom(); });
    const int id = ready ? a.CreateCopy("PreSyncServer", {0, 0, 0}, {1, 0, 0, 0}) : 0;
    ready = ready && Wait(a, b, [&] { return a.FindCopy(id)->confirmed && b.FindCopy(id); });
    if (!ready) state.SkipWithError("no room");
    const rw::RoomValues frame = {kFrame};
    for (auto _ : state) {
        const long before = seen.frames;
        a.SendStream(id, frame, true);
        while (seen.frames == before) PollBoth(a, b);
    }
    service.Stop();
    thread.join();
}
BENCHMARK(BM_RelayStreamFrame)->UseRealTime();

}  // namespace
