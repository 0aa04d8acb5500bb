/*
 * Puts one posed copy of the hero behind a handle that the caller owns, and takes it away again.
 * Showing first removes whatever the handle holds, so repeated calls never stack copies. A pose is
 * turned into a world point once, when the copy is made, so the copy does not follow a camera that
 * moves later.
 */
#include "game/screens/page_hero_display.h"

#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"

namespace rw {

namespace {

// A page's copy takes no part in the physics of the track.
void DropPhysics(GameObject& copy) {
    std::vector<Collider*> colliders;
    copy.GetComponentsInChildren(colliders, true);
    for (Collider* c : colliders) c->SetEnabled(false);
}

}  // namespace

void ShowHeroCopy(Handle<GameObject>& shown, HeroShow how, const HeroPose& pose, int showMenu) {
    RemoveHeroCopy(shown);
    GameObject* hero = Modules::mainCharacter.get();
    // Needed for the stunned pose too, because that model is a field of the hero's controller.
    HeroController* source = hero ? hero->GetComponent<HeroController>() : nullptr;
    if (!source) return;
    const GameObject* model = how == HeroShow::stunned ? source->modelIdelStun.get() : hero;
    if (!model) return;
    const glm::quat rotation(glm::radians(pose.angle));
    GameObject* copy = Engine::Current().Instantiate(*model, FromCamera(pose.position), rotation);
    copy->SetActive(true);
    copy->transform()->SetLocalScale(pose.scale);
    DropPhysics(*copy);
    // Stored before the controller check, so a model without a HeroController is still removed
    // later; it just gets no menu setup or clip.
    shown = copy;
    HeroController* ctl = copy->GetComponent<HeroController>();
    if (!ctl) return;
    ctl->SetupShowMenu(showMenu);
    ctl->CallAniMenu(how == HeroShow::running ? ctl->aniRunNormal : ctl->aniIdleMenu, 1.0f, true);
}

glm::vec3 FromCamera(const glm::vec3& offset) {
    const Camera* cam = Camera::main();
    return cam ? cam->transform()->position() + offset : offset;
}

void RemoveHeroCopy(Handle<GameObject>& shown) {
    if (GameObject* copy = shown.get()) {
        // Sent before Destroy, while the copy can still receive it.
        copy->BroadcastMessage("RemoveShadow");
        Destroy(copy);
    }
    shown = nullptr;
}

}  // namespace rw
