// Cost of the HTTP client's per-frame step (one non-blocking perform and the
// read of finished transfers) with nothing to do and with requests waiting on
// a loopback server that holds its replies; and the parse of a full table
// reply of the score service.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/platform/http_client.h"
#include "game/online/ranking_rows.h"
#include "tests/support/http_responder.h"

namespace {

void BM_HttpPollIdle(benchmark::State& state) {
    rw::HttpClient client;
    for (auto _ : state) client.Poll();
}
BENCHMARK(BM_HttpPollIdle);

void BM_HttpPollInFlight(benchmark::State& state) {
    rw::test::HttpResponder server;
    server.Reply("/held", {.body = "Done", .held = true});
    rw::HttpClient client;
    std::vector<rw::HttpTransferPtr> requests;
    for (int i = 0; i < state.range(0); ++i)
        requests.push_back(client.PostForm(server.Url("held"), {{"table", "useRailwind"}, {"limit", "30"}}));
    // Every connection made and its request sent (the rest queue behind
    // them): the frames after that only wait.
    const auto connected = std::min<size_t>(requests.size(), rw::HttpClient::kMaxConnections);
    while (server.Requests().size() < connected) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (auto _ : state) client.Poll();
    state.counters["inFlight"] = static_cast<double>(client.inFlightCount());
    server.Release();
}
BENCHMARK(BM_HttpPollInFlight)->Arg(1)->Arg(8)->Arg(32);

void BM_ParseTableReply(benchmark::State& state) {
    std::string body;
    for (int i = 0; i < 30; ++i)
        body += "Player" + std::to_string(i) + ";http://pics.example/a" + std::to_string(i) + ".png;" +
                std::to_string(100000 - i * 97) + "\n";
    for (auto _ : state) benchmark::DoNotOptimize(rw::ParseTableReply(body));
}
BENCHMARK(BM_ParseTableReply);

}  // namespace
