/*
 * Switches between page containers by hiding one, showing another and then messaging the page's
 * component. The container is activated before the message goes out, so the component is reached
 * on a page already shown. Null containers are skipped throughout.
 */
#include "game/state/page_switch.h"

#include "engine/render/camera.h"
#include "game/state/modules.h"

namespace rw {

void OpenPageOrMenu(const Handle<GameObject>& page, GameObject* from) {
    GameObject* main = Modules::containMainGame.get();
    GameObject* target = page.get();
    GameObject* pageCamera = target ? Modules::GetChildGameObject(target, "MainCamera") : nullptr;
    if (!pageCamera) target = main;
    // When the fallback has made the main container the target, from may be that same object and
    // must stay visible.
    if (from && from != target) from->SetActive(false);
    if (target) target->SetActive(true);
    if (target == main || !target) SendToMainPage("ResetGame");
    else pageCamera->SendMessage("CallStart");
}

GameObject* MainPageObject() {
    Camera* cam = Camera::main();
    return cam ? cam->gameObject() : nullptr;
}

bool SendToMainPage(const std::string& method, const MethodArg& arg) {
    GameObject* page = MainPageObject();
    return page && page->SendMessage(method, arg);
}

void ReturnToMainPage(GameObject* from, bool play) {
    if (play) Modules::autoTapPlay = true;
    GameObject* main = Modules::containMainGame.get();
    if (from && from != main) from->SetActive(false);
    if (!main) return;
    main->SetActive(true);
    if (Modules::statusGame == StatusGame::over) SendToMainPage("ResetGame");
    else if (play) SendToMainPage("CheckTapNow");
}

}  // namespace rw
