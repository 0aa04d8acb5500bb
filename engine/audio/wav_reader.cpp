/*
 * Turns the bytes of a RIFF/WAVE file into an AudioClip of float samples, with the channels left
 * interleaved as stored. ReadWav loads the whole file and hands it to ParseWav, which walks the
 * chunk list to find the format and the data, checks both, and only then allocates the clip and
 * decodes sample by sample. Every refusal is a WavError that starts with the source name.
 */
#include "engine/audio/wav_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace rw {

namespace {
// Builds the value from little-endian bytes whatever the host's order: 44 AC 00 00 gives 44100.
// The top byte is cast first because shifting it as an int could reach the sign bit.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

constexpr uint16_t kFormatPcm = 1, kFormatFloat = 3, kFormatExtensible = 0xFFFE;

float Decode(const uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        float f;
        std::memcpy(&f, p, 4);
        // Out-of-range or broken values would blow up the mix.
        return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
    }
    switch (bits) {
    case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16: return static_cast<int16_t>(U16(p)) / 32768.0f;
    default: {  // 24
        int32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
        // Sign extension from 24 to 32 bits: FF FF FF reads as 16777215 and becomes -1.
        if (v & 0x800000) v -= 0x1000000;
        return static_cast<float>(v) / 8388608.0f;
    }
    }
}
}  // namespace

std::shared_ptr<AudioClip> ParseWav(const std::vector<uint8_t>& b, const std::string& source) {
    auto fail = [&](const std::string& what) { throw WavError(source + ": " + what); };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        fail("not a RIFF/WAVE file");
    const uint8_t* fmt = nullptr;
    uint32_t fmtSize = 0;
    const uint8_t* data = nullptr;
    uint32_t dataSize = 0;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const uint8_t* chunk = b.data() + pos;
        const uint32_t size = U32(chunk + 4);
        // Compared by subtraction so that a huge size cannot wrap a sum; the loop condition keeps
        // the right side from going below zero.
        if (size > b.size() - pos - 8) {
            // A data chunk cut short: the file is truncated.
            fail(std::string("chunk \"") + std::string(reinterpret_cast<const char*>(chunk), 4) +
                 "\" runs past the end of the file");
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            fmt = chunk + 8;
            fmtSize = size;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = size;
        }
        // A 5-byte chunk advances 14 bytes: header, content, one pad byte.
        pos += 8 + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!fmt) fail("no \"fmt \" chunk");
    if (fmtSize < 16) fail("the \"fmt \" chunk is too short");
    if (!data) fail("no \"data\" chunk");
    uint16_t format = U16(fmt);
    const int channels = U16(fmt + 2);
    const uint32_t rate = U32(fmt + 4);
    const int bits = U16(fmt + 14);
    // The extensible format keeps the actual sample format at offset 24; a chunk too short for it
    // stays 0xFFFE and is refused below.
    if (format == kFormatExtensible && fmtSize >= 26) format = U16(fmt + 24);
    const bool isFloat = format == kFormatFloat;
    if (format != kFormatPcm && !isFloat)
        fail("sample format " + std::to_string(format) + " is not PCM or float");
    if (channels != 1 && channels != 2) fail(std::to_string(channels) + " channels (only 1 or 2 are read)");
    if (rate == 0 || rate > 384000) fail("sample rate " + std::to_string(rate) + " is out of range");
    // Decode relies on this check: its default case takes whatever is not 8 or 16 bits as 24.
    if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24))
        fail(std::to_string(bits) + "-bit " + (isFloat ? "float" : "PCM") + " samples are not read");
    const size_t bytesPerSample = static_cast<size_t>(bits / 8);
    const size_t frameBytes = bytesPerSample * static_cast<size_t>(channels);
    if (dataSize % frameBytes != 0) fail("the data chunk does not hold whole sample frames");

    auto clip = std::make_shared<AudioClip>();
    clip->name = source;
    clip->channels = channels;
    clip->sampleRate = static_cast<int>(rate);
    // Counts single values, not frames: 8 bytes of 16-bit stereo are 4 samples.
    const size_t count = dataSize / bytesPerSample;
    clip->samples.resize(count);
    for (size_t i = 0; i < count; ++i) clip->samples[i] = Decode(data + i * bytesPerSample, bits, isFloat);
    return clip;
}

std::shared_ptr<AudioClip> ReadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw WavError(path + ": cannot read the file");
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseWav(bytes, path);
}

}  // namespace rw
