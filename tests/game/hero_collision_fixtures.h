#pragma once
// A still hero with the clips of the contact reactions, barriers and pick-ups
// to touch, and a component that records the messages sent to it.
#include <string>
#include <vector>

#include "engine/physics/collision.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/camera.h"
#include "game/hero/camera_controller.h"
#include "game/world/barrier_controller.h"
#include "game/world/barrier_information.h"
#include "game/world/item_information.h"
#include "tests/game/hero_fixtures.h"

namespace rwtest {

// Stands for the receivers of the hero's messages (the save-me box, the
// live-race manager, the main screen, a board's sparks).
class HeroMessageLog final : public rw::Component {
    RW_COMPONENT(HeroMessageLog)

public:
    std::vector<std::string> calls;

    void PlayParticle(bool leftSide) { calls.push_back(leftSide ? "PlayParticle left" : "PlayParticle right"); }
    void CancelRoom() { calls.push_back("CancelRoom"); }
    void StartShowMessage() { calls.push_back("StartShowMessage"); }
    void ButtonStopRecord() { calls.push_back("ButtonStopRecord"); }

    void Reflect(rw::Reflector& r) override {
        r.Method("PlayParticle", &HeroMessageLog::PlayParticle);
        r.Method("CancelRoom", &HeroMessageLog::CancelRoom);
        r.Method("StartShowMessage", &HeroMessageLog::StartShowMessage);
        r.Method("ButtonStopRecord", &HeroMessageLog::ButtonStopRecord);
    }
};

// The hero stands still at the origin without gravity; its box spans y 0..3
// and x -0.6..0.6. Contacts are delivered by hand unless a test moves boxes.
struct CollisionScene : HeroScene {
    static constexpr float kClip = 0.5f;

    rw::GameObject* camera = nullptr;

    CollisionScene() : HeroScene(false) {
        auto* anim = ctl->aniHero.get();
        for (const char* clip : {"dieFront", "dieBack", "dieBackScene", "dieCatch", "seeLeft", "seeRight",
                                 "wallLeft", "wallRight", "wallLeftMagnet", "wallRightMagnet", "balloonDown",
                                 "idle", "runBoard"})
            anim->AddClip(EmptyClip(clip, kClip), clip);
        ctl->aniDieFront = "dieFront";
        ctl->aniDieBack = "dieBack";
        ctl->aniDieBackScene = "dieBackScene";
        ctl->aniDieCatch = "dieCatch";
        ctl->aniSideLeft = "seeLeft";
        ctl->aniSideRight = "seeRight";
        ctl->aniLeftSkisWall = "wallLeft";
        ctl->aniRightSkisWall = "wallRight";
        ctl->aniLeftSkisWallMagnet = "wallLeftMagnet";
        ctl->aniRightSkisWallMagnet = "wallRightMagnet";
        ctl->aniMoveDown = "balloonDown";
        ctl->aniIdleMenu = "idle";
        ctl->aniRunSkis = ctl->aniRunSkisMagnet = "runBoard";
        camera = engine.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<rw::Camera>();
        camera->AddComponent<rw::CameraController>();
        Step();  // the camera starts
        ctl->gravityWorld = glm::vec3(0.0f);
        ctl->ReStart();
        Hold();
    }
    // Back to standing still at the origin.
    void Hold() {
        rb->SetIsKinematic(true);
        rb->SetVelocity(glm::vec3(0.0f));
        Place(glm::vec3(0.0f));
    }
    rw::CameraController* Cam() const { return camera->GetComponent<rw::CameraController>(); }

    rw::GameObject* Other(glm::vec3 pos, glm::vec3 scale = glm::vec3(1.0f)) {
        rw::GameObject* go = engine.CreateObject("Other");
        go->transform()->SetPosition(pos);
        go->transform()->SetLocalScale(scale);
        return go;
    }
    // A barrier: a parent with a BarrierController and a child box on the
    // barrier layer carrying the description.
    rw::BarrierInformation* Barrier(glm::vec3 pos, rw::TypeFalling falling = rw::TypeFalling::front,
                                    glm::vec3 size = glm::vec3(2.8f, 3.6f, 4.0f)) {
        rw::GameObject* root = engine.CreateObject("Barrier");
        root->transform()->SetPosition(pos);
        root->AddComponent<rw::BarrierController>()->startNow = true;
        rw::GameObject* hit = MakeSolid(engine, "Hit", pos, size, "KVR-Barrier");
        hit->transform()->SetParent(root->transform(), true);
        auto* info = hit->AddComponent<rw::BarrierInformation>();
        info->typeFalling = falling;
        info->parentBarrier = root;
        return info;
    }
    rw::ItemInformation* Pickup(rw::TypeItems kind, glm::vec3 pos) {
        rw::GameObject* go = engine.CreateObject("Item");
        go->transform()->SetPosition(pos);
        auto* box = go->AddComponent<rw::BoxCollider>();
        box->isTrigger = true;
        auto* item = go->AddComponent<rw::ItemInformation>();
        item->typeItem = kind;
        item->startNow = true;
        return item;
    }
    // `point` is relative to the hero's position.
    void Touch(rw::GameObject* other, glm::vec3 point) {
        rw::Collision c;
        c.gameObject = other;
        c.contacts.push_back({pos() + point, glm::vec3(0, 1, 0), -0.01f});
        ctl->OnCollisionEnter(c);
    }
    // Contact points of each side of the standing hero.
    static constexpr glm::vec3 kFront{0, 1.5f, 0.5f};
    static constexpr glm::vec3 kLeft{-0.6f, 1.5f, 0};
    static constexpr glm::vec3 kRight{0.6f, 1.5f, 0};
    static constexpr glm::vec3 kFeet{0, 0, 0};
};

// The collision scene with the pursuer far behind and a slow-down hurdle to
// stumble on.
struct StumbleScene : CollisionScene {
    static constexpr glm::vec3 kAhead{0, 0.3f, 30};

    StumbleScene() {
        rw::Modules::distanceEnemy = 2;
        hurdle = Barrier(kAhead, rw::TypeFalling::back, {2.8f, 0.6f, 0.8f});
        hurdle->typeBarrier = rw::TypeBarrier::slowSpeed;
    }
    void Stumble() { Touch(hurdle->gameObject(), kFront); }
    rw::BarrierInformation* hurdle = nullptr;
};

}  // namespace rwtest
