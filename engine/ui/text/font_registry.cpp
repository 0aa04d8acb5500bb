/*
 * Turns font names and characters into loaded faces. Get searches by name and FallbackFor by the
 * characters a font covers; both end in Load, which tries a spec at most once and asks ResolveFile
 * for its file. A Font opens that file twice, in HarfBuzz for metrics and shaping and in FreeType
 * for rasterising, and is usable only when both succeed. specs_, fonts_ and tried_ share one
 * index, which also becomes the font's id, so specs must not be reordered once the registry
 * exists.
 */
#include "engine/ui/text/font_registry.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

namespace rw {
namespace {

constexpr const char* kFontDir = "/usr/share/fonts/";  // where Debian installs fonts

struct FileChoice {
    std::string file;
    int index = 0;
};

// Asks fontconfig for the font's family and weight and accepts its answer only
// when it is that family and covers the probe character (fontconfig always
// returns some font).
std::optional<FileChoice> MatchWithFontconfig(const FontSpec& spec) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(spec.family.c_str()));
    const int weight = spec.weight == FontWeight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions have to run before FcFontMatch, which expects a pattern already completed
    // with the configured and default values.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;

    // A match can list several family names, for instance one per language, so a hit on one of
    // them is enough. The comparison is exact, including case.
    bool familyOk = false;
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        familyOk = familyOk || spec.family == reinterpret_cast<const char*>(family);
    // Stays -1 when the match has no integer weight, and -1 equals neither requested weight, so
    // such a match is refused.
    int matchedWeight = -1;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &matchedWeight);
    FcCharSet* charset = nullptr;
    const bool covers = FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
                        FcCharSetHasChar(charset, spec.probe);
    FcChar8* file = nullptr;
    int index = 0;
    std::optional<FileChoice> choice;
    if (familyOk && matchedWeight == weight && covers &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        // index keeps its 0 if the pattern has none, which selects the first face of the file.
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        choice = FileChoice{reinterpret_cast<const char*>(file), index};
    }
    // The family, file and charset pointers belong to match, so the path is copied into choice
    // before this call frees them.
    FcPatternDestroy(match);
    return choice;
}

// Fontconfig goes first and the spec's own path second. The error_code overload turns an
// unreachable path into a plain false instead of an exception.
std::optional<FileChoice> ResolveFile(const FontSpec& spec) {
    if (auto choice = MatchWithFontconfig(spec)) return choice;
    std::error_code ec;
    if (!spec.knownFile.empty() && std::filesystem::is_regular_file(spec.knownFile, ec))
        return FileChoice{spec.knownFile, spec.knownIndex};
    return std::nullopt;
}

// Han and Bopomofo do not tell which language is meant, so the caller decides through hanGroup.
// Scripts not named here, common punctuation included, go to the Latin group.
FontGroup ScriptGroup(hb_script_t script, FontGroup hanGroup) {
    switch (script) {
        case HB_SCRIPT_ARABIC: return FontGroup::Arabic;
        case HB_SCRIPT_HIRAGANA:
        case HB_SCRIPT_KATAKANA: return FontGroup::Japanese;
        case HB_SCRIPT_HANGUL: return FontGroup::Korean;
        case HB_SCRIPT_HAN:
        case HB_SCRIPT_BOPOMOFO: return hanGroup;
        default: return FontGroup::Latin;
    }
}

}  // namespace

