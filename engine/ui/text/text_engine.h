#pragma once
// Owns what text layout needs across calls: the font registry, the glyph
// atlas and the layout cache. LayoutText() and GlyphAtlasTexture() use one
// shared engine; tests make their own with small atlases or custom fonts.
#include <string_view>
#include <vector>

#include "engine/ui/text/font_registry.h"
#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/text/layout_cache.h"
#include "engine/ui/text/text_layout.h"

namespace rw {

class Paragraph;

struct TextEngineOptions {
    int atlasSize = 1024;     // starting side of the square atlas, pixels
    int atlasMaxSize = 4096;  // it grows up to this side, then is rebuilt when full
    size_t cacheCapacity = 512;
};

class TextEngine {
public:
    explicit TextEngine(std::vector<FontSpec> fonts = DefaultFontSpecs(), TextEngineOptions options = {});
    ~TextEngine();

    TextLayout Layout(std::string_view utf8, const TextStyle& style, glm::vec2 boxSize);

    FontRegistry& fonts() { return fonts_; }
    GlyphAtlas& atlas() { return atlas_; }
    LayoutCache& cache() { return cache_; }

    static TextEngine& Shared();

private:
    struct LineRange {
        size_t paragraph, begin, end;
        float width;  // px, from the paragraph's advances
    };
    struct Metrics {
        float ascender, descender, lineHeight;  // px
    };
    // Cuts every paragraph into lines at `pixels` for a box `wrapWidth` wide
    // (no wrapping when <= 0).
    std::vector<LineRange> BreakLines(const std::vector<Paragraph>& paragraphs, int pixels, float wrapWidth) const;
    Metrics LineMetrics(Font* metricsFont, int pixels, float lineSpacing) const;
    static glm::vec2 Extent(const std::vector<LineRange>& lines, const Metrics& m);
    // Places and rasterises the lines' glyphs. False when the atlas was
    // rebuilt meanwhile (the earlier glyphs' places are then stale).
    bool EmitQuads(const std::vector<Paragraph>& paragraphs, const std::vector<LineRange>& lines,
                   const std::vector<glm::vec4>& colors, const std::vector<size_t>& paragraphStarts,
                   const Metrics& m, int pixels, const TextStyle& style, glm::vec2 box, TextLayout& out);
    TextLayout Compose(std::string_view utf8, const TextStyle& style, glm::vec2 boxSize);

    FontRegistry fonts_;
    GlyphAtlas atlas_;
    LayoutCache cache_;
    uint64_t cacheEpoch_ = 0;
};

}  // namespace rw
