#pragma once
// The shared coverage atlas of rasterised glyphs: a shelf packer over one R8
// texture. A glyph is rasterised once per (font, glyph, pixel size). When
// full, the texture grows (existing glyphs keep their pixel places); at the
// maximum size it is cleared and refilled on demand. Both bump the epoch,
// after which earlier UVs are stale.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/texture.h"

namespace rw {

class Font;

struct AtlasGlyph {
    int x = 0, y = 0;           // atlas pixels, y from the bottom row
    int width = 0, height = 0;  // bitmap size; 0 for blank glyphs (spaces)
    int left = 0, top = 0;      // bitmap offset from the pen: right, and up to its top row
};

class GlyphAtlas {
public:
    GlyphAtlas(int initialSize, int maxSize);

    // The glyph's place in the atlas, rasterising it if it is new.
    AtlasGlyph Get(Font& font, uint32_t glyph, int pixelSize);

    const TexturePtr& texture() const { return texture_; }
    uint64_t epoch() const { return epoch_; }
    // Times the atlas was cleared because it was full at its maximum size.
    int rebuilds() const { return rebuilds_; }
    size_t glyphCount() const { return glyphs_.size(); }

private:
    struct Shelf {
        int y, height, x;
    };
    // Reserves a w × h rectangle (padding included); false when it does not fit.
    bool Reserve(int w, int h, int* x, int* y);
    // Makes room: grows the texture, or clears it at the maximum size; false
    // when there is nothing left to free.
    bool MakeRoom();

    TexturePtr texture_;
    int maxSize_;
    std::vector<Shelf> shelves_;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    uint64_t epoch_ = 1;
    int rebuilds_ = 0;
};

}  // namespace rw
