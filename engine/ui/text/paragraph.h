#pragma once
// One paragraph (a text between line breaks), analysed once: bidirectional
// levels (FriBidi), a font for every character (with per-script fallback),
// runs of one level, script and font, each shaped by HarfBuzz. Lengths are
// in em (multiply by the pixel size), so one analysis serves every size.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/text/font_registry.h"

namespace rw {

struct ShapedGlyph {
    Font* font;
    uint32_t glyph;    // 0 when the font lacks the character
    uint32_t cluster;  // index of its first character in the paragraph
    float advance;     // em
    float xOffset, yOffset;
};

class Paragraph {
public:
    // `base` may be null (unknown or unreadable font): every character then
    // takes its fallback font.
    Paragraph(std::u32string_view text, Font* base, FontWeight weight, FontRegistry& fonts);

    std::u32string_view text() const { return text_; }
    // Advance of each character in em; 0 inside a cluster (marks, ligatures).
    const std::vector<float>& advances() const { return advances_; }
    // A character starts a cluster (a line can be cut before it).
    bool ClusterStart(size_t i) const { return clusterStart_[i]; }
    int missingGlyphs() const { return missing_; }

    // The glyphs of the characters [begin, end) laid on one line, in visual
    // order (runs reordered by bidi rule L2).
    std::vector<ShapedGlyph> ShapeLine(size_t begin, size_t end) const;

private:
    struct Run {
        size_t begin, end;
        int level;
        Font* font;
        uint32_t script;  // hb_script_t
    };
    // Shapes text_[begin, end) of `run`, with the characters of
    // [contextBegin, contextEnd) as context (for joining across runs).
    std::vector<ShapedGlyph> Shape(const Run& run, size_t begin, size_t end, size_t contextBegin,
                                   size_t contextEnd) const;

    std::u32string text_;
    std::vector<Run> runs_;
    std::vector<std::vector<ShapedGlyph>> shapedRuns_;  // each run shaped whole, in the paragraph
    std::vector<float> advances_;
    std::vector<bool> clusterStart_;
    int missing_ = 0;
};

}  // namespace rw
