// PNG and JPEG coding of textures: round trips, row order, bad input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/platform/picture.h"

namespace {

using rw::PixelFormat;
using rw::Texture;
using rw::TexturePtr;

// A 60 × 80 frame with smooth colour ramps and a varying alpha.
TexturePtr MakeFrame() {
    auto frame = std::make_shared<Texture>(60, 80, PixelFormat::RGBA8);
    Texture& t = *frame;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            // Pixels are packed row after row, four bytes each, so pixel (5, 3) starts at byte (3
            // * 60 + 5) * 4 = 740.
            uint8_t* p = t.pixels().data() + (static_cast<size_t>(y) * t.width() + x) * 4;
            // The ramps stay within a byte over the whole frame: red ends at 59 * 4 = 236, green
            // at 79 * 3 = 237, blue runs from 89 to 157 and alpha from 255 down to 196. A larger
            // frame could wrap and put hard edges into the picture, which JPEG keeps less well.
            p[0] = static_cast<uint8_t>(x * 4);
            p[1] = static_cast<uint8_t>(y * 3);
            p[2] = static_cast<uint8_t>(128 + (x - y) / 2);
            p[3] = static_cast<uint8_t>(255 - x);
        }
    return frame;
}

// Steps by the texture's own channel count, so it serves R8 as well as RGBA8 textures. The pointer
// looks into the texture's storage without a bounds check, so the texture must outlive it and the
// caller must keep x and y in range.
const uint8_t* Pixel(const Texture& t, int x, int y) {
    return t.pixels().data() + (static_cast<size_t>(y) * t.width() + x) * t.channels();
}

// The wide margins let a red that JPEG has shifted a little still pass, while blue fails on the
// first and the third test. Needs at least three channels per pixel.
bool IsRed(const uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; }

}  // namespace

// PNG is lossless, so the whole buffers are compared, alpha included. A row flip missing on both
// sides would cancel out here; PictureRowOrder pins down the direction.
TEST(PictureCodec, PngRoundTripIsExact) {
    const TexturePtr framePtr = MakeFrame();
    const Texture& frame = *framePtr;
    std::string error;
    const std::vector<uint8_t> png = rw::EncodePng(frame, &error);
    ASSERT_FALSE(png.empty()) << error;
    const TexturePtr back = rw::DecodePicture(png, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width(), 60);
    EXPECT_EQ(back->height(), 80);
    EXPECT_EQ(back->format(), PixelFormat::RGBA8);
    EXPECT_EQ(back->pixels(), frame.pixels());
}

// JPEG is lossy, so closeness is judged by two bounds: the mean error over all colour samples and
// the worst single one.
TEST(PictureCodec, JpegRoundTripKeepsSizeAndIsClose) {
    const TexturePtr framePtr = MakeFrame();
    const Texture& frame = *framePtr;
    std::string error;
    const std::vector<uint8_t> jpeg = rw::EncodeJpeg(frame, 90, &error);
    ASSERT_FALSE(jpeg.empty()) << error;
    const TexturePtr back = rw::DecodePicture(jpeg, &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->width(), 60);
    ASSERT_EQ(back->height(), 80);
    double total = 0;
    int worst = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 60; ++x)
            for (int c = 0; c < 3; ++c) {
                // The bytes are promoted to int before the subtraction, so a negative difference
                // survives until std::abs.
                const int d = std::abs(Pixel(*back, x, y)[c] - Pixel(frame, x, y)[c]);
                total += d;
                worst = std::max(worst, d);
            }
    // There are 60 * 80 * 3 = 14400 samples, so the summed error must stay below 57600.
    EXPECT_LT(total / (60 * 80 * 3), 4.0);
    // The mean would hide a local fault: one sample off by 200 adds only about 0.014 to it.
    EXPECT_LT(worst, 40);
    // JPEG has no alpha: decoded pictures are opaque.
    EXPECT_EQ(Pixel(*back, 0, 0)[3], 255);
}

TEST(PictureCodec, LowerQualityGivesSmallerFiles) {
    const TexturePtr framePtr = MakeFrame();
    const Texture& frame = *framePtr;
    // Frame and encoder are the same on both sides, so the size difference comes from the quality
    // setting alone.
    EXPECT_LT(rw::EncodeJpeg(frame, 20).size(), rw::EncodeJpeg(frame, 95).size());
}

