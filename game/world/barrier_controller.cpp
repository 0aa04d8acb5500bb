/*
 * Takes a barrier through one placement. CallStart decides whether it hides, gives way or stays,
 * and only a barrier that stays sets startNow. FixedUpdate idles without that flag; with it, it
 * moves the barrier, switches it off far behind and calls HornMoment once, guarded by statusPlay.
 * ResetBarrier clears startNow, which stops all of this until another CallStart.
 */
#include "game/world/barrier_controller.h"

#include <cmath>

#include "engine/audio/sound_library.h"
#include "engine/core/random.h"
#include "game/state/modules.h"
#include "game/world/give_way.h"

namespace rw {

namespace {
// The horn sounds only for a hero this close in height and sideways.
constexpr float kHornHeight = 7.0f;
constexpr float kHornLateral = 5.0f;
// Short barriers are left out while the jetpack or hoverbike runs.
constexpr float kShortBarrier = 3.0f;
}  // namespace

void BarrierController::Awake() {
    if (!audioHorn.empty()) horn_ = SoundLibrary::Get(audioHorn);
}

void BarrierController::CallStart() {
    GameObject& self = *gameObject();
    if (Modules::gameGuide == "YES") {
        self.SetActive(false);
        return;
    }
    // The position is the centre, so a barrier at depth 50 with length 20 has its near edge at 40.
    const float nearEdge = transform()->position().z - 0.5f * lengthBarrier;
    if (!StateAllowsContent(nearEdge)) {
        self.SetActive(false);
        return;
    }
    if ((Modules::useRocket || Modules::useCable) && lengthBarrier <= kShortBarrier) {
        self.SetActive(false);
        return;
    }
    if (Random::Range(0, 100) < percentShow) {
        // The horn of an earlier placement may have left the lights on and statusPlay set, so both
        // are reset before the barrier runs again.
        if (listLights) listLights->SetActive(false);
        statusPlay = false;
        startNow = true;
        return;
    }
    GiveWay(self, objectOther.get());
}

void BarrierController::FixedUpdate() {
    if (!startNow || Modules::statusGame != StatusGame::play) return;
    Transform* t = transform();
    glm::vec3 pos = t->position();
    // Measured before the move, so the hide test below still uses the position from the start of
    // this step.
    const float nearEdge = pos.z - 0.5f * lengthBarrier;
    if (nearEdge <= Modules::rangeRunObj && speedMove != 0) {
        pos.z += speedMove * Modules::speedGame;
        t->SetPosition(pos);
    }
    // Amounts to a test of the far edge: with length 10, rangeHireBack 20 and farMoreHide 5 the
    // barrier hides once its near edge reaches -35, when its far edge is at -25.
    if (nearEdge <= -lengthBarrier - Modules::rangeHireBack - farMoreHide) {
        gameObject()->SetActive(false);
        return;
    }
    if (statusPlay || pos.z > distancePlay) return;
    // Set before the horn's own tests, so a hero out of range or a failed chance also uses up this
    // placement's one attempt.
    statusPlay = true;
    HornMoment();
}

void BarrierController::HornMoment() {
    GameObject* hero = Modules::mainCharacter.get();
    if (!hero) return;
    const glm::vec3 h = hero->transform()->position();
    const glm::vec3 own = transform()->position();
    if (std::abs(h.y - own.y) >= kHornHeight || std::abs(h.x - own.x) >= kHornLateral) return;
    if (Random::Range(0, 100) >= percentPlay) return;
    Modules::PlayAudioClipFree(horn_, false);
    if (listLights) listLights->SetActive(true);
}

void BarrierController::Reflect(Reflector& r) {
    r.Field("lengthBarrier", lengthBarrier);
    r.Field("percentShow", percentShow);
    r.Field("speedMove", speedMove);
    r.Field("objectOther", objectOther);
    r.Field("farMoreHide", farMoreHide);
    r.Field("listLights", listLights);
    r.Field("audioHorn", audioHorn);
    r.Field("percentPlay", percentPlay);
    r.Field("distancePlay", distancePlay);
    r.Field("statusPlay", statusPlay);
    r.Field("startNow", startNow);
    r.Method("CallStart", &BarrierController::CallStart);
    r.Method("ResetBarrier", &BarrierController::ResetBarrier);
}

}  // namespace rw