std::vector<FontSpec> DefaultFontSpecs() {
    struct Family {
        const char* name;    // font names are name-Regular and name-Bold
        const char* family;  // as fontconfig knows it
        FontGroup group;
        char32_t probe;
        const char* file;    // Debian's file stem: file-Regular.ext and file-Bold.ext
        int index;
        // False keeps the font out of GroupFont and FallbackFor, so the registry returns it only
        // when asked by name.
        bool fallback;
    };
    static constexpr Family kFamilies[] = {
        {"NotoSans", "Noto Sans", FontGroup::Latin, U'\u1EC7', "truetype/noto/NotoSans.ttf", 0, true},
        {"NotoSansArabic", "Noto Sans Arabic", FontGroup::Arabic, U'\u0627', "truetype/noto/NotoSansArabic.ttf", 0,
         true},
        {"NotoNaskhArabic", "Noto Naskh Arabic", FontGroup::Arabic, U'\u0627', "truetype/noto/NotoNaskhArabic.ttf",
         0, false},
        {"NotoSansCJKjp", "Noto Sans CJK JP", FontGroup::Japanese, U'\u3042', "opentype/noto/NotoSansCJK.ttc", 0, true},
        {"NotoSansCJKkr", "Noto Sans CJK KR", FontGroup::Korean, U'\uD55C', "opentype/noto/NotoSansCJK.ttc", 1, true},
        {"NotoSansCJKsc", "Noto Sans CJK SC", FontGroup::SimplifiedChinese, U'\u4E2D', "opentype/noto/NotoSansCJK.ttc",
         2, true},
        {"NotoSansCJKtc", "Noto Sans CJK TC", FontGroup::TraditionalChinese, U'\u570B',
         "opentype/noto/NotoSansCJK.ttc", 3, true},
    };
    std::vector<FontSpec> specs;
    for (const Family& f : kFamilies) {
        const std::string file = f.file;
        // The weight goes in front of the extension: "truetype/noto/NotoSans.ttf" in bold becomes
        // "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf". The seven families give fourteen
        // specs this way, and the icon font makes fifteen.
        const size_t dot = file.rfind('.');
        for (FontWeight w : {FontWeight::Regular, FontWeight::Bold}) {
            const std::string suffix = w == FontWeight::Bold ? "-Bold" : "-Regular";
            specs.push_back({f.name + suffix, f.family, w, f.group, f.probe,
                             kFontDir + file.substr(0, dot) + suffix + file.substr(dot), f.index, f.fallback});
        }
    }
    // Icons: Font Awesome's glyphs (private-use code points), named alone.
    specs.push_back({"FontAwesome", "FontAwesome", FontWeight::Regular, FontGroup::Latin, U'\uF00D',
                     std::string(kFontDir) + "truetype/font-awesome/fontawesome-webfont.ttf", 0, false});
    return specs;
}

// Failure is not thrown: an early return leaves hb_ null, and the caller must check ok() before
// using the font.
Font::Font(FT_Library library, const FontSpec& spec, std::string file, int index, int id)
    : spec_(spec), file_(std::move(file)), id_(id) {
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(file_.c_str());
    if (!blob) return;
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(index));
    // The face holds its own reference to the blob, as the font later does to the face, so the
    // local references can be dropped at once.
    hb_blob_destroy(blob);
    // HarfBuzz hands back an empty face rather than null for data it cannot use, so the glyph
    // count is what reveals a bad file or index.
    if (hb_face_get_glyph_count(face) == 0) {
        hb_face_destroy(face);
        return;
    }
    upem_ = static_cast<float>(hb_face_get_upem(face));
    hb_ = hb_font_create(face);
    hb_face_destroy(face);
    // With the scale equal to the em size, HarfBuzz reports positions in font units;
    // Paragraph::Shape divides by unitsPerEm() and relies on this.
    hb_font_set_scale(hb_, static_cast<int>(upem_), static_cast<int>(upem_));
    hb_font_extents_t extents{};
    hb_font_get_h_extents(hb_, &extents);
    ascender_ = static_cast<float>(extents.ascender);
    descender_ = static_cast<float>(extents.descender);
    lineGap_ = static_cast<float>(extents.line_gap);
    if (FT_New_Face(library, file_.c_str(), index, &ft_) != 0) ft_ = nullptr;
}

Font::~Font() {
    if (hb_) hb_font_destroy(hb_);
    if (ft_) FT_Done_Face(ft_);
}

// Glyph 0 is the font's "missing" glyph, so a mapping to it counts as not covered.
bool Font::HasGlyph(char32_t c) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(hb_, c, &glyph) && glyph != 0;
}

