/*
 * Turns glyphs into places in one shared coverage texture, rasterising each on first request and
 * answering later requests from a map. A miss renders through FreeType, reserves a padded
 * rectangle on a shelf, making room until one fits, then copies the bitmap in. Shelves stack
 * upward from row 0 and fill left to right. Callers that keep places or UVs must compare the
 * epoch, since a later request can clear the atlas.
 */
#include "engine/ui/text/glyph_atlas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/ui/text/font_registry.h"

namespace rw {
namespace {

constexpr int kPadding = 1;  // blank pixels around each glyph so filtering never bleeds

// Packs font id, pixel size and glyph index into separate bit fields: id 2, size 24, glyph 5 gives
// 0x0002001800000005.
uint64_t GlyphKey(const Font& font, uint32_t glyph, int pixelSize) {
    return (static_cast<uint64_t>(font.id()) << 48) | (static_cast<uint64_t>(pixelSize & 0xffff) << 32) | glyph;
}

}  // namespace

GlyphAtlas::GlyphAtlas(int initialSize, int maxSize)
    : texture_(std::make_shared<Texture>(initialSize, initialSize, PixelFormat::R8)),
      maxSize_(std::max(initialSize, maxSize)) {
    texture_->name = "glyph atlas";
}

AtlasGlyph GlyphAtlas::Get(Font& font, uint32_t glyph, int pixelSize) {
    const uint64_t key = GlyphKey(font, glyph, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    AtlasGlyph entry;
    FT_Face face = font.FaceAtSize(pixelSize);
    // A failed load is stored as a blank entry too, so it is not retried until the atlas is
    // cleared.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return glyphs_[key] = entry;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    entry.left = slot->bitmap_left;
    entry.top = slot->bitmap_top;
    // Blank glyphs (spaces), and glyphs larger than the whole atlas, take no room.
    const int paddedW = w + 2 * kPadding, paddedH = h + 2 * kPadding;
    if (w == 0 || h == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || paddedW > maxSize_ || paddedH > maxSize_)
        return glyphs_[key] = entry;

    // The loop ends because the size check above ensures that an emptied atlas at full size can
    // hold the glyph.
    int x = 0, y = 0;
    // Making room leaves the rendered bitmap untouched.
    while (!Reserve(paddedW, paddedH, &x, &y))
        if (!MakeRoom()) return glyphs_[key] = entry;
    entry.x = x + kPadding;
    entry.y = y + kPadding;
    entry.width = w;
    entry.height = h;
    const int atlasWidth = texture_->width();
    std::vector<uint8_t>& pixels = texture_->pixels();
    for (int row = 0; row < h; ++row) {
        // FreeType rows run top to bottom; atlas rows bottom to top.
        const int sourceRow = bitmap.pitch >= 0 ? row : h - 1 - row;
        const uint8_t* src = bitmap.buffer + static_cast<ptrdiff_t>(sourceRow) * std::abs(bitmap.pitch);
        uint8_t* dst = pixels.data() + static_cast<size_t>(entry.y + h - 1 - row) * atlasWidth + entry.x;
        std::memcpy(dst, src, static_cast<size_t>(w));
    }
    texture_->MarkRowsDirty(entry.y, entry.y + h);
    return glyphs_[key] = entry;
}

bool GlyphAtlas::Reserve(int w, int h, int* x, int* y) {
    Shelf* best = nullptr;
    for (Shelf& s : shelves_)
        if (s.height >= h && s.x + w <= texture_->width() && (!best || s.height < best->height)) best = &s;
    // A much taller shelf wastes space: open a fitting one if there is room.
    const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    const bool roomForShelf = top + h <= texture_->height() && w <= texture_->width();
    // With h = 20, a shelf up to 30 high is reused; at 31 a new shelf is opened while height
    // remains.
    if (roomForShelf && (!best || best->height > h + h / 2)) {
        shelves_.push_back({top, h, 0});
        best = &shelves_.back();
    }
    if (!best) return false;
    *x = best->x;
    *y = best->y;
    best->x += w;
    return true;
}

bool GlyphAtlas::MakeRoom() {
    const int oldW = texture_->width(), oldH = texture_->height();
    if (oldW >= maxSize_ && oldH >= maxSize_) {
        // With no entries to drop, clearing would gain nothing, so false stops the caller's loop.
        if (glyphs_.empty()) return false;
        texture_->Resize(oldW, oldH);
        shelves_.clear();
        glyphs_.clear();
        ++rebuilds_;
        ++epoch_;
        return true;
    }
    // Grow the shorter side (height first), keeping every row where it was.
    const bool taller = oldH < maxSize_ && (oldH <= oldW || oldW >= maxSize_);
    // From 1024 x 1024 with a 4096 limit, growth goes to 1024 x 2048, then 2048 x 2048.
    const int newW = taller ? oldW : std::min(oldW * 2, maxSize_);
    const int newH = taller ? std::min(oldH * 2, maxSize_) : oldH;
    // The old pixels are taken out before resizing and copied row by row, because a wider texture
    // changes the row stride.
    std::vector<uint8_t> old = std::move(texture_->pixels());
    texture_->Resize(newW, newH);
    for (int row = 0; row < oldH; ++row)
        std::memcpy(texture_->pixels().data() + static_cast<size_t>(row) * newW,
                    old.data() + static_cast<size_t>(row) * oldW, static_cast<size_t>(oldW));
    // Pixel places survive growth, but UVs depend on the texture size.
    ++epoch_;
    return true;
}

}  // namespace rw
