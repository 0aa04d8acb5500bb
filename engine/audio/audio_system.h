#pragma once
// Playback of every audio source: a fixed pool of voices shared by all
// sources, each voice optionally mirrored on an OpenAL source. The voices'
// state (playing, time, end of a clip) is kept here on the engine's scaled
// clock whether or not a device is open, so game logic behaves the same with
// sound and without (headless).
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"

namespace rw {

class AudioSource;

struct VoiceId {
    int index = -1;
    uint64_t serial = 0;
};

class AudioSystem final : public EngineSystem {
public:
    static constexpr int kVoices = 32;

    // Opens an output (the app opens none when headless); false when the
    // device cannot be opened, which leaves the system running silent.
    bool Open(AudioOutput kind, int loopbackRate = 44100);
    bool hasDevice() const { return device_.isOpen(); }

    struct StartArgs {
        std::shared_ptr<const AudioClip> clip;
        float offset = 0, pitch = 1, gain = 1;
        float volumeScale = 1;  // one-shots: kept when the source's volume changes
        bool loop = false, oneShot = false;
    };
    // A voice for `owner`; when every voice is busy the oldest one-shot is
    // taken over, and if there is none the sound is dropped (invalid id).
    VoiceId Start(const AudioSource* owner, const StartArgs& args);
    void Stop(VoiceId v);
    void StopAll(const AudioSource* owner);
    void SetPaused(const AudioSource* owner, bool paused);
    // The source's settings reach its voices (one-shots keep their own volume scale).
    void Apply(const AudioSource* owner, float pitch, float gain, bool loop);
    void Seek(VoiceId v, float seconds);

    bool IsActive(VoiceId v) const;
    // Seconds into the clip (within the clip for a looping one).
    float TimeOf(VoiceId v) const;
    bool AnyActive(const AudioSource* owner, bool countPaused) const;
    int activeVoices() const;
    // Sounds refused because every voice was busy with sounds that are not one-shots.
    int droppedCount() const { return dropped_; }
    int stolenCount() const { return stolen_; }
    // Sounds started so far, in all and by clip name.
    uint64_t startedCount() const { return nextSerial_ - 1; }
    std::map<std::string, int, std::less<>> startsByClip() const;

    // Listener volume, applied to every source.
    float volume() const { return volume_; }
    void SetVolume(float v);

    // Advances the voices once per engine frame (sources call it from Update;
    // later calls in the same frame do nothing).
    void Tick();

    // Loopback output only: mixes stereo 16-bit frames.
    bool Render(int16_t* out, int frames) { return device_.Render(out, frames); }

private:
    struct Voice {
        const AudioSource* owner = nullptr;
        std::shared_ptr<const AudioClip> clip;
        double time = 0;
        float pitch = 1, gain = 1, scale = 1;
        bool loop = false, oneShot = false, paused = false, active = false;
        uint64_t serial = 0;
        int64_t startFrame = -1;
    };
    const Voice* Find(VoiceId v) const;
    void Free(int i);
    void CountStart(const std::shared_ptr<const AudioClip>& clip);
    void Advance(double dt, int64_t frame);
    void Mirror(int i);

    std::array<Voice, kVoices> voices_{};
    AudioDevice device_;
    uint64_t nextSerial_ = 1;
    int64_t lastFrame_ = -1;
    int dropped_ = 0, stolen_ = 0;
    // Starts per clip, counted by clip (a start compares pointers, and the
    // room kept for the game's clips means a start allocates nothing).
    static constexpr size_t kCountedClips = 64;
    std::vector<std::pair<std::shared_ptr<const AudioClip>, int>> starts_;
    float volume_ = 1;
    bool worldPaused_ = false;
};

}  // namespace rw
