#include "game/hero/hero_starter.h"

#include "engine/anim/animator.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "game/hero/camera_controller.h"
#include "game/hero/enemy_controller.h"
#include "game/hero/hero_controller.h"
#include "game/hero/list_character_use.h"
#include "game/state/modules.h"

namespace rw {

namespace {
// Trigger of the main camera's animator that plays its intro into the run pose.
constexpr const char* kIntroTrigger = "TriPlay";
}  // namespace

void HeroStarter::Awake() {
    if (hero) Modules::mainCharacter = hero.get();
    if (enemy) Modules::mainEnemy = enemy.get();
}

void HeroStarter::Update() {
    const bool tapToPlay = Modules::statusGame == StatusGame::menu && Input::GetMouseButtonDown(0);
    if (Modules::statusGame != StatusGame::play && !tapToPlay) return;
    SetEnabled(false);
    StartRun();
}

void HeroStarter::StartRun() {
    HeroController* ctl = HeroController::Main();
    if (!ctl) return;
    const glm::vec3 start = pointShowHero ? pointShowHero->transform()->position() : glm::vec3(0.0f);
    ctl->transform()->SetPosition({start.x, start.y + Modules::pointHeroTerrain, 0.0f});
    ctl->SetupShowMenu(0);
    ctl->mySkis = ListCharacterUse::FindSkis(Modules::codeSkisUse);
    Modules::statusGame = StatusGame::play;
    ctl->ReStart();
    if (EnemyController* pursuer = EnemyController::Main()) pursuer->ReStart(false);
    if (panelGameGuide) Modules::panelGameGuide = panelGameGuide.get();
    if (containButtonBuy) Modules::containButtonBuy = containButtonBuy.get();
    Camera* cam = Camera::main();
    if (!cam) return;
    if (auto* animator = cam->gameObject()->GetComponent<Animator>()) animator->SetTrigger(kIntroTrigger);
    // The touch input on the main camera starts its guide; it sits above the
    // hero, so it is called by name.
    cam->gameObject()->SendMessage("ResetGuide");
    cam->gameObject()->SendMessage("StartGuide");
}

void HeroStarter::Reflect(Reflector& r) {
    r.Field("hero", hero);
    r.Field("enemy", enemy);
    r.Field("pointShowHero", pointShowHero);
    r.Field("panelGameGuide", panelGameGuide);
    r.Field("containButtonBuy", containButtonBuy);
}

}  // namespace rw
