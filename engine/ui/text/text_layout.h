#pragma once
// Laying out interface text: UTF-8 in, positioned glyph quads out.
//
// Text is shaped with HarfBuzz after bidirectional analysis (Arabic and
// Latin mix in one string), wrapped to the box width at spaces or between
// ideographs, aligned in the box and coloured by rich-text tags. Glyph
// bitmaps live in one shared coverage atlas (an R8 texture).
//
// Coordinates: every GlyphQuad is in box-local pixels, x to the right, y up,
// origin at the box's lower-left corner. uvMin is the atlas coordinate of the
// quad's `min` corner and uvMax of its `max` corner (atlas rows are stored
// bottom to top, like every Texture), so a quad is drawn as the rectangle
// min..max textured with uvMin..uvMax, its coverage scaling the colour's alpha.
//
// Rich text (when TextStyle::richText): "<color=NAME>…</color>" with NAME one
// of the named colours (black, blue, brown, cyan, darkblue, fuchsia, gray,
// grey, green, lightblue, lime, magenta, maroon, navy, olive, orange, purple,
// red, silver, teal, white, yellow; any case) or "#RRGGBB" / "#RRGGBBAA",
// optionally in double quotes; tags nest. An unknown tag, an unknown colour
// or a tag without its partner is shown as plain text.
//
// Fonts are named <family>-Regular or <family>-Bold with the families
// NotoSans (Latin, Cyrillic, Vietnamese), NotoSansArabic, NotoNaskhArabic,
// NotoSansCJKjp, NotoSansCJKkr, NotoSansCJKsc and NotoSansCJKtc, e.g.
// "NotoSans-Bold" or "NotoSansCJKkr-Regular"; "FontAwesome" draws icons (its
// glyphs sit in the private use area, e.g. U+F21C). A character the chosen font
// lacks is drawn with the font of its script in the same weight, so one text
// can mix scripts; characters no font has are counted in
// TextLayout::missingGlyphs and not drawn.
//
// Everything here runs on the main thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/texture.h"

namespace rw {

enum class TextAlign {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct TextStyle {
    std::string font = "NotoSans-Regular";
    float size = 24;             // pixel size (em height), rounded to whole pixels (1..512)
    glm::vec4 color{1};          // base colour; colour tags override it per span
    TextAlign align = TextAlign::UpperLeft;
    bool wrap = true;            // wrap at the box width (otherwise, or in a box without width, only "\n" breaks)
    bool richText = true;        // interpret <color> tags
    float lineSpacing = 1;       // multiple of the font's line height
    // Use the largest whole size in [minSize, maxSize] at which the text fits
    // the box (minSize when none does) instead of `size`.
    bool bestFit = false;
    float minSize = 10;
    float maxSize = 40;

    bool operator==(const TextStyle&) const = default;
};

struct GlyphQuad {
    glm::vec2 min, max;      // box-local pixels, y up, origin at the box's lower-left
    glm::vec2 uvMin, uvMax;  // atlas coordinates of min and max
    glm::vec4 color;         // straight RGBA, 0..1
};

struct TextLayout {
    std::vector<GlyphQuad> quads;  // in logical line order, left to right within a line
    // Extent of the laid-out text: the widest line by the lines' total height
    // (first ascender to last descender). It sits in the box as aligned: for
    // UpperLeft it spans x 0..size.x and y boxSize.y - size.y..boxSize.y.
    glm::vec2 size{0};
    int missingGlyphs = 0;         // characters no font could draw
    int lineCount = 0;
    float usedSize = 0;            // the pixel size used (differs from style.size with bestFit)
    // The quads' UVs are valid while this equals GlyphAtlasEpoch(); the atlas
    // changes epoch only when it grows or is rebuilt. Calling LayoutText again
    // is cheap for an unchanged text (results are cached).
    uint64_t atlasEpoch = 0;
};

// Lays out `utf8` in a box of `boxSize` pixels. Results are cached by
// (text, style, box), so calling it again for an unchanged text costs a
// lookup and a copy. Never throws; a missing font file is reported once on stderr and
// its characters fall back or count as missing.
TextLayout LayoutText(std::string_view utf8, const TextStyle& style, glm::vec2 boxSize);

// The shared glyph atlas: an R8 coverage texture. It is MarkDirty()'d when
// glyphs are added; it grows (keeping existing glyphs at their pixel places)
// or is rebuilt when full, and either bumps GlyphAtlasEpoch().
TexturePtr GlyphAtlasTexture();
uint64_t GlyphAtlasEpoch();

// True when `name` is a font the registry knows (for checking content files).
bool IsKnownFont(std::string_view name);

}  // namespace rw
