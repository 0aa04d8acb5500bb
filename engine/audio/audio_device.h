#pragma once
// The OpenAL output: a device and context, a pool of pre-made sources and the
// buffers of the clips played. Only the audio system talks to it; without a
// device every call does nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace rw {

enum class AudioOutput {
    None,      // no device (headless)
    Default,   // the system's default output
    Loopback,  // rendered on request into memory (tests)
};

class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the output and makes `sources` sources; false (and no device)
    // when the output cannot be opened. `rate` is the loopback mix rate.
    bool Open(AudioOutput kind, int sources, int rate);
    void Close();
    bool isOpen() const { return context_ != nullptr; }
    int sourceCount() const { return static_cast<int>(sources_.size()); }

    void Play(int source, const std::shared_ptr<const AudioClip>& clip, float offset, float pitch, float gain,
              bool loop);
    void Stop(int source);
    void Pause(int source);
    void Resume(int source);
    void SetParams(int source, float pitch, float gain, bool loop);
    void Seek(int source, float offset);

    // Loopback only: mixes `frames` stereo 16-bit frames into `out`.
    bool Render(int16_t* out, int frames);

private:
    // Makes this device's context the current one; false when closed.
    bool Use();
    uint32_t BufferFor(const std::shared_ptr<const AudioClip>& clip);

    ALCdevice_struct* device_ = nullptr;
    ALCcontext_struct* context_ = nullptr;
    bool loopback_ = false;
    std::vector<uint32_t> sources_;
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        uint32_t id;
    };
    std::map<const AudioClip*, Buffer> buffers_;
};

}  // namespace rw
