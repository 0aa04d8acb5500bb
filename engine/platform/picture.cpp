/*
 * Converts between PNG or JPEG bytes and textures, and cuts sprites from textures. Decoding picks
 * a codec by the leading bytes, checks the size in the header, and only then allocates and fills
 * an RGBA8 texture. Encoding first checks that the texture holds all its pixels. Since textures
 * store the bottom row first, the JPEG paths let TurboJPEG flip the rows, while the PNG paths copy
 * them in reverse order. Failures come back as a null or empty result, with a message if the
 * caller gave a place for it.
 */
#include "engine/platform/picture.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include <stb_image.h>
#include <stb_image_write.h>
#include <turbojpeg.h>

namespace rw {
namespace {

// error may be null, so callers can report a failure without checking first.
void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

// The length is tested first, so short input is never read past its end. A match only chooses the
// decoder; the data may still be damaged.
bool IsJpeg(const uint8_t* b, size_t n) { return n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF; }
bool IsPng(const uint8_t* b, size_t n) {
    static constexpr uint8_t kMagic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return n >= 8 && std::memcmp(b, kMagic, 8) == 0;
}

// Besides limiting memory, the bound keeps sizes small: at the default 8192 a row is 32768 bytes
// and a full picture 268435456.
bool SizeAllowed(int w, int h, int maxSide) { return w > 0 && h > 0 && w <= maxSide && h <= maxSide; }

// Owns a TurboJPEG handle for the duration of one call.
struct TurboHandle {
    // The handle may be null when TurboJPEG fails to start, so users test it before the first
    // call.
    explicit TurboHandle(tjhandle h) : handle(h) {}
    ~TurboHandle() {
        if (handle) tjDestroy(handle);
    }
    TurboHandle(const TurboHandle&) = delete;
    TurboHandle& operator=(const TurboHandle&) = delete;
    tjhandle handle;
};

TexturePtr DecodeJpeg(const uint8_t* bytes, size_t size, int maxSide, std::string* error) {
    TurboHandle tj(tjInitDecompress());
    if (!tj.handle) {
        SetError(error, "JPEG decoder failed to start");
        return nullptr;
    }
    int w = 0, h = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(tj.handle, bytes, static_cast<unsigned long>(size), &w, &h, &subsampling, &colorspace) !=
        0) {
        SetError(error, std::string("not a readable JPEG: ") + tjGetErrorStr2(tj.handle));
        return nullptr;
    }
    if (!SizeAllowed(w, h, maxSide)) {
        SetError(error, "JPEG size " + std::to_string(w) + "x" + std::to_string(h) + " is out of range");
        return nullptr;
    }
    // Allocated only after the size check. The rows are packed at w * 4 bytes, and TJFLAG_BOTTOMUP
    // puts the file's first row last in memory, so no separate flip is needed.
    auto texture = std::make_shared<Texture>(w, h, PixelFormat::RGBA8);
    // Warnings count too: a truncated frame would otherwise show as half grey.
    if (tjDecompress2(tj.handle, bytes, static_cast<unsigned long>(size), texture->pixels().data(), w, w * 4, h,
                      TJPF_RGBA, TJFLAG_BOTTOMUP) != 0) {
        SetError(error, std::string("JPEG data is damaged: ") + tjGetErrorStr2(tj.handle));
        return nullptr;
    }
    return texture;
}

// The casts of size to int rely on DecodePicture having refused anything above INT32_MAX.
TexturePtr DecodeWithStb(const uint8_t* bytes, size_t size, int maxSide, std::string* error) {
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &channels) || !SizeAllowed(w, h, maxSide)) {
        // w starts at 0, so a positive w is taken to mean that the header was read and the size
        // was refused.
        SetError(error, w > 0 ? "PNG size " + std::to_string(w) + "x" + std::to_string(h) + " is out of range"
                              : std::string("not a readable PNG: ") + stbi_failure_reason());
        return nullptr;
    }
    // The final 4 asks for RGBA whatever the file holds, so grey and RGB files fill the texture
    // too; channels still reports the file's own count.
    stbi_uc* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    if (!data) {
        SetError(error, std::string("PNG data is damaged: ") + stbi_failure_reason());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(w, h, PixelFormat::RGBA8);
    const size_t row = static_cast<size_t>(w) * 4;
    // Mirrors the rows: with h = 3, file row 0 goes to texture row 2, row 1 stays and row 2 goes
    // to row 0.
    for (int y = 0; y < h; ++y)
        std::memcpy(texture->pixels().data() + static_cast<size_t>(h - 1 - y) * row, data + y * row, row);
    stbi_image_free(data);
    return texture;
}

// The texture's rows top to bottom, as files store them.
std::vector<uint8_t> TopDownRows(const Texture& texture) {
    // Rows have no padding. For a 2x3 RGBA texture a row is 8 bytes, and texture row 0 lands at
    // offset (3 - 1 - 0) * 8 = 16, the last row of the output.
    const size_t row = static_cast<size_t>(texture.width()) * texture.channels();
    std::vector<uint8_t> out(texture.pixels().size());
    for (int y = 0; y < texture.height(); ++y)
        std::memcpy(out.data() + static_cast<size_t>(texture.height() - 1 - y) * row,
                    texture.pixels().data() + y * row, row);
    return out;
}

