#pragma once
// Reads RIFF/WAVE files: PCM 8, 16 or 24 bits or IEEE float 32 bits, one or
// two channels. Anything else is refused with an error that says what is wrong.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace rw {

class WavError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `source` names the data in errors.
std::shared_ptr<AudioClip> ParseWav(const std::vector<uint8_t>& bytes, const std::string& source);
std::shared_ptr<AudioClip> ReadWav(const std::string& path);

}  // namespace rw
