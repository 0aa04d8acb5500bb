#pragma once
// Picture files in memory: PNG and JPEG decoding into textures, JPEG and PNG
// encoding of textures (live frames sent to the other player, screenshots),
// and sprites cut from textures.
//
// Textures keep rows bottom to top (see texture.h); files keep them top to
// bottom, so the first row of a decoded file is the texture's last row.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/texture.h"

namespace rw {

inline constexpr int kMaxPictureSide = 8192;

// Decodes a PNG or JPEG into an RGBA8 texture. Null with `*error` (if given)
// set when the bytes are not a readable PNG or JPEG or the picture is larger
// than `maxSide` on a side (checked from the header, before any pixel memory
// is taken).
TexturePtr DecodePicture(const uint8_t* bytes, size_t size, std::string* error, int maxSide = kMaxPictureSide);
TexturePtr DecodePicture(const std::vector<uint8_t>& bytes, std::string* error, int maxSide = kMaxPictureSide);
// Reads and decodes a file; the texture is named after the path.
TexturePtr LoadPicture(const std::string& path, std::string* error = nullptr);

// JPEG of an RGBA8 (colour) or R8 (grey) texture; quality 1..100 (clamped).
// Empty with `*error` set when the texture is empty or encoding fails.
std::vector<uint8_t> EncodeJpeg(const Texture& texture, int quality, std::string* error = nullptr);
// Lossless PNG of an RGBA8 or R8 texture; empty with `*error` set on failure.
std::vector<uint8_t> EncodePng(const Texture& texture, std::string* error = nullptr);

// A sprite of `rect` (x, y from the lower left, width, height in pixels) of
// the texture, clipped to it; a rect with no area means the whole texture.
// Null when the texture is null.
SpritePtr MakeSprite(TexturePtr texture, glm::vec4 rect, glm::vec2 pivot = {0.5f, 0.5f});

}  // namespace rw
