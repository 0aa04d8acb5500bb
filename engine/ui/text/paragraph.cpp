/*
 * Turns a paragraph of code points into shaped glyphs measured in ems. The constructor cleans the
 * text, finds each character's direction level, script and font, cuts runs where one of these
 * changes and shapes every run once. ShapeLine later assembles a single line from those results,
 * shaping again only runs that the line cuts, and puts the pieces in display order. All arrays are
 * indexed by character, so cleaning must keep the text's length.
 */
#include "engine/ui/text/paragraph.h"

#include <algorithm>

#include <fribidi.h>
#include <hb.h>

#include "engine/ui/text/char_classes.h"

namespace rw {
namespace {

// Control characters other than tab draw nothing: they become a zero-width space.
char32_t Sanitize(char32_t c) {
    // One character in, one out: positions still match the caller's text.
    if (c == U'\t') return U' ';
    if (c < 0x20 || InRange(c, 0x7F, 0x9F)) return 0x200B;
    return c;
}

// Characters that are drawn as nothing when no font has them.
bool IsIgnorable(char32_t c, hb_unicode_general_category_t category) {
    return category == HB_UNICODE_GENERAL_CATEGORY_FORMAT || InRange(c, 0xFE00, 0xFE0F) ||
           InRange(c, 0xE0100, 0xE01EF) || c == 0x200B;
}

bool IsNeutralScript(hb_script_t s) {
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// Ideographs take the CJK font of the language the paragraph shows: kana
// means Japanese, hangul Korean, otherwise Chinese.
FontGroup HanGroupOf(std::u32string_view text) {
    // The first kana or hangul decides for the whole paragraph, even for ideographs that come
    // before it.
    for (char32_t c : text) {
        if (IsKana(c)) return FontGroup::Japanese;
        if (IsHangul(c)) return FontGroup::Korean;
    }
    return FontGroup::SimplifiedChinese;
}

std::vector<FriBidiLevel> EmbeddingLevels(std::u32string_view text) {
    const auto n = static_cast<FriBidiStrIndex>(text.size());
    const auto* chars = reinterpret_cast<const FriBidiChar*>(text.data());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> levels(text.size(), 0);
    fribidi_get_bidi_types(chars, n, types.data());
    fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_ON;  // from the first strong character
    // fribidi returns the highest level plus one, so 0 means failure; the text is then treated as
    // left to right throughout.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction, levels.data()) == 0)
        std::fill(levels.begin(), levels.end(), 0);
    return levels;
}

// Scripts with the neutral ones (spaces, digits, marks) taking their neighbour's.
std::vector<hb_script_t> ResolvedScripts(std::u32string_view text) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> scripts(text.size());
    hb_script_t last = HB_SCRIPT_COMMON;
    for (size_t i = 0; i < text.size(); ++i) {
        const hb_script_t s = hb_unicode_script(unicode, text[i]);
        // In "1 אב 2" the final " 2" takes Hebrew from the letters before it, and the fill below
        // gives Hebrew to the leading "1 ". Text with no real script at all stays neutral.
        if (!IsNeutralScript(s)) last = s;
        scripts[i] = IsNeutralScript(s) ? last : s;
    }
    // Leading neutral characters take the first real script.
    const auto first = std::find_if(scripts.begin(), scripts.end(), [](hb_script_t s) { return !IsNeutralScript(s); });
    if (first != scripts.end()) std::fill(scripts.begin(), first, *first);
    return scripts;
}

}  // namespace

Paragraph::Paragraph(std::u32string_view text, Font* base, FontWeight weight, FontRegistry& fonts)
    : text_(text), advances_(text.size(), 0.0f), clusterStart_(text.size(), false) {
    std::transform(text_.begin(), text_.end(), text_.begin(), Sanitize);
    const std::vector<FriBidiLevel> levels = EmbeddingLevels(text_);
    const std::vector<hb_script_t> scripts = ResolvedScripts(text_);
    const FontGroup hanGroup = HanGroupOf(text_);
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    Font* const anyFont = base ? base : fonts.FallbackFor(U'A', weight, nullptr, hanGroup);

    Font* prev = nullptr;
    for (size_t i = 0; i < text_.size(); ++i) {
        const char32_t c = text_[i];
        const hb_script_t own = hb_unicode_script(unicode, c);
        Font* font = nullptr;
        if (own == HB_SCRIPT_INHERITED && prev) {
            font = prev;  // marks stay with their base so they compose and stack
        } else if (IsIgnorable(c, hb_unicode_general_category(unicode, c))) {
            font = prev ? prev : anyFont;
        } else {
            // Spaces and punctuation stay in the preceding font when it has them, which avoids
            // needless runs. This looks at the character's own script, not the resolved one.
            if (own == HB_SCRIPT_COMMON && prev && prev->HasGlyph(c)) font = prev;
            else if (base && base->HasGlyph(c)) font = base;
            else font = fonts.FallbackFor(c, weight, base, hanGroup);
            if (!font) {
                // The character is counted as missing but still joins a run, so the runs cover the
                // text without gaps.
                ++missing_;
                font = prev ? prev : anyFont;
            }
        }
        const bool split = runs_.empty() || runs_.back().level != levels[i] || runs_.back().font != font ||
                           runs_.back().script != scripts[i];
        if (split) runs_.push_back({i, i + 1, levels[i], font, scripts[i]});
        else runs_.back().end = i + 1;
        prev = font;
    }

    shapedRuns_.reserve(runs_.size());
    for (const Run& run : runs_) {
        // The whole text is the context, so letters at a run's edge can take the form their
        // neighbours call for.
        shapedRuns_.push_back(Shape(run, run.begin, run.end, 0, text_.size()));
        for (const ShapedGlyph& g : shapedRuns_.back()) {
            // A cluster's width is booked on its first character. If "fi" becomes one glyph 0.6
            // wide, the "f" gets 0.6, and the "i" keeps 0 and is no cluster start.
            advances_[g.cluster] += g.advance;
            clusterStart_[g.cluster] = true;
        }
    }
}

// Shapes [begin, end), which must lie inside both the run and the context. HarfBuzz sees the
// context around it but returns glyphs for that range only.
std::vector<ShapedGlyph> Paragraph::Shape(const Run& run, size_t begin, size_t end, size_t contextBegin,
                                          size_t contextEnd) const {
    std::vector<ShapedGlyph> out;
    if (!run.font || begin >= end) return out;
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text_.data()) + contextBegin,
                        static_cast<int>(contextEnd - contextBegin), static_cast<unsigned>(begin - contextBegin),
                        static_cast<int>(end - begin));
    // Odd levels run right to left. HarfBuzz returns such glyphs already in visual order, so
    // ShapeLine reverses whole pieces and never the glyphs within them.
    hb_buffer_set_direction(buffer, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, static_cast<hb_script_t>(run.script));
    // Fills in only what is still unset, such as the language; the direction and script above are
    // kept.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(run.font->hb(), buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    const float toEm = 1.0f / run.font->unitsPerEm();
    out.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        // HarfBuzz counts clusters from the start of the context, so contextBegin is added back:
        // cluster 3 in a context starting at 10 is character 13.
        out.push_back({run.font, infos[i].codepoint, static_cast<uint32_t>(infos[i].cluster + contextBegin),
                       positions[i].x_advance * toEm, positions[i].x_offset * toEm, positions[i].y_offset * toEm});
    }
    hb_buffer_destroy(buffer);
    return out;
}

