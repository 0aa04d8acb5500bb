// Operations of Modules that play sounds: one-shots on the shared emitter pool
// (with the rising pitch of a coin streak) and looping music.
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "game/state/modules.h"

namespace rw {

namespace {
// Coin sounds closer together than this are dropped.
constexpr float kCoinGap = 0.1f;
// A coin later than this after the previous one starts a new streak.
constexpr float kStreakGap = 0.5f;
}  // namespace

void Modules::PlayAudioClipFree(const std::shared_ptr<const AudioClip>& audio, bool typeCoin) {
    if (!audio || volumeAction < 1) return;
    const float t = Time::time();
    if (typeCoin) {
        if (t - oldTimePlayCoin < kCoinGap) return;
        if (oldTime == 0 || t - oldTime >= kStreakGap) {
            pitchCoin = minPitchCoin;
        } else {
            pitchCoin = std::min(pitchCoin + numChangePith, maxPitchCoin);
        }
        oldTime = t;
    }
    for (const auto& h : audioSource) {
        auto* source = dynamic_cast<AudioSource*>(h.get());
        if (!source || source->isPlaying()) continue;
        source->SetClip(audio);
        source->loop = false;
        source->pitch = typeCoin ? pitchCoin : 1.0f;
        if (typeCoin) oldTimePlayCoin = t;
        source->Play();
        return;
    }
}

void Modules::PlayAudioClipLoop(const std::shared_ptr<const AudioClip>& audio, Transform* tran) {
    if (!tran) return;
    GameObject* go = tran->gameObject();
    auto* source = go->GetComponent<AudioSource>();
    if (!source) source = go->AddComponent<AudioSource>();
    source->SetClip(audio);
    source->volume = static_cast<float>(volumeBackground);
    source->loop = true;
    source->Play();
}

}  // namespace rw
