/*
 * Switches pages by activating one container object and deactivating another, then messages the
 * shown page so that it starts itself or resets to the menu.
 */
#include "game/state/page_switch.h"

#include "game/state/modules.h"

namespace rw {

void OpenPageOrMenu(const Handle<GameObject>& page, GameObject* from) {
    GameObject* main = Modules::containMainGame.get();
    GameObject* target = page.get();
    if (!target) target = main;
    // Runs before the null check, so `from` is hidden even when there is no page to show in its
    // place.
    if (from && from != target) from->SetActive(false);
    if (!target) return;
    target->SetActive(true);
    if (target == main) main->SendMessage("ResetGame");
    else if (GameObject* cam = Modules::GetChildGameObject(target, "MainCamera")) cam->SendMessage("CallStart");
}

}  // namespace rw
