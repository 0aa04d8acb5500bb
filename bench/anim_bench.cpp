// The clip player and the animator run every frame for many objects: time per
// frame for a crowd of animated bodies and of interface boxes, and the heap
// allocations the per-frame path makes (it should make none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_library.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/engine.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counts every allocation of this program, so a benchmark can report its own.
// Kept out of line: inlined, the compiler pairs malloc/free against new/delete
// and warns about a mismatch that is not there.
[[gnu::noinline]] void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }

namespace {

constexpr int kBones = 15;

// A body clip: every bone of a chain turns back and forth, the root bobs.
std::shared_ptr<const rw::AnimationClip> BodyClip() {
    auto c = std::make_shared<rw::AnimationClip>();
    c->name = "bench/run";
    c->length = 0.8f;
    c->wrapMode = rw::WrapMode::Loop;
    std::string path;
    for (int b = 0; b < kBones; ++b) {
        path += (b ? "/" : "") + std::string("Bone") + std::to_string(b);
        rw::TransformCurve curve;
        curve.path = path;
        for (int k = 0; k <= 8; ++k) {
            const float t = 0.1f * k;
            curve.rotation.push_back({t, rw::QuatFromEuler({(k % 2 ? 20.0f : -20.0f), 0, 5.0f * b})});
        }
        if (b == 0) curve.position = {{0.0f, {0, 0, 0}}, {0.4f, {0, 0.1f, 0}}, {0.8f, {0, 0, 0}}};
        c->curves.push_back(std::move(curve));
    }
    c->events.push_back({0.4f, "FootDown", {}});
    c->Finish();
    return c;
}

rw::Animation* MakeBody(rw::Engine& e, const std::shared_ptr<const rw::AnimationClip>& clip, int i) {
    rw::GameObject* root = e.CreateObject("Body" + std::to_string(i));
    rw::Transform* parent = root->transform();
    for (int b = 0; b < kBones; ++b) {
        rw::GameObject* bone = e.CreateObject("Bone" + std::to_string(b));
        bone->transform()->SetParent(parent, false);
        parent = bone->transform();
    }
    auto* anim = root->AddComponent<rw::Animation>();
    anim->AddClip(clip, "run");
    anim->Play("run");
    // Players start at different phases, as a real crowd does.
    anim->GetState("run")->time = 0.013 * i;
    return anim;
}

void BM_ClipPlayers(benchmark::State& state) {
    rw::Engine engine;
    const auto clip = BodyClip();
    std::vector<rw::Animation*> bodies;
    for (int i = 0; i < state.range(0); ++i) bodies.push_back(MakeBody(engine, clip, i));
    for (rw::Animation* a : bodies) a->Advance(1.0f / 60);  // bindings looked up once
    const long before = g_allocations.load();
    for (auto _ : state)
        for (rw::Animation* a : bodies) a->Advance(1.0f / 60);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before) / state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ClipPlayers)->Arg(1)->Arg(32)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_MessageBoxAnimators(benchmark::State& state) {
    rw::Engine engine;
    const auto controller = rw::ControllerLibrary::Get("message_box");
    std::vector<rw::Animator*> boxes;
    for (int i = 0; i < state.range(0); ++i) {
        auto* a = engine.CreateObject("Box" + std::to_string(i))->AddComponent<rw::Animator>();
        a->SetController(controller);
        boxes.push_back(a);
    }
    const long before = g_allocations.load();
    int frame = 0;
    for (auto _ : state) {
        // Each box reopens every half second, so tweens are always running.
        if (frame++ % 30 == 0)
            for (rw::Animator* a : boxes) a->SetTrigger("TriOpen");
        for (rw::Animator* a : boxes) a->Advance(1.0f / 60);
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before) / state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MessageBoxAnimators)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
