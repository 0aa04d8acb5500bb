/*
 * Plays an optional sound on waking, then books the object's own destruction unless timeMore is
 * negative.
 */
#include "game/world/effects/destroy_particle.h"

#include "engine/audio/sound_library.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/render/particle_system.h"
#include "game/state/modules.h"

namespace rw {

void DestroyParticle::Awake() {
    // The drawn name replaces `sound`, so the coin test below sees the draw.
    if (!listSound.empty()) sound = listSound[Random::Range(0, static_cast<int>(listSound.size()))];
    if (!sound.empty()) Modules::PlayAudioClipFree(SoundLibrary::Get(sound), sound == kCoinSound);
    if (timeMore < 0.0f) return;
    const auto* particles = gameObject()->GetComponentInChildren<ParticleSystem>(true);
    // A duration of 2 with timeMore 0.5 gives 2.5 seconds; without particles timeMore counts
    // alone.
    Destroy(gameObject(), timeMore + (particles ? particles->duration : 0.0f));
}

void DestroyParticle::Reflect(Reflector& r) {
    r.Field("sound", sound);
    r.Field("listSound", listSound);
    r.Field("timeMore", timeMore);
}

}  // namespace rw
