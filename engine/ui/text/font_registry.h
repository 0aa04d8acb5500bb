#pragma once
// The named fonts the interface can use, resolved to font files through
// fontconfig (with the Debian Noto paths as a fallback), loaded on first use.
// Each font belongs to a script group and a weight; a character the chosen
// font lacks is looked up in the group of its script in the same weight.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct hb_font_t hb_font_t;

namespace rw {

enum class FontWeight { Regular, Bold };
// Which characters a font is the fallback for.
enum class FontGroup { Latin, Arabic, Japanese, Korean, SimplifiedChinese, TraditionalChinese };

struct FontSpec {
    std::string name;       // what content files write, e.g. "NotoSansCJKjp-Bold"
    std::string family;     // fontconfig family, e.g. "Noto Sans CJK JP"
    FontWeight weight;
    FontGroup group;
    char32_t probe;         // a character the right file must cover
    std::string knownFile;  // where Debian installs it, used when fontconfig disagrees
    int knownIndex = 0;     // face index inside a collection
    bool fallback = true;   // serves its group for characters other fonts lack
};

// The Noto fonts of the eleven interface languages, and the icon font.
std::vector<FontSpec> DefaultFontSpecs();

// One loaded face: HarfBuzz shapes with it in font units, FreeType rasterises.
class Font {
public:
    Font(FT_Library library, const FontSpec& spec, std::string file, int index, int id);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool ok() const { return hb_ != nullptr && ft_ != nullptr; }
    const FontSpec& spec() const { return spec_; }
    const std::string& file() const { return file_; }
    int id() const { return id_; }

    bool HasGlyph(char32_t c) const;
    hb_font_t* hb() const { return hb_; }
    // Sets the FreeType pixel size if it differs from the last one.
    FT_Face FaceAtSize(int pixels);

    // Vertical metrics in font units (descender is negative).
    float unitsPerEm() const { return upem_; }
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }
    float lineGap() const { return lineGap_; }

private:
    FontSpec spec_;
    std::string file_;
    int id_;
    hb_font_t* hb_ = nullptr;
    FT_Face ft_ = nullptr;
    int pixels_ = 0;
    float upem_ = 1000, ascender_ = 0, descender_ = 0, lineGap_ = 0;
};

class FontRegistry {
public:
    explicit FontRegistry(std::vector<FontSpec> specs = DefaultFontSpecs());
    ~FontRegistry();
    FontRegistry(const FontRegistry&) = delete;
    FontRegistry& operator=(const FontRegistry&) = delete;

    bool Knows(std::string_view name) const;
    // The named font, loaded on first use; null when the name is unknown or
    // its file cannot be found or read (reported once on stderr).
    Font* Get(std::string_view name);
    // The font that draws `c` when `preferred` (may be null) cannot: the
    // font of c's script in `weight`, else any font covering it; null if none.
    // `hanGroup` picks the CJK font for ideographs shared by several languages.
    Font* FallbackFor(char32_t c, FontWeight weight, const Font* preferred, FontGroup hanGroup);

private:
    Font* Load(size_t index);
    Font* GroupFont(FontGroup group, FontWeight weight);

    std::vector<FontSpec> specs_;
    std::vector<std::unique_ptr<Font>> fonts_;  // parallel to specs_, null until loaded
    std::vector<bool> tried_;                   // a load was attempted (success or not)
    std::set<std::string, std::less<>> unknownReported_;
    FT_Library library_ = nullptr;
};

}  // namespace rw