// The face is shared by all users of this font, and its size lasts until a call with another one.
// Changing the size on the face directly would leave pixels_ wrong and make a later call skip the
// update.
FT_Face Font::FaceAtSize(int pixels) {
    if (pixels != pixels_) {
        FT_Set_Pixel_Sizes(ft_, 0, static_cast<FT_UInt>(pixels));
        pixels_ = pixels;
    }
    return ft_;
}

// specs_ is declared before the two vectors sized from it, so it is already filled when they are
// built. Moving the declarations would break this.
FontRegistry::FontRegistry(std::vector<FontSpec> specs)
    : specs_(std::move(specs)), fonts_(specs_.size()), tried_(specs_.size(), false) {
    if (FT_Init_FreeType(&library_) != 0) {
        std::fprintf(stderr, "text: FreeType failed to start; no text will be drawn\n");
        library_ = nullptr;
    }
}

FontRegistry::~FontRegistry() {
    // The faces must be released while the library still exists. Left to the members' own
    // destruction, they would go after FT_Done_FreeType.
    fonts_.clear();
    if (library_) FT_Done_FreeType(library_);
}

bool FontRegistry::Knows(std::string_view name) const {
    for (const FontSpec& s : specs_)
        if (s.name == name) return true;
    return false;
}

Font* FontRegistry::Load(size_t index) {
    if (tried_[index]) return fonts_[index].get();
    // Set before the attempt, so a font that fails is neither searched for nor reported again;
    // later calls get the stored null.
    tried_[index] = true;
    const FontSpec& spec = specs_[index];
    if (!library_) return nullptr;
    const auto choice = ResolveFile(spec);
    if (!choice) {
        std::fprintf(stderr, "text: no file for font '%s' (family '%s', expected at %s); using fallbacks\n",
                     spec.name.c_str(), spec.family.c_str(), spec.knownFile.c_str());
        return nullptr;
    }
    auto font = std::make_unique<Font>(library_, spec, choice->file, choice->index, static_cast<int>(index));
    if (!font->ok()) {
        std::fprintf(stderr, "text: font file %s (face %d) for '%s' cannot be read; using fallbacks\n",
                     choice->file.c_str(), choice->index, spec.name.c_str());
        return nullptr;
    }
    fonts_[index] = std::move(font);
    return fonts_[index].get();
}

Font* FontRegistry::Get(std::string_view name) {
    for (size_t i = 0; i < specs_.size(); ++i)
        if (specs_[i].name == name) return Load(i);
    // insert reports true only for a name not seen before, which limits the message to once per
    // name.
    if (unknownReported_.insert(std::string(name)).second)
        std::fprintf(stderr, "text: unknown font '%.*s'; using fallbacks\n", static_cast<int>(name.size()),
                     name.data());
    return nullptr;
}

// A spec that fails to load is passed over, so a later one of the same group and weight can still
// serve.
Font* FontRegistry::GroupFont(FontGroup group, FontWeight weight) {
    for (size_t i = 0; i < specs_.size(); ++i)
        if (specs_[i].fallback && specs_[i].group == group && specs_[i].weight == weight)
            if (Font* f = Load(i)) return f;
    return nullptr;
}

Font* FontRegistry::FallbackFor(char32_t c, FontWeight weight, const Font* preferred, FontGroup hanGroup) {
    const hb_script_t script = hb_unicode_script(hb_unicode_funcs_get_default(), c);
    if (Font* f = GroupFont(ScriptGroup(script, hanGroup), weight); f && f != preferred && f->HasGlyph(c))
        return f;
    // The right weight matters more than the right script here: for a bold request, every bold
    // fallback is tried before the first regular one, in spec order. A character that nothing
    // covers therefore causes an attempt to load all the fallback fonts, though only the first
    // time.
    for (FontWeight w : {weight, weight == FontWeight::Bold ? FontWeight::Regular : FontWeight::Bold}) {
        for (size_t i = 0; i < specs_.size(); ++i) {
            if (specs_[i].weight != w || !specs_[i].fallback) continue;
            Font* f = Load(i);
            if (f && f != preferred && f->HasGlyph(c)) return f;
        }
    }
    return nullptr;
}

}  // namespace rw