TEST(PictureCodec, GreyTexturesEncode) {
    Texture grey(16, 8, PixelFormat::R8);
    // 16 * 8 = 128 pixels give the values 0 to 254 in steps of two, so no two pixels are equal and
    // a misplaced one shows.
    for (size_t i = 0; i < grey.pixels().size(); ++i) grey.pixels()[i] = static_cast<uint8_t>(i * 2);
    const TexturePtr fromPng = rw::DecodePicture(rw::EncodePng(grey), nullptr);
    ASSERT_TRUE(fromPng);
    // Pixel (5, 3) is index 3 * 16 + 5 = 53 and holds 106. Finding it in both red and green shows
    // that the single grey channel is spread over the colour channels on the way back.
    EXPECT_EQ(Pixel(*fromPng, 5, 3)[0], grey.pixels()[3 * 16 + 5]);
    EXPECT_EQ(Pixel(*fromPng, 5, 3)[1], grey.pixels()[3 * 16 + 5]);
    const TexturePtr fromJpeg = rw::DecodePicture(rw::EncodeJpeg(grey, 95), nullptr);
    ASSERT_TRUE(fromJpeg);
    // With the same source value of 106, anything from 94 to 118 is accepted after the lossy
    // coding.
    EXPECT_NEAR(Pixel(*fromJpeg, 5, 3)[0], grey.pixels()[3 * 16 + 5], 12);
}

// Files store the top row first; textures store it last.
class PictureRowOrder : public ::testing::TestWithParam<bool> {};

// The input file is written, and the final output read, with stb directly. The row order on the
// file side is therefore known independently of the codec being tested, and a mistake made equally
// in encoding and decoding cannot hide.
TEST_P(PictureRowOrder, FileTopRowIsTheTexturesLastRow) {
    const bool jpeg = GetParam();
    constexpr int kW = 16, kH = 16;
    // A file whose top rows (first in the file) are red, the rest blue; JPEG
    // blocks are 8 or 16 pixels tall, so half the picture is red.
    std::vector<uint8_t> topDown(kW * kH * 4);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint8_t* p = topDown.data() + (y * kW + x) * 4;
            const bool red = y < kH / 2;
            p[0] = red ? 255 : 0;
            p[1] = 0;
            p[2] = red ? 0 : 255;
            p[3] = 255;
        }
    std::vector<uint8_t> file;
    // stb may hand over the file in several pieces, so each call appends to the vector passed as
    // the context. The lambda captures nothing because it has to convert to a plain function
    // pointer.
    const auto append = [](void* ctx, void* data, int size) {
        auto* v = static_cast<std::vector<uint8_t>*>(ctx);
        v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    // The last arguments differ in meaning: 95 is the JPEG quality, while kW * 4 = 64 is the
    // length of a PNG row in bytes.
    ASSERT_TRUE(jpeg ? stbi_write_jpg_to_func(append, &file, kW, kH, 4, topDown.data(), 95)
                     : stbi_write_png_to_func(append, &file, kW, kH, 4, topDown.data(), kW * 4));
    std::string error;
    const TexturePtr t = rw::DecodePicture(file, &error);
    ASSERT_TRUE(t) << error;
    // Row 15 of the texture must be row 0 of the file, which is red; texture row 0 is the file's
    // last row, which is blue.
    EXPECT_TRUE(IsRed(Pixel(*t, 3, kH - 1)));
    EXPECT_FALSE(IsRed(Pixel(*t, 3, 0)));

    // And back: encoding puts the texture's last row first in the file.
    const std::vector<uint8_t> encoded = jpeg ? rw::EncodeJpeg(*t, 95) : rw::EncodePng(*t);
    int w = 0, h = 0, n = 0;
    // The final 4 forces four channels whatever the file holds, and the byte offsets below rely on
    // that; n only receives the file's own channel count.
    stbi_uc* decoded = stbi_load_from_memory(encoded.data(), static_cast<int>(encoded.size()), &w, &h, &n, 4);
    // Stops here on failure, since the checks below read through the pointer.
    ASSERT_NE(decoded, nullptr);
    EXPECT_TRUE(IsRed(decoded + 3 * 4));
    // The last file row starts at pixel 15 * 16 = 240, so column 3 lies at byte 243 * 4 = 972.
    EXPECT_FALSE(IsRed(decoded + ((kH - 1) * kW + 3) * 4));
    stbi_image_free(decoded);
}

