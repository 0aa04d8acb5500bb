/*
 * Counts pixel changes, so the holder of an older copy can ask which rows differ from its version.
 * Row edits go into a ring of 16 entries; a whole edit or a resize raises wholeVersion_, and
 * copies older than that must be taken again in full. Sprites turn pixel rectangles into texture
 * coordinates.
 */
#include "engine/render/texture.h"

#include <algorithm>

namespace rw {

Texture::Texture(int width, int height, PixelFormat format)
    : width_(width), height_(height), format_(format),
      pixels_(static_cast<size_t>(width) * height * (format == PixelFormat::R8 ? 1 : 4), 0) {}

Texture::~Texture() = default;

void Texture::MarkDirty() {
    ++version_;
    wholeVersion_ = version_;
}

void Texture::MarkRowsDirty(int first, int end) {
    ++version_;
    rowChanges_[version_ % rowChanges_.size()] = {version_, std::clamp(first, 0, height_), std::clamp(end, 0, height_)};
}

bool Texture::ChangedRowsSince(uint64_t since, int& first, int& end) const {
    if (since < wholeVersion_ || since > version_ || version_ - since > rowChanges_.size()) return false;
    first = height_;
    end = 0;
    // With version_ 20 and since 17 this reads slots 2, 3 and 4 and joins their ranges into one
    // span, unchanged rows between them included.
    for (uint64_t v = since + 1; v <= version_; ++v) {
        const RowChange& change = rowChanges_[v % rowChanges_.size()];
        if (change.version != v) return false;
        first = std::min(first, change.first);
        end = std::max(end, change.end);
    }
    if (first >= end) first = end = 0;
    return true;
}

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
    return {rect.x / w, rect.y / h, (rect.x + rect.z) / w, (rect.y + rect.w) / h};
}

}  // namespace rw
