#pragma once
// An audio emitter on an object: one clip played with volume, pitch and loop,
// plus any number of one-shot sounds on top. Sounds are flat (no position).
//
// Content: {"type": "AudioSource", "clip": "menu_tune", "volume": 0.6,
// "pitch": 1, "loop": true, "playOnAwake": true, "mute": false}; "clip" names
// a sound of the sound library (content/sounds/, see sound_library.h).
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/component.h"

namespace rw {

class AudioSource final : public Component {
    RW_COMPONENT(AudioSource)

public:
    AudioSource() = default;
    // A copy plays nothing of the original.
    AudioSource(const AudioSource& o);

    float volume = 1;  // 0 to 1
    float pitch = 1;   // playback rate; below 0 counts as 0
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> c);

    // Plays the clip from the start (or from the time set while stopped).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays `c` once on top of whatever this source plays, at volume x scale.
    void PlayOneShot(std::shared_ptr<const AudioClip> c, float volumeScale = 1);

    // The clip or a one-shot is sounding (a paused source is not playing).
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;
    void SetTime(float seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Reflect(Reflector& r) override;

private:
    float Gain() const;
    AudioSystem& System() const;

    std::string clipName_;
    std::shared_ptr<const AudioClip> clip_;
    VoiceId voice_;
    float startTime_ = 0;  // where the next Play starts
    float pausedTime_ = 0;
    bool paused_ = false;
};

}  // namespace rw