std::vector<ShapedGlyph> Paragraph::ShapeLine(size_t begin, size_t end) const {
    struct Piece {
        int level;
        std::vector<ShapedGlyph> glyphs;
    };
    std::vector<Piece> pieces;
    // With no odd level in the line, minOddLevel stays above every real level and the reordering
    // loop does not run.
    int maxLevel = 0, minOddLevel = 1 << 30;
    for (size_t r = 0; r < runs_.size(); ++r) {
        const Run& run = runs_[r];
        const size_t b = std::max(begin, run.begin), e = std::min(end, run.end);
        if (b >= e) continue;
        const bool whole = b == run.begin && e == run.end;
        // A cut run is shaped with the line as its context, so letters at the break do not join to
        // text on another line.
        pieces.push_back({run.level, whole ? shapedRuns_[r] : Shape(run, b, e, begin, end)});
        maxLevel = std::max(maxLevel, run.level);
        if (run.level & 1) minOddLevel = std::min(minOddLevel, run.level);
    }
    // Rule L2: from the highest level down to the lowest odd one, reverse every
    // maximal sequence of pieces at that level or higher.
    for (int level = maxLevel; level >= minOddLevel; --level) {
        // Pieces A B C D E at levels 0 1 2 1 0: level 2 reverses C alone, then level 1 reverses B
        // C D, giving A D C B E.
        for (size_t i = 0; i < pieces.size();) {
            if (pieces[i].level < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < pieces.size() && pieces[j].level >= level) ++j;
            std::reverse(pieces.begin() + static_cast<ptrdiff_t>(i), pieces.begin() + static_cast<ptrdiff_t>(j));
            i = j;
        }
    }
    std::vector<ShapedGlyph> out;
    for (Piece& p : pieces) out.insert(out.end(), p.glyphs.begin(), p.glyphs.end());
    return out;
}

}  // namespace rw
