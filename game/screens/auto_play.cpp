#include "game/screens/auto_play.h"

#include "engine/core/engine.h"
#include "game/screens/page_main_game.h"
#include "game/services/advert_panel.h"
#include "game/state/modules.h"

namespace rw {

namespace {
// The root of a shown advert (content/prefabs/ui/advert_panel.json).
constexpr const char* kAdvertPanel = "AdvertPanel";

bool Shown(const Handle<GameObject>& h) { return h && h->activeInHierarchy(); }
}  // namespace

void AutoPlay::Update() {
    if (!enabled) return;
    CloseEndOfRun();
    PageMainGame* page = PageMainGame::OnMainCamera();
    if (!page || !page->CanTapToPlay()) return;
    // A scripted run plays without the first-run guide (the stored flag is
    // kept for a player's run).
    Modules::gameGuide = "NO";
    page->ClickPlayGame(false);
}

void AutoPlay::CloseEndOfRun() {
    if (GameObject* advert = Engine::Current().Find(kAdvertPanel)) {
        // Ignored until the advert may be closed.
        if (auto* panel = advert->GetComponent<AdvertPanel>()) panel->ButtonCloseClick();
        return;
    }
    if (Shown(Modules::mesNotEnoughKey)) Modules::mesNotEnoughKey->SendMessage("ButtonCancel");
    if (Shown(Modules::bonusFirstBox)) Modules::bonusFirstBox->SendMessage("ButtonCloseBox");
    if (Shown(Modules::containOpenBox))
        if (GameObject* cam = Modules::GetChildGameObject(Modules::containOpenBox.get(), "MainCamera"))
            cam->SendMessage("TapScene");
}

void AutoPlay::Reflect(Reflector&) {}

}  // namespace rw