INSTANTIATE_TEST_SUITE_P(Formats, PictureRowOrder, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Jpeg" : "Png"; });

TEST(PictureCodec, BadBytesGiveAnErrorNotAPicture) {
    const std::vector<uint8_t> png = rw::EncodePng(*MakeFrame());
    const std::vector<uint8_t> jpeg = rw::EncodeJpeg(*MakeFrame(), 80);
    // The width field of the header (bytes 16..19, big-endian) set to 2^20.
    std::vector<uint8_t> hugePng = png;
    // 00 10 00 00 read big-endian is 0x00100000 = 1048576.
    hugePng[16] = 0x00;
    hugePng[17] = 0x10;
    hugePng[18] = 0x00;
    hugePng[19] = 0x00;
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"png magic then junk", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"jpeg magic then junk", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0, 0, 0, 1, 2, 3}},
        {"truncated png", std::vector<uint8_t>(png.begin(), png.begin() + static_cast<ptrdiff_t>(png.size() / 2))},
        {"jpeg header only", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 20)},
        {"truncated jpeg", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + static_cast<ptrdiff_t>(jpeg.size() / 2))},
        {"png claiming 1048576 pixels a row", hugePng},
    };
    for (const auto& c : cases) {
        // A new string for each case, so a message left by an earlier one cannot satisfy the check
        // below.
        std::string error;
        EXPECT_EQ(rw::DecodePicture(c.bytes, &error), nullptr) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        // The error pointer is optional.
        EXPECT_EQ(rw::DecodePicture(c.bytes, nullptr), nullptr) << c.name;
    }
}

TEST(PictureCodec, EncodingATextureWithoutPixelsFails) {
    // Clearing the pixels leaves the size at 8 by 8, so the encoders have to notice the missing
    // data from the buffer and not from the dimensions.
    Texture target(8, 8, PixelFormat::RGBA8);
    target.pixels().clear();  // a render target never read back
    std::string error;
    EXPECT_TRUE(rw::EncodePng(target, &error).empty());
    EXPECT_FALSE(error.empty());
    // Without this the JPEG check could pass on the message left by the PNG one.
    error.clear();
    EXPECT_TRUE(rw::EncodeJpeg(target, 80, &error).empty());
    EXPECT_FALSE(error.empty());
}

TEST(PictureCodec, LoadPictureReadsFilesAndNamesMissingOnes) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "rw-picture-test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "frame.png").string();
    const std::vector<uint8_t> png = rw::EncodePng(*MakeFrame());
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before LoadPicture opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                static_cast<std::streamsize>(png.size()));
    std::string error;
    const TexturePtr t = rw::LoadPicture(path, &error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->name, path);
    EXPECT_EQ(t->width(), 60);

    const std::string missing = (dir / "missing.png").string();
    EXPECT_EQ(rw::LoadPicture(missing, &error), nullptr);
    EXPECT_NE(error.find(missing), std::string::npos);
    std::filesystem::remove_all(dir);
}

// Rects are x, y, width, height. In the third case the right edge 48 + 32 = 80 is cut to 64 and
// the other 24 + 32 = 56 to 32, leaving 16 by 8. In the last, the part below zero is cut off on
// both axes, so 16 shrinks to 8.
TEST(PictureSprite, RectIsClippedToTheTextureAndEmptyMeansWhole) {
    const auto texture = std::make_shared<Texture>(64, 32, PixelFormat::RGBA8);
    const struct {
        glm::vec4 rect, expected;
    } cases[] = {
        {{8, 4, 16, 8}, {8, 4, 16, 8}},
        {{0, 0, 0, 0}, {0, 0, 64, 32}},
        {{48, 24, 32, 32}, {48, 24, 16, 8}},
        {{-8, -8, 16, 16}, {0, 0, 8, 8}},
    };
    for (const auto& c : cases) {
        const rw::SpritePtr s = rw::MakeSprite(texture, c.rect, {0, 1});
        ASSERT_TRUE(s);
        EXPECT_EQ(s->rect, c.expected);
        EXPECT_EQ(s->pivot, glm::vec2(0, 1));
        EXPECT_EQ(s->texture, texture);
    }
    EXPECT_EQ(rw::MakeSprite(nullptr, {0, 0, 4, 4}), nullptr);
}
