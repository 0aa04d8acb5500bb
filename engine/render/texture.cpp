/*
 * Sizes and zeroes a texture's CPU pixels, and turns a sprite's pixel rectangle into texture
 * coordinates.
 */
#include "engine/render/texture.h"

namespace rw {

Texture::Texture(int width, int height, PixelFormat format)
    : width_(width), height_(height), format_(format),
      pixels_(static_cast<size_t>(width) * height * (format == PixelFormat::R8 ? 1 : 4), 0) {}

Texture::~Texture() = default;

void Texture::Resize(int width, int height) {
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * height * channels(), 0);
    MarkDirty();
}

glm::vec4 Sprite::UvRect() const {
    if (!texture || texture->width() == 0 || texture->height() == 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    // In a 64 × 32 texture, the rectangle 16, 8, 32, 16 gives 0.25, 0.25, 0.75, 0.75.
    return {rect.x / w, rect.y / h, (rect.x + rect.z) / w, (rect.y + rect.w) / h};
}

}  // namespace rw
