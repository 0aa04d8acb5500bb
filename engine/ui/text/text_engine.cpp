/*
 * Builds laid-out text in stages: styled characters, paragraphs shaped at em scale, lines cut for
 * one pixel size, then quads with atlas coordinates. Layout answers from the cache when it can and
 * otherwise runs Compose, which settles the pixel size before BreakLines, LineMetrics and
 * EmitQuads produce the result. Cached layouts contain UVs, so Layout empties the cache when it
 * sees that the atlas epoch has moved. The free functions at the end go through one shared engine.
 */
#include "engine/ui/text/text_engine.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/text/line_breaks.h"
#include "engine/ui/text/paragraph.h"
#include "engine/ui/text/rich_text.h"

namespace rw {
namespace {

constexpr float kFitSlack = 0.5f;  // px of rounding a fitting text may exceed its box by
constexpr int kMaxPixelSize = 512;  // larger glyphs would not fit a sensible atlas

// Glyphs are rasterised at whole pixel sizes; nonsense sizes become the nearest sane one.
enum class Rounding { Nearest, Up, Down };
int PixelSize(float size, Rounding rounding = Rounding::Nearest) {
    // Both range checks are negated so that NaN, which fails every comparison, returns 1 here
    // instead of reaching the integer cast.
    if (!(size >= 1)) return 1;
    if (!(size <= kMaxPixelSize)) return kMaxPixelSize;
    switch (rounding) {
        case Rounding::Up: return static_cast<int>(std::ceil(size));
        case Rounding::Down: return static_cast<int>(std::floor(size));
        case Rounding::Nearest: break;
    }
    return static_cast<int>(std::round(size));
}

// Row and column are tested separately; a value that is neither upper nor lower, or neither left
// nor right, is centred on that axis by EmitQuads.
bool IsUpper(TextAlign a) { return a == TextAlign::UpperLeft || a == TextAlign::UpperCenter || a == TextAlign::UpperRight; }
bool IsLower(TextAlign a) { return a == TextAlign::LowerLeft || a == TextAlign::LowerCenter || a == TextAlign::LowerRight; }
bool IsLeft(TextAlign a) { return a == TextAlign::UpperLeft || a == TextAlign::MiddleLeft || a == TextAlign::LowerLeft; }
bool IsRight(TextAlign a) { return a == TextAlign::UpperRight || a == TextAlign::MiddleRight || a == TextAlign::LowerRight; }

float Sum(const std::vector<float>& advances, size_t begin, size_t end) {
    float s = 0;
    for (size_t i = begin; i < end; ++i) s += advances[i];
    return s;
}

}  // namespace

TextEngine::TextEngine(std::vector<FontSpec> fonts, TextEngineOptions options)
    : fonts_(std::move(fonts)), atlas_(options.atlasSize, options.atlasMaxSize), cache_(options.cacheCapacity) {}

TextEngine::~TextEngine() = default;

TextEngine& TextEngine::Shared() {
    // Constructed on first use, with the default fonts and options, by whichever caller comes
    // first.
    static TextEngine engine;
    return engine;
}

TextLayout TextEngine::Layout(std::string_view utf8, const TextStyle& style, glm::vec2 boxSize) {
    // The atlas can also change outside this method, through atlas(), so the epoch is compared
    // before a cached layout is trusted.
    if (atlas_.epoch() != cacheEpoch_) {
        cache_.Clear();
        cacheEpoch_ = atlas_.epoch();
    }
    if (const TextLayout* hit = cache_.Find(utf8, style, boxSize)) return *hit;
    TextLayout layout = Compose(utf8, style, boxSize);
    if (atlas_.epoch() != cacheEpoch_) {  // the atlas grew: older layouts' UVs are stale
        cache_.Clear();
        cacheEpoch_ = atlas_.epoch();
    }
    // Inserted only after the possible clear above, so the new layout, whose UVs match the current
    // epoch, is not thrown away with the old ones.
    cache_.Insert(utf8, style, boxSize, layout);
    return layout;
}

TextLayout TextEngine::Compose(std::string_view utf8, const TextStyle& style, glm::vec2 box) {
    const StyledText styled = ParseRichText(utf8, style.color, style.richText);
    Font* base = fonts_.Get(style.font);
    const FontWeight weight = base ? base->spec().weight
                                   : (style.font.find("Bold") != std::string::npos ? FontWeight::Bold
                                                                                    : FontWeight::Regular);
    TextLayout out;
    std::vector<Paragraph> paragraphs;
    std::vector<size_t> starts;
    const std::u32string_view text = styled.text;
    // Empty text yields no paragraphs and so no lines, while "a\n" yields two, the second one
    // empty. The starts map a paragraph's character indices back to the whole text, which the
    // colours are indexed by.
    for (size_t start = 0; !text.empty();) {
        const size_t newline = text.find(U'\n', start);
        const size_t end = newline == std::u32string_view::npos ? text.size() : newline;
        paragraphs.emplace_back(text.substr(start, end - start), base, weight, fonts_);
        starts.push_back(start);
        out.missingGlyphs += paragraphs.back().missingGlyphs();
        if (newline == std::u32string_view::npos) break;
        start = newline + 1;
    }
    // Line metrics come from one font for the whole text, so a fallback font used for some
    // characters does not change the line spacing.
    Font* metricsFont = base ? base : fonts_.FallbackFor(U'A', weight, nullptr, FontGroup::SimplifiedChinese);
    const float wrapWidth = style.wrap ? box.x : 0.0f;

    int pixels = PixelSize(style.size);
    if (style.bestFit) {
        // The largest whole pixel size in [minSize, maxSize] that fits the box.
        int lo = PixelSize(style.minSize, Rounding::Up);
        // A maxSize below minSize collapses the range to the single size lo.
        int hi = std::max(lo, PixelSize(style.maxSize, Rounding::Down));
        pixels = lo;
        // Binary search that takes a fit at one size to mean that smaller sizes fit too. With 10
        // to 40 it tries 25 first, then 33 if that fits or 17 if not. Each probe only cuts lines
        // again, since the advances are in em and need no new shaping.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            const glm::vec2 extent =
                Extent(BreakLines(paragraphs, mid, wrapWidth), LineMetrics(metricsFont, mid, style.lineSpacing));
            if (extent.x <= box.x + kFitSlack && extent.y <= box.y + kFitSlack) {
                pixels = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    const std::vector<LineRange> lines = BreakLines(paragraphs, pixels, wrapWidth);
    const Metrics metrics = LineMetrics(metricsFont, pixels, style.lineSpacing);
    // A rebuild of a full atlas drops the glyphs placed so far; one retry
    // then places them all again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        out.quads.clear();
        if (EmitQuads(paragraphs, lines, styled.colors, starts, metrics, pixels, style, box, out)) break;
    }
    out.lineCount = static_cast<int>(lines.size());
    out.usedSize = static_cast<float>(pixels);
    out.atlasEpoch = atlas_.epoch();
    return out;
}

std::vector<TextEngine::LineRange> TextEngine::BreakLines(const std::vector<Paragraph>& paragraphs, int pixels,
                                                          float wrapWidth) const {
    std::vector<LineRange> lines;
    for (size_t p = 0; p < paragraphs.size(); ++p) {
        const Paragraph& para = paragraphs[p];
        const std::u32string_view text = para.text();
        const std::vector<float>& advances = para.advances();
        const std::vector<bool> breaks = BreakOpportunities(text);
        // The width is summed afresh for the emitted range, because the running width also
        // includes spaces that are trimmed off.
        const auto emit = [&](size_t begin, size_t end) {
            lines.push_back({p, begin, end, Sum(advances, begin, end) * static_cast<float>(pixels)});
        };
        // Greedy filling. With 10 px characters and a 45 px box, "ab cd" overflows at 'd' (50 px);
        // the cut goes back to the break before 'c', the space is trimmed, "ab" is emitted 20 px
        // wide and scanning resumes at 'c'.
        size_t lineStart = 0, lastBreak = 0;
        float width = 0;
        for (size_t i = 0; i < text.size();) {
            // breaks[i] permits a cut before character i. A break left over from an earlier line
            // is harmless, as the cut below accepts only one beyond lineStart.
            if (i > lineStart && breaks[i]) lastBreak = i;
            const float w = advances[i] * static_cast<float>(pixels);
            // Requiring i > lineStart puts at least one character on each line, so the loop
            // advances even in a box narrower than a glyph. Spaces may hang past the edge,
            // clusters are not split, and the 0.01 px absorbs float summation error.
            const bool overflow = wrapWidth > 0 && i > lineStart && para.ClusterStart(i) &&
                                  !IsBreakingSpace(text[i]) && width + w > wrapWidth + 0.01f;
            if (!overflow) {
                width += w;
                ++i;
                continue;
            }
            // Wrap at the last opportunity; a word longer than the line is cut here.
            const size_t cut = lastBreak > lineStart ? lastBreak : i;
            size_t end = cut;
            while (end > lineStart && IsBreakingSpace(text[end - 1])) --end;
            emit(lineStart, end);
            lineStart = i = cut;
            width = 0;
        }
        // Emits the remainder, which for an empty paragraph is an empty line, so blank lines keep
        // their height.
        emit(lineStart, text.size());
    }
    return lines;
}

TextEngine::Metrics TextEngine::LineMetrics(Font* font, int pixels, float lineSpacing) const {
    const float px = static_cast<float>(pixels);
    float ascender = 0.8f * px, descender = -0.2f * px, gap = 0;
    if (font) {
        const float scale = px / font->unitsPerEm();
        ascender = font->ascender() * scale;
        descender = font->descender() * scale;
        gap = font->lineGap() * scale;
    }
    return {ascender, descender, (ascender - descender + gap) * lineSpacing};
}

// The last line adds only its ascender-to-descender height, not a full line step, so lineSpacing
// has no effect on a single line.
glm::vec2 TextEngine::Extent(const std::vector<LineRange>& lines, const Metrics& m) {
    glm::vec2 extent(0);
    for (const LineRange& l : lines) extent.x = std::max(extent.x, l.width);
    if (!lines.empty())
        extent.y = m.ascender - m.descender + static_cast<float>(lines.size() - 1) * m.lineHeight;
    return extent;
}

bool TextEngine::EmitQuads(const std::vector<Paragraph>& paragraphs, const std::vector<LineRange>& lines,
                           const std::vector<glm::vec4>& colors, const std::vector<size_t>& paragraphStarts,
                           const Metrics& m, int pixels, const TextStyle& style, glm::vec2 box, TextLayout& out) {
    // Compared again after the glyphs are placed; growth alone leaves this count unchanged, since
    // it keeps glyphs at their pixel places.
    const int rebuilds = atlas_.rebuilds();
    const float px = static_cast<float>(pixels);
    std::vector<std::vector<ShapedGlyph>> shaped;
    std::vector<float> widths;
    shaped.reserve(lines.size());
    // Alignment uses widths from the glyphs as shaped for each line, which can differ from the
    // paragraph's advances when a cut changes joining or ligatures.
    for (const LineRange& l : lines) {
        shaped.push_back(paragraphs[l.paragraph].ShapeLine(l.begin, l.end));
        float w = 0;
        for (const ShapedGlyph& g : shaped.back()) w += g.advance * px;
        widths.push_back(w);
    }
    out.size = glm::vec2(0);
    for (float w : widths) out.size.x = std::max(out.size.x, w);
    if (!lines.empty()) out.size.y = m.ascender - m.descender + static_cast<float>(lines.size() - 1) * m.lineHeight;

    // The y axis points up, so this is the upper edge of the text. For 40 px of text in a 100 px
    // box it is 100 for upper, 40 for lower and 70 for middle.
    const float top = IsUpper(style.align) ? box.y : IsLower(style.align) ? out.size.y : (box.y + out.size.y) * 0.5f;
    std::vector<glm::ivec4> places;  // atlas x, y, width, height of each quad
    for (size_t k = 0; k < lines.size(); ++k) {
        const float baseline = std::round(top - m.ascender - static_cast<float>(k) * m.lineHeight);
        // Negative when the line is wider than the box: right-aligned text then sticks out on the
        // left, centred text equally on both sides.
        const float free = box.x - widths[k];
        float pen = IsLeft(style.align) ? 0.0f : IsRight(style.align) ? free : free * 0.5f;
        for (const ShapedGlyph& g : shaped[k]) {
            // A missing glyph draws nothing, but the pen still moves on by its advance below.
            if (g.glyph != 0) {
                const AtlasGlyph a = atlas_.Get(*g.font, g.glyph, pixels);
                if (a.width > 0) {
                    // Rounded to whole pixels so bitmap texels line up with box pixels. The pen
                    // itself stays unrounded, so rounding errors do not add up along the line.
                    const glm::vec2 min(std::round(pen + g.xOffset * px) + static_cast<float>(a.left),
                                        std::round(baseline + g.yOffset * px) + static_cast<float>(a.top - a.height));
                    // The cluster is an index within the paragraph; a ligature takes the colour of
                    // its first character.
                    const glm::vec4& color = colors[paragraphStarts[lines[k].paragraph] + g.cluster];
                    out.quads.push_back({min, min + glm::vec2(a.width, a.height), {}, {}, color});
                    places.push_back({a.x, a.y, a.width, a.height});
                }
            }
            pen += g.advance * px;
        }
    }
    // After a rebuild the recorded places no longer hold, so no UVs are computed and Compose may
    // try again.
    if (atlas_.rebuilds() != rebuilds) return false;
    // UVs last: the atlas may have grown while glyphs were added.
    const glm::vec2 atlasSize(atlas_.texture()->width(), atlas_.texture()->height());
    for (size_t q = 0; q < out.quads.size(); ++q) {
        const glm::vec2 lo(places[q].x, places[q].y), extent(places[q].z, places[q].w);
        out.quads[q].uvMin = lo / atlasSize;
        out.quads[q].uvMax = (lo + extent) / atlasSize;
    }
    return true;
}

TextLayout LayoutText(std::string_view utf8, const TextStyle& style, glm::vec2 boxSize) {
    return TextEngine::Shared().Layout(utf8, style, boxSize);
}

// Texture and epoch come from the engine that LayoutText uses, so they can be matched against the
// layouts it returns, but not against those of a separately built TextEngine.
TexturePtr GlyphAtlasTexture() { return TextEngine::Shared().atlas().texture(); }

uint64_t GlyphAtlasEpoch() { return TextEngine::Shared().atlas().epoch(); }

bool IsKnownFont(std::string_view name) { return TextEngine::Shared().fonts().Knows(name); }

}  // namespace rw
