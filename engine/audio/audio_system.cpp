/*
 * Keeps a fixed pool of voices whose time, owner and end of clip are tracked here, and passes each
 * change on to the device source of the same index. Start fills a slot and returns its index with
 * a fresh serial; calls by id go through Find, which accepts the pair only while that same sound
 * holds the slot. Calls by owner walk the whole pool instead. Tick reads the engine's clock once
 * per frame, holds or resumes the output, and lets Advance move the voices and free those that ran
 * out.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

namespace rw {

// Voices are freed while the earlier output is still in place, so ids handed out before stop
// matching and no slot claims a sound the new output never received.
bool AudioSystem::Open(AudioOutput kind, int loopbackRate) {
    for (int i = 0; i < kVoices; ++i) Free(i);
    return device_.Open(kind, kVoices, loopbackRate);
}

// The serial tells apart sounds that used the same slot: once slot 3 passes from serial 5 to
// serial 9, the id {3, 5} finds nothing.
const AudioSystem::Voice* AudioSystem::Find(VoiceId v) const {
    if (v.index < 0 || v.index >= kVoices) return nullptr;
    const Voice& x = voices_[v.index];
    return x.active && x.serial == v.serial ? &x : nullptr;
}

VoiceId AudioSystem::Start(const AudioSource* owner, const StartArgs& a) {
    if (!a.clip || a.clip->frames() == 0) return {};
    int pick = -1;
    for (int i = 0; i < kVoices && pick < 0; ++i)
        if (!voices_[i].active) pick = i;
    if (pick < 0) {
        // Serials only grow, so the smallest one among the one-shots marks the oldest.
        for (int i = 0; i < kVoices; ++i)
            if (voices_[i].oneShot && (pick < 0 || voices_[i].serial < voices_[pick].serial)) pick = i;
        if (pick < 0) {
            ++dropped_;
            return {};
        }
        ++stolen_;
        Free(pick);
    }
    Voice& v = voices_[pick];
    v.owner = owner;
    v.clip = a.clip;
    v.time = std::clamp(static_cast<double>(a.offset), 0.0, static_cast<double>(a.clip->length()));
    v.pitch = std::max(a.pitch, 0.0f);
    v.gain = std::max(a.gain, 0.0f);
    v.scale = std::max(a.volumeScale, 0.0f);
    v.loop = a.loop;
    v.oneShot = a.oneShot;
    v.paused = false;
    v.active = true;
    // Taken only once a slot is certain, because startedCount() is derived from this counter;
    // refused sounds must not use up a number.
    v.serial = nextSerial_++;
    CountStart(a.clip);
    v.startFrame = Engine::HasCurrent() ? Engine::Current().time().frameCount : -1;
    device_.Play(pick, v.clip, static_cast<float>(v.time), v.pitch, v.gain * v.scale * volume_, v.loop);
    // The voice's own paused flag stays false here, so Tick resumes it when the clock runs again.
    if (worldPaused_) device_.Pause(pick);
    return {pick, v.serial};
}

// The list holds the clips themselves, so a counted clip's address cannot be reused by another one
// and the pointer comparison stays valid.
void AudioSystem::CountStart(const std::shared_ptr<const AudioClip>& clip) {
    if (starts_.capacity() == 0) starts_.reserve(kCountedClips);
    for (auto& [c, n] : starts_)
        if (c == clip) {
            ++n;
            return;
        }
    starts_.emplace_back(clip, 1);
}

std::map<std::string, int, std::less<>> AudioSystem::startsByClip() const {
    std::map<std::string, int, std::less<>> byName;
    // Adds rather than assigns, since different clips may carry the same name.
    for (const auto& [clip, n] : starts_) byName[clip->name] += n;
    return byName;
}

void AudioSystem::Free(int i) {
    Voice& v = voices_[i];
    if (v.active) device_.Stop(i);
    v = Voice{};
}

void AudioSystem::Stop(VoiceId id) {
    if (Find(id)) Free(id.index);
}

void AudioSystem::StopAll(const AudioSource* owner) {
    for (int i = 0; i < kVoices; ++i)
        if (voices_[i].active && voices_[i].owner == owner) Free(i);
}

void AudioSystem::SetPaused(const AudioSource* owner, bool paused) {
    for (int i = 0; i < kVoices; ++i) {
        Voice& v = voices_[i];
        if (!v.active || v.owner != owner || v.paused == paused) continue;
        v.paused = paused;
        if (paused) device_.Pause(i);
        else if (!worldPaused_) device_.Resume(i);
    }
}

void AudioSystem::Mirror(int i) {
    const Voice& v = voices_[i];
    device_.SetParams(i, v.pitch, v.gain * v.scale * volume_, v.loop);
}

void AudioSystem::Apply(const AudioSource* owner, float pitch, float gain, bool loop) {
    pitch = std::max(pitch, 0.0f);
    gain = std::max(gain, 0.0f);
    for (int i = 0; i < kVoices; ++i) {
        Voice& v = voices_[i];
        if (!v.active || v.owner != owner) continue;
        // A one-shot must run out to free its slot, so the source's loop setting never reaches it.
        const bool newLoop = v.oneShot ? false : loop;
        if (v.pitch == pitch && v.gain == gain && v.loop == newLoop) continue;
        v.pitch = pitch;
        v.gain = gain;
        v.loop = newLoop;
        Mirror(i);
    }
}

void AudioSystem::Seek(VoiceId id, float seconds) {
    if (!Find(id)) return;
    Voice& v = voices_[id.index];
    v.time = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(v.clip->length()));
    device_.Seek(id.index, static_cast<float>(v.time));
}

bool AudioSystem::IsActive(VoiceId id) const { return Find(id) != nullptr; }

float AudioSystem::TimeOf(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? static_cast<float>(v->time) : 0.0f;
}

bool AudioSystem::AnyActive(const AudioSource* owner, bool countPaused) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) {
        return v.active && v.owner == owner && (countPaused || !v.paused);
    });
}

int AudioSystem::activeVoices() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void AudioSystem::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    for (int i = 0; i < kVoices; ++i)
        if (voices_[i].active) Mirror(i);
}

void AudioSystem::Tick() {
    const TimeState& t = Engine::Current().time();
    if (t.frameCount == lastFrame_) return;
    lastFrame_ = t.frameCount;
    // The output follows the game clock: a stopped clock holds every sound.
    const bool paused = t.timeScale <= 0;
    if (paused != worldPaused_) {
        worldPaused_ = paused;
        // Voices paused by their source are passed over both ways, so restarting the clock does
        // not wake them.
        for (int i = 0; i < kVoices; ++i)
            if (voices_[i].active && !voices_[i].paused) paused ? device_.Pause(i) : device_.Resume(i);
    }
    Advance(t.deltaTime, t.frameCount);
}

void AudioSystem::Advance(double dt, int64_t frame) {
    for (int i = 0; i < kVoices; ++i) {
        Voice& v = voices_[i];
        // A voice started this frame begins to advance with the next one, in
        // whichever order the sources update.
        if (!v.active || v.paused || v.startFrame == frame) continue;
        v.time += dt * v.pitch;
        const double len = v.clip->length();
        if (v.time < len) continue;
        // Keeps the overshoot so the loop stays in time: at 1.9 s of a 2 s clip, a step of 0.3 s
        // gives 2.2 and wraps to 0.2.
        if (v.loop && len > 0) v.time = std::fmod(v.time, len);
        else Free(i);
    }
}

}  // namespace rw
