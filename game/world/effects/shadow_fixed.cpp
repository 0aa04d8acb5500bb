/*
 * Keeps a shadow object on the ground beneath a point by casting a ray downwards each frame. Awake
 * turns the allowed layer names into the mask that Update's ray uses. Update hides the shadow when
 * there is no ground or the bonus effect runs, and otherwise passes the hit point to Show, which
 * creates the shadow on first need and moves it afterwards.
 */
#include "game/world/effects/shadow_fixed.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/physics/physics.h"
#include "engine/render/frames_drawn.h"
#include "game/state/modules.h"

namespace rw {

namespace {
bool Shown(const Handle<GameObject>& page) { return page && page->activeInHierarchy(); }
}  // namespace

void ShadowFixed::Awake() {
    mask_ = 0;
    for (const std::string& name : colliderAllow) {
        const int layer = Layers::NameToLayer(name);
        if (layer < 0) throw ContentError("ShadowFixed on \"" + this->name() + "\": unknown layer \"" + name + "\"");
        // One bit per layer: layers 3 and 8 give 8 + 256 = 264. A negative index can't be shifted,
        // hence the throw above.
        mask_ |= 1 << layer;
    }
}

void ShadowFixed::Update() {
    // The shadow is only ever seen: without drawing, its ray is not cast.
    if (!FramesDrawn::enabled()) return;
    const bool best = Shown(Modules::containHighScore);
    // Show parents a new shadow to one of these two pages, so one must be visible before going on.
    if (!best && !Shown(Modules::containMainGame)) return;
    GameObject* shadow = shadowShow.get();
    if (Modules::statusGame == StatusGame::bonusEffect) {
        if (shadow) shadow->SetActive(false);
        return;
    }
    // Without a configured point the ray starts at this component's own object.
    const GameObject* from = pointRaycast ? pointRaycast.get() : gameObject();
    RaycastHit ground;
    if (!Physics::Raycast(from->transform()->position(), {0.0f, -1.0f, 0.0f}, &ground, kRayLength, mask_,
                          QueryTriggerInteraction::Ignore)) {
        if (shadow) shadow->SetActive(false);
        return;
    }
    hit = ground.point;
    Show(hit);
}

void ShadowFixed::Show(const glm::vec3& at) {
    GameObject* shadow = shadowShow.get();
    if (!shadow) {
        const GameObject* tmpl = fakeShadow.get();
        if (!tmpl) return;
        // The high score page takes precedence when both are shown. As the page's child, the
        // shadow disappears with it.
        const Handle<GameObject>& page = Shown(Modules::containHighScore) ? Modules::containHighScore
                                                                          : Modules::containMainGame;
        // glm's quaternion takes w first, so this is the identity rotation.
        shadow = Engine::Current().Instantiate(*tmpl, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), page->transform());
        shadowShow = shadow;
    }
    if (!shadow->activeSelf()) shadow->SetActive(true);
    // Raised by kLift above the hit point, while `hit` keeps the unraised one.
    shadow->transform()->SetPosition(at + glm::vec3(0.0f, kLift, 0.0f));
}

void ShadowFixed::RemoveShadow() {
    if (GameObject* shadow = shadowShow.get()) Destroy(shadow);
    // With the handle cleared, the next Show makes a fresh copy from fakeShadow.
    shadowShow = nullptr;
}

void ShadowFixed::SetActiveShadow(bool value) {
    // Hiding lasts only until an Update finds ground again, since Show switches the shadow back
    // on.
    if (GameObject* shadow = shadowShow.get()) shadow->SetActive(value);
}

void ShadowFixed::Reflect(Reflector& r) {
    r.Field("fakeShadow", fakeShadow);
    r.Field("pointRaycast", pointRaycast);
    r.Field("colliderAllow", colliderAllow);
    r.Field("shadowShow", shadowShow);
    r.Field("hit", hit);
    r.Method("RemoveShadow", &ShadowFixed::RemoveShadow);
    r.Method("SetActiveShadow", &ShadowFixed::SetActiveShadow);
}

}  // namespace rw
