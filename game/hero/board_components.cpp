/*
 * The back board's visibility is worked out afresh each physics step from the bone's children and
 * the stock, so nothing has to signal the start or end of a ride, while sparks play only when
 * PlayParticle is called.
 */
#include "game/hero/board_components.h"

#include "engine/core/transform.h"
#include "game/state/modules.h"

namespace rw {

void CheckUseSkis::FixedUpdate() {
    const GameObject* bone = boneControllSkis.get();
    GameObject* back = meshShowSkis.get();
    if (!bone || !back) return;
    // Whatever is parented to the bone counts as a ridden board.
    const bool show = bone->transform()->children().empty() && Modules::totalSkis > 0;
    if (back->activeSelf() != show) back->SetActive(show);
}

void CheckUseSkis::Reflect(Reflector& r) {
    r.Field("boneControllSkis", boneControllSkis);
    r.Field("meshShowSkis", meshShowSkis);
}

void PlaySparksSkis::PlayParticle(bool leftSide) {
    ParticleSystem* sparks = (leftSide ? parLeft : parRight).get();
    if (!sparks) return;
    sparks->Stop();
    sparks->Play();
}

void PlaySparksSkis::Reflect(Reflector& r) {
    r.Field("parLeft", parLeft);
    r.Field("parRight", parRight);
    r.Method("PlayParticle", &PlaySparksSkis::PlayParticle);
}

}  // namespace rw
