// EnemyController: the field and method list (content, copies, calls by
// name, state dump) and the "enemy" section of the state dump.
#include <cmath>

#include "engine/core/state_dump.h"
#include "game/hero/enemy_controller.h"
#include "game/hero/hero_controller.h"

namespace rw {

namespace {
// Tolerance for comparing depths as floats: with near at -3, a z of -3.0005 still counts as near.
constexpr float kAtDepth = 1e-3f;

// "near" or "far" at either depth, "between" on the way.
const char* DepthName(const EnemyController& e) {
    const float z = e.transform()->position().z;
    // Near is tested first, so it wins if both depths are set to the same value.
    if (std::abs(z - e.pointZNear) < kAtDepth) return "near";
    if (std::abs(z - e.pointZFar) < kAtDepth) return "far";
    return "between";
}
}  // namespace

// The strings are the keys by which fields and methods are found, so renaming a member in C++ need
// not change its key, while changing a key breaks whatever uses the old one. The private aniNow_
// is not listed; the dump gets it through ClipNow().
void EnemyController::Reflect(Reflector& r) {
    r.Field("aniEnemy", aniEnemy);
    r.Field("aniRun", aniRun);
    r.Field("aniJump", aniJump);
    r.Field("aniFall", aniFall);
    r.Field("aniStan", aniStan);
    r.Field("aniAttack", aniAttack);
    r.Field("aniIdleStart", aniIdleStart);
    r.Field("numEditSpeed", numEditSpeed);
    r.Field("mesRunAniNow", mesRunAniNow);
    r.Field("mesRunAniOld", mesRunAniOld);
    r.Field("detalPoint", detalPoint);
    r.Field("timeDelayFollow", timeDelayFollow);
    r.Field("playAudio", playAudio);
    // With the default delay of 10, each of these two lists holds ten entries between physics
    // steps once the copy is running.
    r.Field("stepHero", stepHero);
    r.Field("aniHero", aniHero);
    r.Field("speedMoveNearFar", speedMoveNearFar);
    r.Field("pointZNear", pointZNear);
    r.Field("pointZFar", pointZFar);
    r.Field("pointX", pointX);
    r.Field("oldDistanceEnemy", oldDistanceEnemy);
    r.Field("mesMoveNearFar", mesMoveNearFar);
    r.Field("overGame", overGame);
    r.Field("myHero", myHero);
    r.Field("pointNewEnemy", pointNewEnemy);
    r.Field("speedMove", speedMove);
    r.Field("pointFinalMove", pointFinalMove);
    r.Field("sightCheckMove", sightCheckMove);

    // CallAniNew and CallAniMenu are not in this list, so it gives no access to them by name.
    r.Method("ReStart", &EnemyController::ReStart);
    r.Method("SetNearFarPoint", &EnemyController::SetNearFarPoint);
    r.Method("ShowMesh", &EnemyController::ShowMesh);
    r.Method("HideMesh", &EnemyController::HideMesh);
    r.Method("MoveNearFarFollow", &EnemyController::MoveNearFarFollow);
    r.Method("RunMoveNearFarFollow", &EnemyController::RunMoveNearFarFollow);
}

void EnemyController::AddDumpSection() {
    // The lambda captures nothing and looks the pursuer up at each dump, so it holds no pointer to
    // an instance that may be gone.
    StateDump::AddSection("enemy", [] {
        EnemyController* enemy = Main();
        // Built as json explicitly, because both returns of the lambda must have the same type.
        if (!enemy) return nlohmann::json(nullptr);
        // The reflected fields come first; a key added below replaces a field of the same name.
        nlohmann::json out = StateDump::Fields(*enemy);
        const glm::vec3 p = enemy->transform()->position();
        out["position"] = {p.x, p.y, p.z};
        out["shown"] = enemy->MeshShown();
        out["depth"] = DepthName(*enemy);
        // The clip playing now, or null once a clip played once has ended.
        out["aniPlaying"] = enemy->ClipPlaying() ? nlohmann::json(enemy->ClipNow()) : nlohmann::json(nullptr);
        return out;
    });
}

}  // namespace rw
