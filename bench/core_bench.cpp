// Engine core paths that run many times a frame or a load: the timed
// invocations on frames where none is due, telling a final component type
// among an object's components, sharing primitive meshes as filters wake, and
// the world placement of a moving track piece's parts.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"

namespace {

// A target for timed invocations, like a light that switches later.
class Pinger final : public rw::Component {
    RW_COMPONENT(Pinger)

public:
    int pings = 0;
    void Ping() { ++pings; }
    void Reflect(rw::Reflector& r) override { r.Method("Ping", &Pinger::Ping); }
};

// Looked for and not found, as a track piece asks for parts it may lack.
class Absent final : public rw::Component {
    RW_COMPONENT(Absent)
};

// `range(0)` invocations wait far ahead (beyond any number of frames the
// benchmark runs); one frame in sixty runs a repeating one, as a steady check
// does. Reports the cost of a frame's run and the invocations still waiting.
void BM_InvokeWaiting(benchmark::State& state) {
    rw::Engine e;
    auto* p = e.CreateObject("Lights")->AddComponent<Pinger>();
    for (int i = 0; i < state.range(0); ++i) p->Invoke("Ping", 1e8f + static_cast<float>(i));
    p->InvokeRepeating("Ping", 1.0f, 1.0f);
    double now = 0.0;
    for (auto _ : state) {
        now += 1.0 / 60.0;
        e.invokes().RunDue(now);
    }
    state.counters["waiting"] = static_cast<double>(e.invokes().size());
    benchmark::DoNotOptimize(p->pings);
}
BENCHMARK(BM_InvokeWaiting)->Arg(0)->Arg(200)->Arg(2000);

// GetComponent of a final type over an object's components, found last or absent.
void BM_GetFinalComponent(benchmark::State& state) {
    rw::Engine e;
    rw::GameObject* go = e.CreateObject("Piece");
    go->AddComponent<rw::MeshFilter>();
    go->AddComponent<rw::MeshRenderer>();
    go->AddComponent<Pinger>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(go->GetComponent<Pinger>());
        benchmark::DoNotOptimize(go->GetComponent<Absent>());
    }
}
BENCHMARK(BM_GetFinalComponent);

// Filters waking with the primitives of a loaded track: 200 distinct shapes
// (kept alive by the track), each asked for again and again.
void MakeFilters(rw::GameObject* go, int count) {
    static const char* const kShapes[] = {"box", "cylinder", "wedge", "capsule"};
    for (int i = 0; i < count; ++i) {
        auto* f = go->AddComponent<rw::MeshFilter>();
        f->shape = kShapes[i % 4];
        f->size = {1.0f + static_cast<float>(i % 50) * 0.1f, 1.0f, 2.0f};
        f->color = {0.5f, 0.25f, static_cast<float>(i % 3) * 0.5f, 1.0f};
        benchmark::DoNotOptimize(f->mesh().get());
    }
}

void BM_SharedPrimitiveMeshes(benchmark::State& state) {
    rw::Engine e;
    MakeFilters(e.CreateObject("Track"), 200);
    for (auto _ : state) {
        rw::GameObject* go = e.CreateObject("Piece");
        MakeFilters(go, 1000);
        state.PauseTiming();
        e.DestroyImmediate(go);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SharedPrimitiveMeshes)->Unit(benchmark::kMicrosecond);

// A track piece moved each frame, as the track moves, with `range(0)` parts
// (each holding a model) whose world poses are read after the move, as the
// physics world and the pick-ups read them: marking the moved subtree and
// deriving each part's world placement from its parent's.
void BM_MovedPiecePoses(benchmark::State& state) {
    rw::Engine e;
    rw::GameObject* piece = e.CreateObject("Piece");
    std::vector<rw::Transform*> parts;
    for (int i = 0; i < state.range(0); ++i) {
        rw::GameObject* part = e.CreateObject("Part");
        part->transform()->SetParent(piece->transform(), false);
        part->transform()->SetLocalPosition({static_cast<float>(i % 3) * 2.5f - 2.5f, 0.5f, static_cast<float>(i)});
        part->transform()->SetLocalRotation(rw::QuatFromEuler({0.0f, static_cast<float>(i * 7), 0.0f}));
        e.CreateObject("Model")->transform()->SetParent(part->transform(), false);
        parts.push_back(part->transform());
    }
    float z = 0.0f;
    for (auto _ : state) {
        z -= 0.25f;
        piece->transform()->SetLocalPosition({0.0f, 0.0f, z});
        glm::vec3 p, scale;
        glm::quat q;
        for (rw::Transform* t : parts) {
            t->GetWorldPose(p, q, scale);
            benchmark::DoNotOptimize(p);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MovedPiecePoses)->Arg(16)->Arg(64);

}  // namespace
