#include "game/state/page_switch.h"

#include "game/state/modules.h"

namespace rw {

namespace {
// The main page's component sits under the child "CamContent" of its
// container, or (the menu's stand-in) on the container itself.
GameObject* MainPageOf(GameObject* main) {
    GameObject* page = Modules::GetChildGameObject(main, "CamContent");
    return page ? page : main;
}
}  // namespace

void OpenPageOrMenu(const Handle<GameObject>& page, GameObject* from) {
    GameObject* main = Modules::containMainGame.get();
    GameObject* target = page.get();
    if (!target) target = main;
    if (from && from != target) from->SetActive(false);
    if (!target) return;
    target->SetActive(true);
    if (target == main) MainPageOf(main)->SendMessage("ResetGame");
    else if (GameObject* cam = Modules::GetChildGameObject(target, "MainCamera")) cam->SendMessage("CallStart");
}

void ReturnToMainPage(GameObject* from, bool play) {
    if (play) Modules::autoTapPlay = true;
    GameObject* main = Modules::containMainGame.get();
    if (from && from != main) from->SetActive(false);
    if (!main) return;
    main->SetActive(true);
    GameObject* page = MainPageOf(main);
    if (Modules::statusGame == StatusGame::over) page->SendMessage("ResetGame");
    else if (play) page->SendMessage("CheckTapNow");
}

}  // namespace rw
