#pragma once
// Sound data: interleaved PCM samples in [-1, 1], mono or stereo, at a sample
// rate. Clips are immutable once made and shared by every source playing them.
// A clip made for a process without sound output may carry only its length.
#include <cstddef>
#include <string>
#include <vector>

namespace rw {

struct AudioClip {
    std::string name;
    int channels = 1;
    int sampleRate = 44100;
    std::vector<float> samples;  // frames x channels, interleaved
    size_t framesWithoutSamples = 0;  // the length of a clip whose samples were never made

    size_t frames() const {
        if (samples.empty()) return framesWithoutSamples;
        return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
    }
    // Seconds.
    float length() const {
        return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

}  // namespace rw
