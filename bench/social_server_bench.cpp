// Cost of the social service's paths: a password verified at the hash's cost settings
// (the sign-in's price, on one and on two threads), a whole sign-in through the service
// on SQLite (hash, limit, token issued and stored), the token check every signed-in
// request pays, a picture re-encoded, and a share page written.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <future>

#include "engine/platform/picture.h"
#include "server/social/password_hash.h"
#include "server/social/picture_codec.h"
#include "server/social/share_page.h"
#include "server/social/social_service.h"
#include "server/storage/score_store.h"

namespace {

using namespace rwserver;

// Arguments: memory in KiB, passes. The first pair is the server's default.
void CostArgs(benchmark::internal::Benchmark* b) {
    b->Args({19 * 1024, 2})->Args({64 * 1024, 3})->Args({46 * 1024, 1})->Unit(benchmark::kMillisecond)->UseRealTime();
}

void BM_VerifyPassword(benchmark::State& state) {
    const PasswordCost cost{static_cast<unsigned>(state.range(0)), static_cast<unsigned>(state.range(1)), 1};
    const std::string hash = HashPassword("correct horse battery", cost);
    for (auto _ : state) benchmark::DoNotOptimize(VerifyPassword("correct horse battery", hash));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VerifyPassword)->Apply(CostArgs)->Threads(1)->Threads(2);

// A fresh SQLite store with one account, served with the given cost.
struct SignInRig {
    explicit SignInRig(const PasswordCost& cost)
        : dir(std::filesystem::temp_directory_path() / ("rw-social-bench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const std::string url = "sqlite:" + (dir / "s.sqlite3").string();
        MigrateStore(url);
        store.emplace(url, 4);
        SocialOptions options;
        options.cost = cost;
        options.signInsPerMinute = 0;
        service.emplace(*store, options);
        Call("/social/signup");
    }
    ~SignInRig() {
        service.reset();
        store.reset();
        std::filesystem::remove_all(dir);
    }
    Reply Call(const std::string& path, const std::string& bearer = "", const std::string& body = kForm) {
        SocialRequest r;
        r.method = path == "/social/me" ? SocialRequest::Method::Get : SocialRequest::Method::Post;
        r.path = path;
        r.body = body;
        r.bearer = bearer;
        r.remote = "127.0.0.1";
        std::promise<Reply> done;
        service->Handle(r, [&](Reply reply) { done.set_value(std::move(reply)); });
        return done.get_future().get();
    }
    static inline const std::string kForm = "name=Ann&password=correct+horse&scope=public_profile";
    std::filesystem::path dir;
    std::optional<SocialStore> store;
    std::optional<SocialService> service;
};

void BM_SignIn(benchmark::State& state) {
    SignInRig rig({static_cast<unsigned>(state.range(0)), static_cast<unsigned>(state.range(1)), 1});
    for (auto _ : state)
        if (rig.Call("/social/signin").status != 200) state.SkipWithError("sign-in refused");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SignIn)->Apply(CostArgs);

void BM_TokenCheck(benchmark::State& state) {
    SignInRig rig({64, 1, 1});
    const std::string reply = rig.Call("/social/signin").text;
    const std::string token = reply.substr(reply.find("\"access_token\":\"") + 16, 64);
    for (auto _ : state) benchmark::DoNotOptimize(rig.Call("/social/me", token, ""));
}
BENCHMARK(BM_TokenCheck);

void BM_ReencodePicture(benchmark::State& state) {
    rw::Texture t(1024, 768, rw::PixelFormat::RGBA8);
    for (size_t i = 0; i < t.pixels().size(); ++i) t.pixels()[i] = static_cast<uint8_t>(i * 7);
    const std::vector<uint8_t> png = rw::EncodePng(t);
    const std::string upload(png.begin(), png.end());
    for (auto _ : state) benchmark::DoNotOptimize(ReencodePicture(upload));
}
BENCHMARK(BM_ReencodePicture)->Unit(benchmark::kMillisecond);

void BM_SharePage(benchmark::State& state) {
    const Share share{"id",   "Ann <Lee>", "Railwind Rush", std::string(300, '&'), "https://example.org/i.png?a=1&b=2",
                      "https://example.org/LinkRW.php?index=0", 1234};
    for (auto _ : state) benchmark::DoNotOptimize(SharePage(share));
}
BENCHMARK(BM_SharePage);

}  // namespace
