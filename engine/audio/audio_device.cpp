/*
 * Drives OpenAL through one device, one context and a fixed set of sources that callers address by
 * index. Open builds these in order and undoes them through Close when a step fails; the calls on
 * sources first go through Use, which makes this context current and reports a closed device. Play
 * uploads a clip on first use through BufferFor, and later plays share that buffer. Source indices
 * are not range-checked, so they must lie below the count given to Open.
 */
#include "engine/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstdio>

namespace rw {

namespace {
LPALCLOOPBACKOPENDEVICESOFT LoopbackOpen() {
    return reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
}
LPALCRENDERSAMPLESSOFT RenderFn() {
    return reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
}
}  // namespace

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Use() {
    // Several devices may be open (one per engine in tests): talk to our own.
    if (!context_) return false;
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
    return true;
}

bool AudioDevice::Open(AudioOutput kind, int sources, int rate) {
    Close();
    if (kind == AudioOutput::None) return false;
    std::vector<ALCint> attrs;
    if (kind == AudioOutput::Loopback) {
        // Tested first because the function pointers fetched by name are meant to be called only
        // where the extension exists.
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
        device_ = LoopbackOpen()(nullptr);
        // Pairs of key and value, ended by a 0. Stereo and short match the int16_t frames that
        // Render fills.
        attrs = {ALC_FREQUENCY, rate, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                 ALC_SHORT_SOFT, 0};
        loopback_ = true;
    } else {
        device_ = alcOpenDevice(nullptr);
    }
    if (!device_) {
        std::fprintf(stderr, "audio: no output device; sound is off\n");
        return false;
    }
    context_ = alcCreateContext(device_, attrs.empty() ? nullptr : attrs.data());
    if (!context_ || !alcMakeContextCurrent(context_)) {
        std::fprintf(stderr, "audio: cannot start the output device; sound is off\n");
        Close();
        return false;
    }
    sources_.assign(static_cast<size_t>(sources), 0);
    alGenSources(sources, sources_.data());
    if (alGetError() != AL_NO_ERROR) {
        std::fprintf(stderr, "audio: cannot make %d sources; sound is off\n", sources);
        sources_.clear();
        Close();
        return false;
    }
    for (ALuint s : sources_) alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);  // interface-style 2D sound
    return true;
}

void AudioDevice::Close() {
    // The order matters: OpenAL refuses to delete a buffer still attached to a source, so the
    // sources go first, and the context is released before it is destroyed. The device is closed
    // last, also when no context was made.
    if (Use()) {
        for (ALuint s : sources_) alSourceStop(s);
        if (!sources_.empty()) alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
        for (auto& [key, b] : buffers_) alDeleteBuffers(1, &b.id);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
    sources_.clear();
    buffers_.clear();
    context_ = nullptr;
    device_ = nullptr;
    loopback_ = false;
}

uint32_t AudioDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    // The map is keyed by address, and a new clip may land at the address of a destroyed one. The
    // weak pointer tells them apart: if it has expired, the old buffer id is kept but filled with
    // the new samples.
    if (it != buffers_.end() && !it->second.clip.expired()) return it->second.id;
    ALuint id = it != buffers_.end() ? it->second.id : 0;
    if (!id) alGenBuffers(1, &id);
    // 16-bit upload: every OpenAL takes it, and it halves the memory of float.
    std::vector<int16_t> pcm(clip->samples.size());
    // Clamping before the scaling keeps the cast in range: 1.5 becomes 32767 and -1 becomes
    // -32767.
    std::transform(clip->samples.begin(), clip->samples.end(), pcm.begin(), [](float s) {
        return static_cast<int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    });
    alBufferData(id, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->sampleRate);
    buffers_[clip.get()] = {clip, id};
    return id;
}

void AudioDevice::Play(int source, const std::shared_ptr<const AudioClip>& clip, float offset, float pitch,
                       float gain, bool loop) {
    if (!clip || clip->samples.empty() || !Use()) return;
    const ALuint s = sources_[source];
    // OpenAL does not accept a new buffer on a playing or paused source, so it is stopped first.
    // The offset is set after the buffer because it is a position within it.
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    SetParams(source, pitch, gain, loop);
    alSourcef(s, AL_SEC_OFFSET, offset);
    alSourcePlay(s);
}

void AudioDevice::Stop(int source) {
    if (!Use()) return;
    alSourceStop(sources_[source]);
    // Detaching the buffer lets it be refilled or deleted later.
    alSourcei(sources_[source], AL_BUFFER, 0);
}

void AudioDevice::Pause(int source) {
    if (Use()) alSourcePause(sources_[source]);
}

void AudioDevice::Resume(int source) {
    if (Use()) alSourcePlay(sources_[source]);
}

void AudioDevice::SetParams(int source, float pitch, float gain, bool loop) {
    if (!Use()) return;
    const ALuint s = sources_[source];
    // OpenAL rejects negative pitch and gain, hence the lower bounds.
    alSourcef(s, AL_PITCH, std::max(pitch, 0.0f));
    alSourcef(s, AL_GAIN, std::max(gain, 0.0f));
    alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioDevice::Seek(int source, float offset) {
    if (Use()) alSourcef(sources_[source], AL_SEC_OFFSET, offset);
}

bool AudioDevice::Render(int16_t* out, int frames) {
    if (!loopback_ || !Use()) return false;
    RenderFn()(device_, out, frames);
    return true;
}

}  // namespace rw
