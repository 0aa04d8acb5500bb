// Cost of whole engine frames (components, fixed steps, physics) on a scene
// shaped like a track: many plain objects, a few hundred colliders of which
// some move every frame, and one dynamic body running on them.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/transform.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"

namespace {

// Slides its object back along z each frame and wraps it around, like a
// piece of the moving track.
class Slider final : public rw::Component {
    RW_COMPONENT(Slider)

public:
    void Update() override {
        rw::Transform* t = transform();
        glm::vec3 p = t->position();
        p.z -= 0.15f;
        if (p.z < -20.0f) p.z += 2000.0f;
        t->SetPosition(p);
    }
};

void BuildScene(rw::Engine& e, int objects, int colliders, int moving) {
    const int terrain = rw::Layers::NameToLayer("KVR-Terrain");
    rw::GameObject* root = e.CreateObject("Track");
    for (int i = 0; i < objects; ++i) {
        rw::GameObject* go = e.CreateObject("Piece" + std::to_string(i));
        go->transform()->SetParent(root->transform(), false);
        // Three lanes, a row every 2 m: 300 colliders cover 200 m of track.
        go->transform()->SetLocalPosition({float(i % 3) * 2.0f - 2.0f, 0.0f, float(i / 3) * 2.0f});
        if (i < colliders) {
            go->SetLayer(terrain);
            auto* box = go->AddComponent<rw::BoxCollider>();
            box->SetSize({1.5f, 0.5f, 1.5f});
            box->isTrigger = (i % 5 == 4);  // coins among the boxes
        }
        if (i < moving) go->AddComponent<Slider>();
    }
    rw::GameObject* hero = e.CreateObject("Hero");
    hero->SetLayer(rw::Layers::NameToLayer("KVR-Hero"));
    hero->transform()->SetPosition({0, 1.5f, 2});
    hero->AddComponent<rw::CapsuleCollider>();
    hero->AddComponent<rw::Rigidbody>()->SetFreezeRotation(true);
}

void RunFrames(benchmark::State& state, int moving) {
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<rw::Engine>();
        BuildScene(*e, 2000, 300, moving);
        e->Tick(1.0 / 60);
        state.ResumeTiming();
        for (int f = 0; f < 1000; ++f) e->Tick(1.0 / 60);
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
    // Seconds per frame (shown with a unit prefix, e.g. 90us).
    state.counters["per_frame"] = benchmark::Counter(
        1000.0 * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// 2000 objects, 300 colliders, 30 of them moving each frame: 1000 frames.
void BM_Frames_30Moving(benchmark::State& state) { RunFrames(state, 30); }
// The same with every collider moving, as when the whole track slides.
void BM_Frames_AllMoving(benchmark::State& state) { RunFrames(state, 300); }

}  // namespace

BENCHMARK(BM_Frames_30Moving)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Frames_AllMoving)->Unit(benchmark::kMillisecond)->Iterations(3);
