/*
 * Broadcasts a language change by message name. The trees under Canvas roots go first, then the
 * main game container, the main page and the caller's boxes. The container and the boxes are
 * skipped when a Canvas tree already holds them, so they are not refreshed twice.
 */
#include "game/state/interface_language.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "game/state/modules.h"
#include "game/state/page_switch.h"

namespace rw {

namespace {

constexpr const char* kChangeAllLanguage = "ChangeAllLanguage";

void SendToTree(GameObject& go) {
    go.SendMessage(kChangeAllLanguage);
    // A copy: a refresh may add or remove rows.
    const std::vector<Transform*> kids = go.transform()->children();
    for (Transform* child : kids) SendToTree(*child->gameObject());
}

// Only the topmost object's Canvas counts, to match the walk over roots; a Canvas further down
// does not make a tree reached.
bool InsideCanvasTree(const GameObject& go) {
    for (const Transform* t = go.transform(); t; t = t->parent())
        if (!t->parent() && t->gameObject()->GetComponent<Canvas>()) return true;
    return false;
}

}  // namespace

void ChangeAllLanguageOfInterface(std::initializer_list<GameObject*> alsoReach) {
    if (!Engine::HasCurrent()) return;
    // A copy: nothing here should create roots, but a refresh must not break the walk.
    const std::vector<GameObject*> roots = Engine::Current().roots();
    for (GameObject* root : roots)
        if (root->GetComponent<Canvas>()) SendToTree(*root);
    GameObject* main = Modules::containMainGame.get();
    if (main && !InsideCanvasTree(*main)) SendToTree(*main);
    // The page alone gets this message; its children are not walked from here.
    if (GameObject* page = MainPageObject(); page && page != main) page->SendMessage(kChangeAllLanguage);
    for (GameObject* box : alsoReach)
        if (box && box != Modules::containMainGame.get() && !InsideCanvasTree(*box)) SendToTree(*box);
}

}  // namespace rw
