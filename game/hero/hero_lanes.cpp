// HeroController: lane changes, the one-deep queue of the next move, and
// placing the hero in an item's lane.
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/random.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"

namespace rw {

// Slides the hero between the lanes -1, 0 and 1, whose x is the lane number times moveLeftRight.
// MoveSide accepts, queues or drops a swipe, MoveHero sets the target lane, RunMoveHero steps
// towards it, and SetDoneMoveLeftRight settles the hero and replays the queue. numberLaneOld keeps
// the lane he came from until he arrives, while numberLaneNew is the target. addMoreMove holds one
// move, so a later swipe replaces the one waiting.
void HeroController::MoveLeft(bool checkMoreMove) { MoveSide(true, checkMoreMove); }
void HeroController::MoveRight(bool checkMoreMove) { MoveSide(false, checkMoreMove); }

void HeroController::MoveSide(bool moveLeft, bool checkMoreMove) {
    if (Modules::statusGame != StatusGame::play) return;
    if (BusyMoving()) {
        if (checkMoreMove) addMoreMove = moveLeft ? kQueueLeft : kQueueRight;
        return;
    }
    const bool atEdge = moveLeft ? numberLaneOld < 0 : numberLaneOld > 0;
    // In the guide, the bonus and flights a swipe off the outer lane is dropped. Elsewhere it goes
    // on: from lane 1 to the right the target is lane 2.
    if (atEdge && (Modules::gameGuide == "YES" || Modules::useBonus || AnyFlight())) return;
    AdvanceGuide(moveLeft ? 0 : 1);
    Modules::PlayAudioClipFree(Modules::audioSwipeMove, false);
    MoveHero(moveLeft);
    // A hero in a normal jump or a fall keeps his clip while he slides; in a flight he gets the
    // side clip.
    const bool normalJumpInAir = !doneJumpHero && !AnyFlight();
    if (!normalJumpInAir && !checkFalling) PlaySideClip(moveLeft);
}

void HeroController::MoveHero(bool moveLeft) {
    if (handleJumpSkisWall != kWallNone) {
        numberLaneNew = numberLaneOld;
        // On a wall ride, a swipe towards the wall being ridden changes nothing more; one away
        // from it starts a move.
        if ((moveLeft && handleJumpSkisWall == kWallLeft) ||
            (!moveLeft && handleJumpSkisWall == kWallRight))
            return;
    }
    ResetDown(false, false);
    speedMove = numSpeedAct * speedMoveLeftRight;
    ResetCameraFollowTime();
    RefreshOldPoint();
    doneMoveLeftRight = false;
    numberLaneNew = numberLaneOld + (moveLeft ? -1 : 1);
    sightCheckMove = numberLaneNew < numberLaneOld ? -1 : 1;
    stopMoveLeftRight = false;
    mesStartMove = true;
    addMoreMove = kQueueNone;
}

void HeroController::RunMoveHero() {
    if (Modules::statusGame == StatusGame::flyScene || Modules::statusGame == StatusGame::bonusEffect)
        mesStartMove = false;
    if (!mesStartMove || stopMoveLeftRight) return;
    glm::vec3 p = transform()->position();
    const float targetX = static_cast<float>(numberLaneNew) * moveLeftRight;
    const float step = speedMove * Time::deltaTime();
    const float dx = targetX - p.x;
    // With moveLeftRight 3 and lane 1, an x of 2.9 and a step of 0.2 give exactly 3.
    p.x = std::abs(dx) <= step ? targetX : p.x + std::copysign(step, dx);
    p.z = 0.0f;
    transform()->SetPosition(p);
    // The sign makes one test serve both directions: zero or less means the target is reached or
    // passed.
    if ((targetX - p.x) * static_cast<float>(sightCheckMove) <= 0.0f) SetDoneMoveLeftRight();
}

void HeroController::SetDoneMoveLeftRight() {
    handleJumpSkisWall = kWallNone;
    RemoveSpeedSlow();
    mesStartMove = false;
    doneMoveLeftRight = true;
    glm::vec3 p = transform()->position();
    p.x = static_cast<float>(numberLaneNew) * moveLeftRight;
    transform()->SetPosition(p);
    // Has to precede the queue below, because the next move counts its target from numberLaneOld.
    numberLaneOld = numberLaneNew;
    oldPointBefore = p;
    SetFallingAfterAction(true, true);
    AutoControlLast();
}

// Passes true on, so a move that is still blocked goes back into the queue. Side moves off an
// outer lane are not replayed.
void HeroController::AutoControlLast() {
    if (Modules::statusGame != StatusGame::play) return;
    switch (addMoreMove) {
        case kQueueLeft:
            if (numberLaneOld != -1) MoveLeft(true);
            break;
        case kQueueRight:
            if (numberLaneOld != 1) MoveRight(true);
            break;
        case kQueueUp: MoveUp(true); break;
        case kQueueDown: MoveDown(true); break;
        default: break;
    }
}

void HeroController::SetLaneFollowItem(float pointItems) {
    const int r = RoundToInt(pointItems);
    // Rounded x of 2 or more is the right lane, -2 or less the left: 1.6 gives lane 1, 1.4 gives
    // lane 0.
    const int lane = r <= -2 ? -1 : r >= 2 ? 1 : 0;
    numberLaneOld = numberLaneNew = lane;
    glm::vec3 p = transform()->position();
    p.x = static_cast<float>(lane) * moveLeftRight;
    transform()->SetPosition(p);
    oldPointBefore = p;
}

}  // namespace rw
