/*
 * Turns an uploaded picture into a small square JPEG. ReencodePicture checks the byte count, picks
 * a decoder by the leading bytes, then crops, shrinks and encodes; a step that fails leaves jpeg
 * empty and a reason in error. Both decoders read the dimensions and check them before they
 * allocate pixels, so a tiny file that claims a huge side costs little. The steps pass pixels on
 * as Rgb.
 */
#include "server/social/picture_codec.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "protocol/social_protocol.h"

// Static, so that the decoder here never meets the engine's copy in a program that links both.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
// Must stand before the include. It caps PNG sides inside the decoder, so raising
// kMaxPictureUploadSide above 4096 means raising this too, or larger PNGs would be reported as
// unreadable.
#define STBI_MAX_DIMENSIONS 4096
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace rwserver {
namespace {

// Rows follow each other without padding, so pixels holds width * height * 3 bytes and pixel (x,
// y) starts at (y * width + x) * 3.
struct Rgb {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;  // 3 bytes a pixel, top row first
};

// Frees the handle on each return path. unique_ptr skips the deleter for null, so a failed init
// needs no special case.
struct TurboDeleter {
    void operator()(void* h) const { tjDestroy(h); }
};
using Turbo = std::unique_ptr<void, TurboDeleter>;

bool IsJpeg(std::string_view b) { return b.size() >= 3 && b.substr(0, 3) == "\xFF\xD8\xFF"; }
bool IsPng(std::string_view b) { return b.size() >= 8 && b.substr(0, 8) == "\x89PNG\r\n\x1A\n"; }

// Refusing zero and negative sides also protects the size arithmetic and the averaging that
// follow.
bool SideAllowed(int w, int h) {
    return w > 0 && h > 0 && w <= rwproto::kMaxPictureUploadSide && h <= rwproto::kMaxPictureUploadSide;
}

std::optional<Rgb> DecodeJpeg(std::string_view data, std::string& error) {
    Turbo tj(tjInitDecompress());
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    int w = 0, h = 0, subsampling = 0, colorspace = 0;
    if (!tj || tjDecompressHeader3(tj.get(), bytes, data.size(), &w, &h, &subsampling, &colorspace) != 0) {
        error = "not a readable JPEG";
        return std::nullopt;
    }
    if (!SideAllowed(w, h)) {
        error = "the picture is too large";
        return std::nullopt;
    }
    // The cast comes first so that the product is computed in size_t and not in int.
    Rgb out{w, h, std::vector<unsigned char>(static_cast<std::size_t>(w) * h * 3)};
    if (tjDecompress2(tj.get(), bytes, data.size(), out.pixels.data(), w, 0, h, TJPF_RGB, TJFLAG_ACCURATEDCT) != 0) {
        error = "not a readable JPEG";
        return std::nullopt;
    }
    return out;
}

std::optional<Rgb> DecodePng(std::string_view data, std::string& error) {
    const auto* bytes = reinterpret_cast<const stbi_uc*>(data.data());
    // The decoder takes an int length, so the byte limit tested in ReencodePicture has to stay
    // within int.
    const int length = static_cast<int>(data.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes, length, &w, &h, &channels)) {
        error = "not a readable PNG";
        return std::nullopt;
    }
    if (!SideAllowed(w, h)) {
        error = "the picture is too large";
        return std::nullopt;
    }
    // The final 3 asks for RGB whatever the file holds: grey is expanded and alpha dropped.
    // channels still reports the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(bytes, length, &w, &h, &channels, 3);
    if (!pixels) {
        error = "not a readable PNG";
        return std::nullopt;
    }
    Rgb out{w, h, std::vector<unsigned char>(pixels, pixels + static_cast<std::size_t>(w) * h * 3)};
    stbi_image_free(pixels);
    return out;
}

// The centre square, averaged down to at most kPictureSide on a side.
Rgb CentreSquare(const Rgb& in) {
    const int side = std::min(in.width, in.height);
    // For a 1000 by 600 picture the side is 600, x0 is 200 and y0 is 0.
    const int x0 = (in.width - side) / 2, y0 = (in.height - side) / 2;
    const int outSide = std::min(side, rwproto::kPictureSide);
    Rgb out{outSide, outSide, std::vector<unsigned char>(static_cast<std::size_t>(outSide) * outSide * 3)};
    for (int y = 0; y < outSide; ++y) {
        // Each output row averages a run of source rows that ends where the next begins. With side
        // 5 and outSide 2 the runs are rows 0 to 1 and 2 to 4. The max keeps a run at one row or
        // more, so n below cannot be zero.
        const int sy0 = y0 + y * side / outSide, sy1 = y0 + std::max((y + 1) * side / outSide, y * side / outSide + 1);
        for (int x = 0; x < outSide; ++x) {
            const int sx0 = x0 + x * side / outSide,
                      sx1 = x0 + std::max((x + 1) * side / outSide, x * side / outSide + 1);
            unsigned sum[3] = {0, 0, 0};
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx)
                    for (int c = 0; c < 3; ++c) sum[c] += in.pixels[(static_cast<std::size_t>(sy) * in.width + sx) * 3 + c];
            const unsigned n = static_cast<unsigned>((sy1 - sy0) * (sx1 - sx0));
            for (int c = 0; c < 3; ++c)
                out.pixels[(static_cast<std::size_t>(y) * outSide + x) * 3 + c] = static_cast<unsigned char>(sum[c] / n);
        }
    }
    return out;
}

std::string EncodeJpeg(const Rgb& picture) {
    Turbo tj(tjInitCompress());
    // A null buffer makes the library allocate one, which must go back through tjFree on both
    // paths.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (!tj || tjCompress2(tj.get(), picture.pixels.data(), picture.width, 0, picture.height, TJPF_RGB, &buffer,
                           &size, TJSAMP_420, 85, TJFLAG_ACCURATEDCT) != 0) {
        tjFree(buffer);
        // The empty string is the sign of failure; ReencodePicture supplies the message.
        return {};
    }
    std::string out(reinterpret_cast<const char*>(buffer), size);
    tjFree(buffer);
    return out;
}

}  // namespace

PictureResult ReencodePicture(std::string_view upload) {
    PictureResult result;
    // Tested before a decoder sees any of the data.
    if (upload.size() > rwproto::kMaxPictureUploadBytes) {
        result.error = "the picture is too large";
        return result;
    }
    std::optional<Rgb> decoded;
    if (IsJpeg(upload)) decoded = DecodeJpeg(upload, result.error);
    else if (IsPng(upload)) decoded = DecodePng(upload, result.error);
    else result.error = "only PNG and JPEG pictures are taken";
    // The error text is already set by the decoder or the last branch.
    if (!decoded) return result;
    result.jpeg = EncodeJpeg(CentreSquare(*decoded));
    if (result.jpeg.empty()) result.error = "the picture could not be encoded";
    return result;
}

}  // namespace rwserver
