/*
 * Draws one character into a square RGBA texture and wraps that in a sprite covering all of it.
 * The font comes from the shared TextEngine, but the bitmap bypasses the glyph atlas, so the
 * sprite owns its pixels and atlas rebuilds do not touch it. Each call renders anew; nothing is
 * cached here.
 */
#include "engine/ui/text/glyph_sprite.h"

#include <algorithm>
#include <cstdlib>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/ui/text/font_registry.h"
#include "engine/ui/text/text_engine.h"

namespace rw {

namespace {
// Adding 0.5 rounds to the nearest step: 0.5 becomes 128, and values outside 0 to 1 are clamped
// first.
uint8_t Channel(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

SpritePtr RenderGlyphSprite(const std::string& fontName, char32_t c, int pixels, glm::vec4 colour,
                            const std::string& name) {
    Font* font = TextEngine::Shared().fonts().Get(fontName);
    if (!font || pixels <= 0 || !font->HasGlyph(c)) return nullptr;
    // The glyph fills most of the square, leaving a margin for its antialiasing.
    FT_Face face = font->FaceAtSize(pixels * 7 / 8);
    if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return nullptr;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return nullptr;
    // A glyph larger than the square is cropped to it, which keeps the writes below inside the
    // texture.
    const int w = std::min(static_cast<int>(bitmap.width), pixels);
    const int h = std::min(static_cast<int>(bitmap.rows), pixels);

    auto texture = std::make_shared<Texture>(pixels, pixels, PixelFormat::RGBA8);
    texture->name = name;
    std::vector<uint8_t>& px = texture->pixels();
    const uint8_t r = Channel(colour.x), g = Channel(colour.y), b = Channel(colour.z);
    // Centring uses the bitmap's own bounds, not the baseline or advance: 41 columns in a square
    // of 64 start at column 11.
    const int x0 = (pixels - w) / 2, y0 = (pixels - h) / 2;
    for (int row = 0; row < h; ++row) {
        // Bitmap rows run top to bottom, texture rows bottom to top.
        const int sourceRow = bitmap.pitch >= 0 ? row : h - 1 - row;
        const uint8_t* src = bitmap.buffer + static_cast<ptrdiff_t>(sourceRow) * std::abs(bitmap.pitch);
        uint8_t* dst = px.data() + (static_cast<size_t>(y0 + h - 1 - row) * pixels + x0) * 4;
        for (int x = 0; x < w; ++x, dst += 4) {
            dst[0] = r;
            dst[1] = g;
            dst[2] = b;
            // Coverage scales only the alpha, and the colour is not premultiplied: coverage 200 at
            // alpha 0.5 stores 100.
            dst[3] = static_cast<uint8_t>(src[x] * colour.w);
        }
    }
    texture->MarkDirty();
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::move(texture);
    sprite->rect = {0, 0, static_cast<float>(pixels), static_cast<float>(pixels)};
    sprite->name = name;
    return sprite;
}

}  // namespace rw
