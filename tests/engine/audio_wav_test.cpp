// The WAV reader on small files made here: good ones of each sample format,
// and broken ones that must be refused with a clear reason.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/wav_reader.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Appends the low byte first, the byte order RIFF files use. Bits above the lowest 16 are dropped,
// so 0x12345 is stored as 45 23.
void Put16(Bytes& b, uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
// The low half goes first, so all four bytes end up in little-endian order: 0x00010002 becomes 02
// 00 01 00.
void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Copies exactly four characters and no terminating null, so a short tag has to be padded by the
// caller, as in "fmt " with its space.
void Tag(Bytes& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
}

// The tests fill this by position (format, channels, rate, bits, data), so the order of the first
// five members must not change.
struct WavLayout {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint16_t bits = 16;
    Bytes data;
    bool withFmt = true, withData = true, extraChunk = false;
    // Bytes dropped from the finished file, after every size field has been written.
    size_t cutAtEnd = 0;
};

// Writes the header fields just as the layout gives them, without checking them, so a test can
// describe a file that contradicts itself.
Bytes MakeWav(const WavLayout& s) {
    Bytes b;
    Tag(b, "RIFF");
    Put32(b, 0);  // patched below
    Tag(b, "WAVE");
    if (s.extraChunk) {  // an odd-sized chunk before the format, padded
        Tag(b, "LIST");
        // The declared size is 3 although four bytes follow: the last is the pad byte that brings
        // the next chunk to an even offset, and RIFF leaves it out of the size.
        Put32(b, 3);
        b.insert(b.end(), {'a', 'b', 'c', 0});
    }
    if (s.withFmt) {
        Tag(b, "fmt ");
        Put32(b, 16);
        Put16(b, s.format);
        Put16(b, s.channels);
        Put32(b, s.rate);
        // Bytes per second, then bytes per frame: 22050 Hz stereo at 16 bits gives 88200 and 4.
        Put32(b, s.rate * s.channels * s.bits / 8);
        Put16(b, s.channels * s.bits / 8);
        Put16(b, s.bits);
    }
    if (s.withData) {
        Tag(b, "data");
        Put32(b, static_cast<uint32_t>(s.data.size()));
        b.insert(b.end(), s.data.begin(), s.data.end());
    }
    // The RIFF size leaves out the tag and the size field itself, hence the 8. It is taken before
    // the cut below, so a shortened file still claims its full length.
    const uint32_t riff = static_cast<uint32_t>(b.size() - 8);
    std::memcpy(b.data() + 4, &riff, 4);
    b.resize(b.size() - s.cutAtEnd);
    return b;
}

Bytes Pcm16(std::initializer_list<int16_t> v) {
    Bytes b;
    for (int16_t x : v) Put16(b, static_cast<uint16_t>(x));
    return b;
}

TEST(Wav, ReadsEverySupportedFormat) {
    Bytes f32;
    // The bit pattern of each float is copied, not its value converted. 3.0 lies outside -1 to 1
    // and has to come back as 1.0.
    for (float x : {0.5f, -0.25f, 3.0f}) {
        uint32_t u;
        std::memcpy(&u, &x, 4);
        Put32(f32, u);
    }
    // Integer samples are divided by half their range. The 24-bit bytes 0, 0, 0x40 make 0x400000,
    // and 4194304 / 8388608 is 0.5. 8-bit samples are unsigned around 128, so 255 gives 127 / 128
    // and 0 gives -1.
    struct Case {
        const char* what;
        WavLayout layout;
        int channels;
        std::vector<float> samples;
    } cases[] = {
        {"16-bit mono", {1, 1, 8000, 16, Pcm16({0, 16384, -32768, 32767})}, 1, {0, 0.5f, -1, 32767 / 32768.0f}},
        {"16-bit stereo", {1, 2, 22050, 16, Pcm16({16384, -16384, 0, 8192})}, 2, {0.5f, -0.5f, 0, 0.25f}},
        {"8-bit", {1, 1, 8000, 8, Bytes{128, 255, 0}}, 1, {0, 127 / 128.0f, -1}},
        {"24-bit", {1, 1, 8000, 24, Bytes{0, 0, 0x40, 0, 0, 0xC0}}, 1, {0.5f, -0.5f}},
        {"float, out-of-range clamped", {3, 1, 8000, 32, f32}, 1, {0.5f, -0.25f, 1.0f}},
    };
    for (Case& k : cases) {
        SCOPED_TRACE(k.what);
        const auto clip = rw::ParseWav(MakeWav(k.layout), "t.wav");
        EXPECT_EQ(clip->channels, k.channels);
        EXPECT_EQ(clip->sampleRate, static_cast<int>(k.layout.rate));
        // Fatal on a mismatch, because the loop below indexes both lists by the expected size.
        ASSERT_EQ(clip->samples.size(), k.samples.size());
        for (size_t i = 0; i < k.samples.size(); ++i) EXPECT_NEAR(clip->samples[i], k.samples[i], 1e-6) << i;
    }
    // The format chunk is found here only if the reader steps over the unknown chunk together with
    // its pad byte.
    WavLayout padded{1, 1, 8000, 16, Pcm16({1, 2, 3, 4})};
    padded.extraChunk = true;
    const auto clip = rw::ParseWav(MakeWav(padded), "t.wav");
    EXPECT_EQ(clip->frames(), 4u);
    EXPECT_NEAR(clip->length(), 4 / 8000.0f, 1e-9);
}

TEST(Wav, RefusesBrokenFilesSayingWhy) {
    // Starts from a good file and applies one change, so a refusal can be put down to that change.
    // With 3 channels the data is replaced too: three samples make one whole frame, leaving the
    // channel count as the only fault. With 2 channels the same 6 bytes are one and a half frames.
    auto with = [](auto change) {
        WavLayout s{1, 1, 8000, 16, Pcm16({1, 2, 3, 4})};
        change(s);
        return MakeWav(s);
    };
    struct Case {
        const char* mentions;
        Bytes bytes;
    } cases[] = {
        {"not a RIFF/WAVE", Bytes{'R', 'I', 'F', 'F'}},
        {"not a RIFF/WAVE", Bytes(64, 0)},
        {"no \"fmt \"", with([](WavLayout& s) { s.withFmt = false; })},
        {"no \"data\"", with([](WavLayout& s) { s.withData = false; })},
        {"runs past the end", with([](WavLayout& s) { s.cutAtEnd = 3; })},
        {"not PCM or float", with([](WavLayout& s) { s.format = 2; })},
        {"3 channels", with([](WavLayout& s) { s.channels = 3; s.data = Pcm16({1, 2, 3}); })},
        {"12-bit PCM", with([](WavLayout& s) { s.bits = 12; })},
        {"16-bit float", with([](WavLayout& s) { s.format = 3; })},
        {"whole sample frames", with([](WavLayout& s) { s.channels = 2; s.data = Pcm16({1, 2, 3}); })},
        {"sample rate 0", with([](WavLayout& s) { s.rate = 0; })},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mentions);
        // Only WavError is caught, so an exception of another type fails the test as well.
        try {
            rw::ParseWav(k.bytes, "bad.wav");
            ADD_FAILURE() << "accepted";
        } catch (const rw::WavError& e) {
            EXPECT_NE(std::string(e.what()).find("bad.wav"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(k.mentions), std::string::npos) << e.what();
        }
    }
}

TEST(Wav, ReadsFilesAndReportsMissingOnes) {
    const auto path = std::filesystem::temp_directory_path() / "rw-wav-test.wav";
    const Bytes bytes = MakeWav({1, 1, 11025, 16, Pcm16({100, -100})});
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before ReadWav opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    EXPECT_EQ(rw::ReadWav(path.string())->sampleRate, 11025);
    std::filesystem::remove(path);
    EXPECT_THROW(rw::ReadWav(path.string()), rw::WavError);
}

}  // namespace
