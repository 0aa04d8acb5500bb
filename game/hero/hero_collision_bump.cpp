// HeroController: the side bump and the return to the lane the hero came
// from, and riding a wall on the board.
#include <cmath>

#include "engine/core/layers.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"

namespace rw {

namespace {
constexpr float kBarrierSearchRadius = 15.0f;
}  // namespace

// Takes a snapshot of the barriers around the hero at the moment of the bump. RunBackHero tests
// only this list, so barriers that come near later are not considered during the return.
void HeroController::GetCollWhenBack() {
    static const int kBarrierLayer = Layers::NameToLayer("KVR-Barrier");
    listCollCheck.clear();
    for (Collider* col : Physics::OverlapSphere(transform()->position(), kBarrierSearchRadius,
                                                1 << kBarrierLayer))
        listCollCheck.emplace_back(col);
}

// Starts the sideways return to the x of oldPointBefore; RunBackHero then moves the hero frame by
// frame. timeMore scales the return speed.
void HeroController::BackHero(float timeMore) {
    RemoveForceHero(true);
    speedBack = numSpeedAct * speedMoveBack * timeMore;
    numberLaneNew = numberLaneOld;
    // The direction of the return: from x = 2 back to x = 0 it is -1, from x = -2 it is 1.
    sightCheckBack = oldPointBefore.x < transform()->position().x ? -1 : 1;
    doneBackHero = false;
    if (Rigidbody* rb = Body()) {
        rb->SetIsKinematic(false);
        // Without gravity the hero does not sink while the return sets its x.
        rb->SetUseGravity(false);
        rb->interpolation = RigidbodyInterpolation::Interpolate;
    }
    mesStartBack = true;
    mesStartMove = false;
}

// Does nothing if a return is already running, so its speed and direction are kept. Otherwise it
// also ends the lane move, which would compete for x.
void HeroController::HandleBackHero(float timeMore) {
    if (!doneBackHero) return;
    BackHero(timeMore);
    doneMoveLeftRight = true;
    stopMoveLeftRight = true;
}

void HeroController::RunBackHero() {
    if (!mesStartBack) return;
    if (Modules::statusGame == StatusGame::flyScene) {
        mesStartBack = false;
        return;
    }
    glm::vec3 p = transform()->position();
    for (const Handle<Collider>& h : listCollCheck) {
        Collider* col = h.get();
        if (!col || !col->enabled() || !col->gameObject()->activeInHierarchy() || !col->bounds().Contains(p))
            continue;
        // Pushed back into a barrier remembered at the bump.
        if (Modules::useSkis) {
            // The board takes the hit and the return goes on. The break below stops after one
            // barrier, so a second overlapping one cannot hit the hero in the same frame.
            RebornSkis();
        } else {
            ColliderWithBarrier(TypeFalling::backScene);
            mesStartBack = false;
            return;
        }
        break;
    }
    const float targetX = oldPointBefore.x;
    const float step = speedBack * Time::deltaTime();
    const float dx = targetX - p.x;
    // Moves by at most one step and stops exactly on the target. From x = 2 to 0 with a step of
    // 0.3, dx is -2 and x becomes 1.7.
    p.x = std::abs(dx) <= step ? targetX : p.x + std::copysign(step, dx);
    p.z = 0.0f;
    transform()->SetPosition(p);
    // The product is positive while distance remains, here (0 - 1.7) * -1 = 1.7, and zero or less
    // on arrival or beyond it.
    if ((targetX - p.x) * static_cast<float>(sightCheckBack) <= 0.0f) SetDoneBackHero();
}

void HeroController::SetDoneBackHero() {
    RemoveSpeedSlow();
    mesStartBack = false;
    doneBackHero = true;
    handleJumpSkisWall = kWallNone;
    const StatusGame s = Modules::statusGame;
    // The flags above are cleared in every case, but flights and the bonus transition place the
    // hero themselves, so its position and body are left alone.
    if (s == StatusGame::flyScene || s == StatusGame::bonusEffect || AnyFlight()) return;
    glm::vec3 p = transform()->position();
    p.x = oldPointBefore.x;
    transform()->SetPosition(p);
    SetRigibodyNormal();
    PlayAniSeeSide();
    AddForceHero(kFallPush);
}

void HeroController::StartWallRide(bool leftWall) {
    JumpHero();
    // While this is set, ReactToSideContact ignores further side contacts and OnCollisionEnter
    // keeps the current clip kind.
    handleJumpSkisWall = leftWall ? kWallLeft : kWallRight;
    const bool magnet = Modules::useMagnet;
    if (leftWall) PlayKind(magnet ? TypeAniRun::wallLeftSkisMagnet : TypeAniRun::wallLeftSkis);
    else PlayKind(magnet ? TypeAniRun::wallRightSkisMagnet : TypeAniRun::wallRightSkis);
    // The board's sparks on the side of the wall.
    if (GameObject* board = skisNow.get()) board->SendMessage("PlayParticle", MethodArg(leftWall));
    doneMoveLeftRight = true;
    stopMoveLeftRight = true;
}

}  // namespace rw
