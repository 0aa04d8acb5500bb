// EnemyController: the run between the near and the far depth when the
// distance changes, with the pursuer's near and far sounds.
#include <algorithm>

#include "engine/core/time.h"
#include "game/hero/enemy_controller.h"
#include "game/state/modules.h"

namespace rw {

void EnemyController::MoveNearFarFollow() {
    speedMove = static_cast<float>(speedMoveNearFar) * Modules::speedGame;
    const bool toFar = oldDistanceEnemy == 2;
    if (playAudio) Modules::PlayAudioClipFree(toFar ? Modules::audioPoFar : Modules::audioPoNear, false);
    pointFinalMove = toFar ? pointZFar : pointZNear;
    sightCheckMove = toFar ? -1 : 1;
    // Seen as it comes in; on the way out it stays seen until it is far.
    if (!toFar) ShowMesh();
    mesMoveNearFar = true;
}

void EnemyController::RunMoveNearFarFollow() {
    glm::vec3 p = transform()->position();
    const float step = speedMove * Time::deltaTime();
    p.z += std::clamp(pointFinalMove - p.z, -step, step);
    transform()->SetPosition(p);
    if ((pointFinalMove - p.z) * static_cast<float>(sightCheckMove) > 0.0f) return;
    mesMoveNearFar = false;
    if (sightCheckMove < 0) HideMesh();
}

}  // namespace rw
