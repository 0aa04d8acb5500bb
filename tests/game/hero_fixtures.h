#pragma once
// A small running scene for the hero tests: ground, a hero with its box,
// ray point and short test clips, and helpers to run frames.
#include <memory>
#include <string>

#include "app/all_components.h"
#include "engine/anim/anim_clip.h"
#include "engine/anim/anim_components.h"
#include "engine/anim/animation.h"
#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/prefs.h"
#include "engine/render/render_components.h"
#include "game/hero/hero_components.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"

namespace rwtest {

constexpr double kFrame = 1.0 / 60.0;

// Before loading the hero's or the pursuer's template: a clean shared state,
// an in-memory store and every component type the templates use.
inline void PrepareTemplates() {
    rw::Modules::ResetForTests();
    rw::Prefs::OpenInMemory();
    rw::RegisterAllComponents();
}

inline std::shared_ptr<rw::AnimationClip> EmptyClip(const std::string& name, float length) {
    auto c = std::make_shared<rw::AnimationClip>();
    c->name = name;
    c->length = length;
    c->Finish();
    return c;
}

// The hero template "001" made live in `e`, after PrepareTemplates.
inline rw::GameObject* LoadHeroTemplate(rw::Engine& e) {
    PrepareTemplates();
    return e.Instantiate(*rw::Content::LoadPrefab("prefabs/hero_001.json"));
}

// A solid box on a layer, optionally standing for a barrier.
inline rw::GameObject* MakeSolid(rw::Engine& e, const std::string& name, glm::vec3 pos, glm::vec3 size,
                                 const char* layer = "KVR-Terrain") {
    rw::GameObject* go = e.CreateObject(name);
    go->SetLayer(rw::Layers::NameToLayer(layer));
    go->transform()->SetPosition(pos);
    go->AddComponent<rw::BoxCollider>()->SetSize(size);
    return go;
}

struct HeroScene {
    static constexpr float kRollClip = 0.3f;

    rw::Engine engine;
    rw::GameObject* ground = nullptr;
    rw::GameObject* hero = nullptr;
    rw::HeroController* ctl = nullptr;
    rw::Rigidbody* rb = nullptr;

    // The hero stands on the ground top (y = 0) unless `withGround` is false.
    explicit HeroScene(bool withGround = true) {
        rw::Modules::ResetForTests();
        rw::Prefs::OpenInMemory();
        rw::Physics::ResetLayerCollisions();
        if (withGround) ground = MakeSolid(engine, "Ground", {0, -0.5f, 0}, {40, 1, 200});
        hero = engine.CreateObject("Hero");
        hero->SetLayer(rw::Layers::NameToLayer("KVR-Hero"));
        auto* box = hero->AddComponent<rw::BoxCollider>();
        box->SetSize({1.2f, 3.0f, 1.0f});
        box->center = {0, 1.5f, 0};
        rb = hero->AddComponent<rw::Rigidbody>();
        rb->SetFreezeRotation(true);
        rw::GameObject* point = engine.CreateObject("PointCheckRay");
        point->transform()->SetParent(hero->transform(), false);
        point->transform()->SetLocalPosition({0, 1.0f, 0});
        auto* anim = hero->AddComponent<rw::Animation>();
        anim->playAutomatically = false;
        anim->AddClip(EmptyClip("run", 1.0f), "run");
        anim->AddClip(EmptyClip("roll", kRollClip), "roll");
        anim->AddClip(EmptyClip("side", 0.2f), "side");
        anim->AddClip(EmptyClip("jump", 0.5f), "jump");
        anim->AddClip(EmptyClip("fall", 0.3f), "fall");
        ctl = hero->AddComponent<rw::HeroController>();
        ctl->pointCheckRay = point;
        ctl->myCollider = hero;
        ctl->aniHero = anim;
        ctl->aniRunNormal = "run";
        ctl->aniDownNormal = {"roll"};
        ctl->aniLeftNormal = ctl->aniRightNormal = "side";
        ctl->aniJumpNormal = ctl->aniJumpPower = {"jump"};
        ctl->aniFallNormal = "fall";
        // The tuned values of the hero template.
        ctl->gravityWorld = {0, -70, 0};
        ctl->numSpeedAni = 1.0f;
        ctl->speedMoveLeftRight = 12.5f;
        ctl->speedJumpNormal = 8.0f;
        ctl->speedJumpPower = 8.0f;
        ctl->speedJumpJumper = 10.0f;
        rw::Modules::mainCharacter = hero;
        rw::Modules::gameGuide = "NO";
        Step();  // the hero starts and settles
        rw::Modules::statusGame = rw::StatusGame::play;
        ctl->ReStart();
    }
    ~HeroScene() { rw::Modules::ResetForTests(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
    }
    void Seconds(double s) { Step(static_cast<int>(s / kFrame + 0.5)); }
    // Runs frames until `done` holds or `limit` seconds pass; the seconds run.
    template <class Pred>
    double RunUntil(Pred done, double limit = 10.0) {
        double t = 0;
        while (!done() && t < limit) {
            Step();
            t += kFrame;
        }
        return t;
    }
    glm::vec3 pos() const { return hero->transform()->position(); }
    void Place(glm::vec3 p) { hero->transform()->SetPosition(p); }
};

}  // namespace rwtest