// The encoders read width * height * channels bytes through a bare pointer, so a pixel buffer of
// another size must be stopped here.
bool Encodable(const Texture& texture, std::string* error) {
    if (texture.width() <= 0 || texture.height() <= 0 ||
        texture.pixels().size() != static_cast<size_t>(texture.width()) * texture.height() * texture.channels()) {
        SetError(error, "the texture has no CPU pixels to encode");
        return false;
    }
    return true;
}

}  // namespace

TexturePtr DecodePicture(const uint8_t* bytes, size_t size, std::string* error, int maxSide) {
    if (!bytes || size == 0) {
        SetError(error, "empty picture data");
        return nullptr;
    }
    // stb_image takes the length as an int, so a larger size would not survive the cast.
    if (size > static_cast<size_t>(INT32_MAX)) {
        SetError(error, "picture data too large");
        return nullptr;
    }
    // The content decides, not the file name; other formats are refused even if stb_image could
    // read them.
    if (IsJpeg(bytes, size)) return DecodeJpeg(bytes, size, maxSide, error);
    if (IsPng(bytes, size)) return DecodeWithStb(bytes, size, maxSide, error);
    SetError(error, "not a PNG or JPEG picture");
    return nullptr;
}

TexturePtr DecodePicture(const std::vector<uint8_t>& bytes, std::string* error, int maxSide) {
    return DecodePicture(bytes.data(), bytes.size(), error, maxSide);
}

TexturePtr LoadPicture(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, "cannot open picture " + path);
        return nullptr;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Collected locally so that the path can be put in front of the decoder's message.
    std::string reason;
    TexturePtr texture = DecodePicture(bytes, &reason);
    if (!texture) {
        SetError(error, path + ": " + reason);
        return nullptr;
    }
    texture->name = path;
    return texture;
}

std::vector<uint8_t> EncodeJpeg(const Texture& texture, int quality, std::string* error) {
    if (!Encodable(texture, error)) return {};
    TurboHandle tj(tjInitCompress());
    if (!tj.handle) {
        SetError(error, "JPEG encoder failed to start");
        return {};
    }
    // R8 is written as a single-channel JPEG. Anything else is passed as RGBA, and its alpha is
    // lost because JPEG has none.
    const bool grey = texture.format() == PixelFormat::R8;
    // A null buffer makes tjCompress2 allocate the output itself, so it must be released with
    // tjFree.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const int result = tjCompress2(tj.handle, texture.pixels().data(), texture.width(),
                                   texture.width() * texture.channels(), texture.height(), grey ? TJPF_GRAY : TJPF_RGBA,
                                   &buffer, &size, grey ? TJSAMP_GRAY : TJSAMP_420, std::clamp(quality, 1, 100),
                                   TJFLAG_BOTTOMUP);
    std::vector<uint8_t> out;
    if (result == 0) out.assign(buffer, buffer + size);
    else SetError(error, std::string("JPEG encoding failed: ") + tjGetErrorStr2(tj.handle));
    // Runs after the copy into out, and on failure too; tjFree accepts null.
    tjFree(buffer);
    return out;
}

std::vector<uint8_t> EncodePng(const Texture& texture, std::string* error) {
    if (!Encodable(texture, error)) return {};
    const std::vector<uint8_t> rows = TopDownRows(texture);
    std::vector<uint8_t> out;
    // stb_image_write hands over encoded bytes through this callback; appending keeps the result
    // right however many pieces arrive.
    const auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<uint8_t*>(data);
        static_cast<std::vector<uint8_t>*>(context)->insert(static_cast<std::vector<uint8_t>*>(context)->end(),
                                                            bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &out, texture.width(), texture.height(), texture.channels(), rows.data(),
                                texture.width() * texture.channels())) {
        SetError(error, "PNG encoding failed");
        // Drops bytes already appended, so that a failed encoding returns empty.
        out.clear();
    }
    return out;
}

SpritePtr MakeSprite(TexturePtr texture, glm::vec4 rect, glm::vec2 pivot) {
    if (!texture) return nullptr;
    const glm::vec2 size(texture->width(), texture->height());
    if (rect.z <= 0 || rect.w <= 0) rect = {0, 0, size.x, size.y};
    const glm::vec2 lo = glm::clamp(glm::vec2(rect.x, rect.y), glm::vec2(0), size);
    // Clamping from lo keeps the size from going negative. In a 100x50 texture, rect (80, -10, 40,
    // 30) gives lo (80, 0) and hi (100, 20), so the sprite is 20x20. A rect wholly outside ends up
    // with zero width or height.
    const glm::vec2 hi = glm::clamp(glm::vec2(rect.x + rect.z, rect.y + rect.w), lo, size);
    auto sprite = std::make_shared<Sprite>();
    // The name must be read before the next line moves the texture away.
    sprite->name = texture->name;
    sprite->texture = std::move(texture);
    sprite->rect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    sprite->pivot = pivot;
    return sprite;
}

}  // namespace rw
