#include "game/screens/auto_play.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "game/screens/page_main_game.h"
#include "game/services/advert_panel.h"
#include "game/state/modules.h"

namespace rw {

namespace {
// The root of a shown advert (content/prefabs/ui/advert_panel.json).
constexpr const char* kAdvertPanel = "AdvertPanel";

bool Shown(const Handle<GameObject>& h) { return h && h->activeInHierarchy(); }

// Calls `method` on the component of a shown page (on its child "MainCamera").
void SendToPage(const Handle<GameObject>& page, const char* method) {
    if (GameObject* cam = Modules::GetChildGameObject(page.get(), "MainCamera")) cam->SendMessage(method);
}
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
    if (Shown(Modules::containOpenBox)) SendToPage(Modules::containOpenBox, "TapScene");
    if (Shown(Modules::containHighScore)) SendToPage(Modules::containHighScore, "TapToContinue");
    const bool results = Shown(Modules::containAchievement) && Modules::statusGame == StatusGame::over;
    resultsShown_ = results ? resultsShown_ + Time::deltaTime() : 0.0f;
    if (resultsShown_ >= kResultsSeconds) {
        resultsShown_ = 0.0f;
        SendToPage(Modules::containAchievement, "ButtonPlayClick");
    }
}

void AutoPlay::Reflect(Reflector&) {}

}  // namespace rw
