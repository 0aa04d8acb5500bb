// HeroController: which side of the hero a contact touched, the reaction to
// each side (landing, bump, wall ride, stumble, crash, board save), and
// running off the edge of the floor.
#include <cmath>

#include "engine/physics/collision.h"
#include "engine/physics/primitive_colliders.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"
#include "game/world/barrier_information.h"

namespace rw {

namespace {
constexpr float kBottomBand = -0.4f;      // local height of the collider's sole
constexpr float kBottomBandDown = -0.1f;  // the same while rolling (halved collider)
constexpr float kSideBand = 0.05f;
constexpr float kSameLane = 1.5f;         // an object this close in x stands in the old lane
constexpr float kBarrierFaceDrop = 1.5f;  // hits this far below a barrier's top hit its face

// Zero stands for no object. The result is only compared with checkEnterExitCol to match an exit
// with its enter.
int IdentityOf(const GameObject* go) { return go ? static_cast<int>(go->slot()) : 0; }
}  // namespace

// Gives the point in units of the box size, so each face lies at 0.5 or -0.5. For a box 2 high
// centred at y = 1, a contact at y = 0.1 gives (0.1 - 1) / 2 = -0.45, which is within the bottom
// band.
glm::vec3 HeroController::BoxLocal(const glm::vec3& p) const {
    const BoxCollider* box = HeroBox();
    if (!box) return transform()->InverseTransformPoint(p);
    // The hero never turns, so the box is axis-aligned around its centre.
    const Transform* t = box->transform();
    return (p - (t->position() + box->center)) / (box->size() * t->lossyScale());
}

// Works in two stages: the contact point gives a side, then the barrier's kind and wall flags may
// override it. It also records the floor object in checkEnterExitCol when the result is bottom.
TypeCollider HeroController::ClassifyContact(const Collision& c) {
    const GameObject* other = c.gameObject;
    const int id = IdentityOf(other);
    const auto* barrier = other ? other->GetComponent<BarrierInformation>() : nullptr;
    const glm::vec3 otherPos = other ? other->transform()->position() : glm::vec3(0.0f);
    const bool inOldLane = std::abs(otherPos.x - oldPointBefore.x) < kSameLane;
    // The default, kept when there are no contact points or no rule below applies.
    TypeCollider side = TypeCollider::front;
    if (!c.contacts.empty()) {
        // Only the last contact point decides.
        const glm::vec3 p = c.contacts.back().point;
        const glm::vec3 l = BoxLocal(p);
        if (l.y < (isDown ? kBottomBandDown : kBottomBand)) {
            side = TypeCollider::bottom;
            if (barrier && barrier->typeBarrier != TypeBarrier::neverFall) {
                const Transform* bt = other->transform();
                // A low hit on a barrier is a crash into its face, not a landing. With height 4
                // and centre y = 2 the limit is 2 + 2 - 1.5 = 2.5: a hit at 2 is front, one at 3
                // stays bottom.
                if (p.y < bt->localScale().y * 0.5f + bt->position().y - kBarrierFaceDrop)
                    side = TypeCollider::front;
            }
        } else if (l.x < -kSideBand || l.x > kSideBand) {
            // A side touch on an object in the lane the hero came from counts as a head-on hit;
            // one in another lane is a bump.
            side = inOldLane ? TypeCollider::front : l.x < 0.0f ? TypeCollider::left : TypeCollider::right;
        } else if (otherPos.z < transform()->position().z ||
                   (barrier && barrier->typeBarrier == TypeBarrier::neverFall && inOldLane)) {
            side = TypeCollider::bottom;
        }
    }
    // Wall flags beat the computed side. The object is remembered as the floor only if the side is
    // still bottom.
    auto wallRule = [&] {
        if (barrier->isWallLeft) side = TypeCollider::left;
        else if (barrier->isWallRight) side = TypeCollider::right;
        else if (side == TypeCollider::bottom) checkEnterExitCol = id;
    };
    if (!barrier) {
        if (side == TypeCollider::bottom) checkEnterExitCol = id;
    } else if (barrier->typeBarrier == TypeBarrier::slowSpeed) {
        // Slowing barriers give this result wherever they were touched, and are never recorded as
        // floor.
        side = TypeCollider::slower;
    } else if (barrier->typeBarrier == TypeBarrier::alwaysFall) {
        side = TypeCollider::front;
        // The side is front here, so only the wall flags can still change it.
        wallRule();
    } else if (side == TypeCollider::bottom || side == TypeCollider::front) {
        wallRule();
    }
    return side;
}

void HeroController::OnCollisionEnter(const Collision& c) {
    if (onlyShowMenu >= 1) return;
    const StatusGame s = Modules::statusGame;
    if (s != StatusGame::play && s != StatusGame::flyScene) {
        // Outside play and flight nothing reacts, but the object is remembered so that leaving it
        // after play resumes is noticed.
        checkEnterExitCol = IdentityOf(c.gameObject);
        return;
    }
    doneJumpHero = true;
    // Kept during a flight because ReactToContact checks it for balloonDriver, and kept on a wall
    // ride so the ride's clip stays current.
    if (s != StatusGame::flyScene && handleJumpSkisWall == kWallNone) mesAniRunNow = TypeAniRun::none;
    typeCollider = ClassifyContact(c);
    if (AnyFlight()) return;
    ReactToContact(c, c.gameObject ? c.gameObject->GetComponent<BarrierInformation>() : nullptr);
}

void HeroController::ReactToContact(const Collision& c, const BarrierInformation* barrier) {
    switch (typeCollider) {
        case TypeCollider::bottom:
            // Floor contacts matter only during a fall; while running from one piece of floor to
            // the next they change nothing.
            if (!checkFalling) return;
            if (Modules::statusGame != StatusGame::flyScene) HandleOnTerrain();
            else if (mesAniRunNow == TypeAniRun::balloonDriver) LandBalloon(c.gameObject);
            return;
        case TypeCollider::left:
        case TypeCollider::right: ReactToSideContact(barrier); return;
        case TypeCollider::front:
            // The board is checked first, so it also saves the hero from objects without barrier
            // information. Without a board, such objects cause no crash.
            if (Modules::useSkis) {
                RebornSkis();
            } else if (barrier) {
                Modules::PlayAudioClipFree(Modules::audioColliderDie, false);
                ColliderWithBarrier(barrier->typeFalling);
            }
            return;
        case TypeCollider::slower: ColliderObjectSlowSpeed(); return;
        case TypeCollider::top: return;
    }
}

void HeroController::ReactToSideContact(const BarrierInformation* barrier) {
    if (!doneBackHero) {
        // A second side contact while bouncing back.
        if (Modules::useSkis) RebornSkis();
        else ColliderWithBarrier(TypeFalling::backScene);
        return;
    }
    // A wall ride already under way is not disturbed by more side contacts.
    if (handleJumpSkisWall != kWallNone) return;
    if (barrier && barrier->supportSkis && Modules::useSkis) {
        StartWallRide(typeCollider == TypeCollider::left);
        return;
    }
    ColliderObjectSlowSpeed();
    GetCollWhenBack();
    // The stumble above may have become a crash, whose HandleBackHero has already started the
    // return. With distanceEnemy at 1 and no board, it drops to 0 and that happens.
    if (!doneBackHero) return;
    BackHero(1.0f);
    doneMoveLeftRight = true;
    stopMoveLeftRight = true;
}

void HeroController::OnCollisionExit(const Collision& c) {
    if (onlyShowMenu >= 1 || Modules::statusGame != StatusGame::play) return;
    // Only leaving the last recorded floor counts. When the hero runs from block A onto B,
    // entering B records B, so the later exit from A is ignored.
    if (IdentityOf(c.gameObject) != checkEnterExitCol) return;
    // Lane changes, jumps and bounces leave the floor on purpose and control the hero themselves.
    if (!doneMoveLeftRight || mesStartJump || !doneBackHero) return;
    SetRigibodyNormal();
    AddForceHero(kFallPush);
    // The push down has already been applied. A rolling hero, or one with ground close below,
    // keeps its clip and does not enter the falling state.
    if (isDown || CheckNearGround(kLedgeDrop)) return;
    checkFalling = true;
    SetAniFalling();
    ResetCameraFollowTime();
}

}  // namespace rw
