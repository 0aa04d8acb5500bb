// EnemyController: restart, placing at a depth, showing the model, the
// delayed record of the hero and the per-frame driver.
#include "game/hero/enemy_controller.h"

#include <algorithm>

#include "engine/core/time.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"

namespace rw {

namespace {
constexpr float kFollowRate = 20.0f;  // share of the way to the copied point per second
}  // namespace

EnemyController* EnemyController::Main() {
    GameObject* enemy = Modules::mainEnemy.get();
    return enemy ? enemy->GetComponent<EnemyController>() : nullptr;
}

void EnemyController::Awake() { AddDumpSection(); }

void EnemyController::Start() { CallAniMenu(aniIdleStart, 1.0f); }

bool EnemyController::Following() {
    // The states over and stop are not excluded, so after a crash the copying goes on and Update
    // can still choose the end clip.
    if (Time::timeScale() == 0.0f) return false;
    const StatusGame s = Modules::statusGame;
    return s != StatusGame::menu && s != StatusGame::start && s != StatusGame::pause;
}

void EnemyController::ReStart(bool firstStart) {
    overGame = false;
    // Both records are emptied together, since equal positions in them describe the same physics
    // step; leftovers would replay the previous run.
    stepHero.clear();
    aniHero.clear();
    // Must come before the offset is measured, because it moves the pursuer to its starting place.
    SetNearFarPoint(true);
    myHero = HeroController::Main();
    if (HeroController* hero = myHero.get())
        detalPoint = hero->transform()->position() - transform()->position();
    if (!firstStart) PlayRun();
}

void EnemyController::SetNearFarPoint(bool newPointX) {
    const glm::vec3 now = transform()->position();
    const HeroController* hero = HeroController::Main();
    const bool near = Modules::distanceEnemy < 2;
    const glm::vec3 place(newPointX ? pointX : now.x, hero ? hero->transform()->position().y : now.y,
                          near ? pointZNear : pointZFar);
    transform()->SetPosition(place);
    // The target moves along with the jump; otherwise Update would pull the pursuer back towards
    // the old x and y.
    pointNewEnemy = place;
    if (near) {
        ShowMesh();
    } else {
        HideMesh();
    }
}

void EnemyController::SetMeshActive(bool on) const {
    // Switches the children and not the pursuer's own object, whose active flag stays as it was.
    for (Transform* child : transform()->children()) child->gameObject()->SetActive(on);
}

void EnemyController::ShowMesh() {
    if (Modules::useBonus) return;
    SetMeshActive(true);
}

void EnemyController::HideMesh() { SetMeshActive(false); }

bool EnemyController::MeshShown() const {
    const auto& children = transform()->children();
    // The empty test is needed because all_of is true for an empty list.
    return !children.empty() && std::all_of(children.begin(), children.end(), [](const Transform* c) {
        return c->gameObject()->activeSelf();
    });
}

void EnemyController::FixedUpdate() {
    HeroController* hero = myHero.get();
    if (!hero || !Following()) return;
    stepHero.push_back(hero->transform()->position());
    aniHero.push_back(hero->statusHero);
    // The copy runs timeDelayFollow steps behind: the oldest record is used
    // once that many newer ones exist.
    if (static_cast<int>(stepHero.size()) <= timeDelayFollow) return;
    // Taking off the restart offset keeps the sideways gap of the start. With a delay of 10, the
    // eleventh record makes the first one due; one is then added and one dropped per step, leaving
    // ten.
    const glm::vec3 t = stepHero.front() - detalPoint;
    const float z = transform()->position().z;
    // After a crash it heads for the lane the hero came from.
    const float x = Modules::statusGame == StatusGame::over ? hero->GetOldPoint().x : t.x;
    // Keeps its own z, as depth belongs to the near and far moves.
    pointNewEnemy = glm::vec3(x, t.y, z);
    mesRunAniNow = aniHero.front();
    stepHero.erase(stepHero.begin());
    aniHero.erase(aniHero.begin());
}

void EnemyController::Update() {
    if (!Following()) return;
    const StatusGame s = Modules::statusGame;
    if ((s == StatusGame::over || s == StatusGame::stop) && !overGame) ChooseEndClip();
    // A distance of 0 starts no move and is not remembered, so going 1, 0, 1 triggers nothing.
    if (Modules::distanceEnemy != oldDistanceEnemy && Modules::distanceEnemy != 0) {
        oldDistanceEnemy = Modules::distanceEnemy;
        MoveNearFarFollow();
    }
    if (mesMoveNearFar) RunMoveNearFarFollow();
    // Read after the depth move, so that writing p.z back keeps the step just made.
    const glm::vec3 p = transform()->position();
    // At 60 frames per second this covers a third of the remaining way; from 50 ms per frame the
    // cap of 1 lands on the target without overshooting.
    const float k = std::min(1.0f, kFollowRate * Time::deltaTime());
    transform()->SetPosition({p.x + (pointNewEnemy.x - p.x) * k, p.y + (pointNewEnemy.y - p.y) * k, p.z});
    if (mesRunAniNow != mesRunAniOld && s == StatusGame::play) {
        ShowAction(mesRunAniNow);
        mesRunAniOld = mesRunAniNow;
    }
    // A clip played once has ended: keep the action going.
    Animation* player = aniEnemy.get();
    // An ended fall clip is not restarted; the pursuer waits for the next copied action.
    if (s != StatusGame::over && player && !player->isPlaying() && mesRunAniNow != StatusHero::fall)
        ShowAction(mesRunAniNow);
}

}  // namespace rw
