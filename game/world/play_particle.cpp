/*
 * Restarts the particle systems of its direct children together with one sound, and reports
 * whether the effect is still busy so that a pool can choose an idle one.
 */
#include "game/world/play_particle.h"

#include "engine/audio/sound_library.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "game/state/modules.h"

namespace rw {

void PlayParticle::Awake() {
    if (!audioPlay.empty()) clip_ = SoundLibrary::Get(audioPlay);
}

// Only the first child is asked. An effect hidden along with its parent counts as idle, even if
// particles remain.
bool PlayParticle::IsPlay() const {
    if (transform()->childCount() == 0) return false;
    GameObject* first = transform()->GetChild(0)->gameObject();
    auto* ps = first->GetComponent<ParticleSystem>();
    return ps && first->activeInHierarchy() && ps->IsAlive();
}

void PlayParticle::Play(bool isCoins) {
    Modules::PlayAudioClipFree(clip_, isCoins);
    for (Transform* child : transform()->children())
        if (auto* ps = child->gameObject()->GetComponent<ParticleSystem>()) {
            // A reused effect starts over, also when it was cut short.
            ps->Stop();
            // Clearing removes particles left from the previous run.
            ps->Clear();
            ps->Play();
        }
}

void PlayParticle::Reflect(Reflector& r) { r.Field("audioPlay", audioPlay); }

}  // namespace rw
