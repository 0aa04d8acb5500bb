/*
 * Turns a component's settings into voices of the shared AudioSystem. The clip plays on a single
 * voice remembered in voice_, while one-shots are started and not tracked here; stopping and
 * pausing reach both through the owner pointer. Enabling may start the clip, disabling stops
 * everything, and Update hands the current settings over before it ticks the system.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/sound_library.h"
#include "engine/core/engine.h"

namespace rw {

// voice_, startTime_ and paused_ are left at their defaults, so the copy holds no claim on the
// original's voice.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o), volume(o.volume), pitch(o.pitch), loop(o.loop), playOnAwake(o.playOnAwake), mute(o.mute),
      clipName_(o.clipName_), clip_(o.clip_) {}

AudioSystem& AudioSource::System() const { return Engine::Current().GetSystem<AudioSystem>(); }

float AudioSource::Gain() const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> c) {
    clip_ = std::move(c);
    clipName_ = clip_ ? clip_->name : std::string();
}

void AudioSource::Play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    AudioSystem& sys = System();
    // Ends the previous clip voice alone; one-shots go on sounding.
    sys.Stop(voice_);
    AudioSystem::StartArgs a;
    a.clip = clip_;
    a.offset = startTime_;
    a.pitch = pitch;
    a.gain = Gain();
    a.loop = loop;
    voice_ = sys.Start(this, a);
    startTime_ = 0;
    // The new voice starts unpaused, but one-shots held by an earlier Pause still need resuming.
    if (paused_) {
        paused_ = false;
        sys.SetPaused(this, false);
    }
}

void AudioSource::Stop() {
    // Without a current engine there is no system to reach, so just the local state is reset.
    if (Engine::HasCurrent()) System().StopAll(this);
    voice_ = {};
    paused_ = false;
    startTime_ = 0;
}

void AudioSource::Pause() {
    if (paused_) return;
    paused_ = true;
    System().SetPaused(this, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    System().SetPaused(this, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> c, float volumeScale) {
    if (!c || !isActiveAndEnabled()) return;
    AudioSystem::StartArgs a;
    a.clip = std::move(c);
    a.pitch = pitch;
    a.gain = Gain();
    a.volumeScale = volumeScale;
    a.oneShot = true;
    System().Start(this, a);
}

bool AudioSource::isPlaying() const { return System().AnyActive(this, false); }

float AudioSource::time() const {
    const AudioSystem& sys = System();
    // With no live voice this gives the position the next Play will start from, as stored by
    // SetTime.
    return sys.IsActive(voice_) ? sys.TimeOf(voice_) : startTime_;
}

void AudioSource::SetTime(float seconds) {
    const float t = std::clamp(seconds, 0.0f, clip_ ? clip_->length() : 0.0f);
    AudioSystem& sys = System();
    if (sys.IsActive(voice_)) sys.Seek(voice_, t);
    else startTime_ = t;
}

// The audio system exists from the first source on, before any sound starts.
void AudioSource::Awake() { System(); }

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    AudioSystem& sys = System();
    sys.Apply(this, pitch, Gain(), loop);
    // The first source to update in a frame advances the voices of all sources; the ones after it
    // find the frame already done.
    sys.Tick();
}

void AudioSource::Reflect(Reflector& r) {
    r.Field("clip", clipName_);
    r.Field("volume", volume);
    r.Field("pitch", pitch);
    r.Field("loop", loop);
    r.Field("playOnAwake", playOnAwake);
    r.Field("mute", mute);
    r.Method("Play", &AudioSource::Play);
    r.Method("Stop", &AudioSource::Stop);
    r.Method("Pause", &AudioSource::Pause);
    r.Method("UnPause", &AudioSource::UnPause);
    // Runs after the fields are read, so a changed name loads its clip here, while an unchanged
    // one skips the library.
    if (!clipName_.empty() && (!clip_ || clip_->name != clipName_)) clip_ = SoundLibrary::Get(clipName_);
}

}  // namespace rw
