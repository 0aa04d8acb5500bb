// Shaping: every interface language's name draws with its script's font,
// Arabic joins and runs right to left, mixed scripts keep their order,
// stacked Vietnamese marks compose, missing characters are counted.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/text/paragraph.h"
#include "engine/ui/text/rich_text.h"
#include "engine/ui/text/text_engine.h"
#include "tests/engine/text_fixtures.h"

namespace {

using rw::test::InkBox;
using rw::test::StyleWith;

struct LanguageName {
    const char* name;
    const char* regular;  // the script's fonts
    const char* bold;
};

// The language list as the language menu shows it, each name in its own script.
const LanguageName kLanguages[] = {
    {"English", "NotoSans-Regular", "NotoSans-Bold"},
    {"Русский", "NotoSans-Regular", "NotoSans-Bold"},
    {"Français", "NotoSans-Regular", "NotoSans-Bold"},
    {"Deutsch", "NotoSans-Regular", "NotoSans-Bold"},
    {"Español", "NotoSans-Regular", "NotoSans-Bold"},
    {"Português", "NotoSans-Regular", "NotoSans-Bold"},
    {"عربي", "NotoSansArabic-Regular", "NotoSansArabic-Bold"},
    {"日本語", "NotoSansCJKjp-Regular", "NotoSansCJKjp-Bold"},
    {"한국어", "NotoSansCJKkr-Regular", "NotoSansCJKkr-Bold"},
    {"中文", "NotoSansCJKsc-Regular", "NotoSansCJKsc-Bold"},
    {"Tiếng Việt", "NotoSans-Regular", "NotoSans-Bold"},
};

// Shapes a whole paragraph in `font`, which must exist and cover it (with fallbacks).
std::vector<rw::ShapedGlyph> ShapeWhole(rw::FontRegistry& fonts, std::u32string_view text, const char* font) {
    rw::Font* f = fonts.Get(font);
    EXPECT_NE(f, nullptr) << font;
    const rw::Paragraph p(text, f, f ? f->spec().weight : rw::FontWeight::Regular, fonts);
    EXPECT_EQ(p.missingGlyphs(), 0);
    return p.ShapeLine(0, text.size());
}

std::vector<rw::ShapedGlyph> ShapeWhole(rw::FontRegistry& fonts, std::string_view utf8, const char* font) {
    return ShapeWhole(fonts, rw::DecodeUtf8(utf8), font);
}

class TextShaping : public ::testing::Test {
protected:
    rw::TextEngine engine_;
};

TEST_F(TextShaping, EveryLanguageNameDrawsWithItsScriptFont) {
    for (const LanguageName& lang : kLanguages) {
        for (const char* font : {lang.regular, lang.bold}) {
            const auto glyphs = ShapeWhole(engine_.fonts(), lang.name, font);
            ASSERT_FALSE(glyphs.empty()) << lang.name;
            for (const rw::ShapedGlyph& g : glyphs) {
                EXPECT_NE(g.glyph, 0u) << lang.name << " in " << font;
                EXPECT_EQ(g.font->spec().name, font) << lang.name << " needed a fallback";
            }
            const rw::TextLayout layout = engine_.Layout(lang.name, StyleWith(font), {400, 60});
            EXPECT_EQ(layout.missingGlyphs, 0) << lang.name;
            EXPECT_EQ(layout.lineCount, 1) << lang.name;
            EXPECT_FALSE(layout.quads.empty()) << lang.name;
        }
    }
}

TEST_F(TextShaping, EveryLanguageNameFallsBackFromTheLatinFontInTheSameWeight) {
    for (const LanguageName& lang : kLanguages) {
        for (const char* font : {"NotoSans-Regular", "NotoSans-Bold"}) {
            const auto glyphs = ShapeWhole(engine_.fonts(), lang.name, font);
            const rw::FontWeight want = engine_.fonts().Get(font)->spec().weight;
            for (const rw::ShapedGlyph& g : glyphs) {
                EXPECT_NE(g.glyph, 0u) << lang.name;
                EXPECT_EQ(g.font->spec().weight, want) << lang.name;
            }
            EXPECT_EQ(engine_.Layout(lang.name, StyleWith(font), {400, 60}).missingGlyphs, 0) << lang.name;
        }
    }
}

TEST_F(TextShaping, ArabicJoinsAndRunsRightToLeft) {
    const char* word = "عربى";
    const auto joined = ShapeWhole(engine_.fonts(), word, "NotoSansArabic-Regular");
    ASSERT_EQ(joined.size(), 4u);
    // Visual order: the first logical letter comes last (rightmost).
    EXPECT_EQ(joined.back().cluster, 0u);
    EXPECT_EQ(joined.front().cluster, 3u);
    // Each letter shaped on its own is its isolated form; in the word the
    // joining letters take other (initial, medial, final) forms.
    const std::u32string letters = rw::DecodeUtf8(word);
    int contextual = 0;
    for (const rw::ShapedGlyph& g : joined) {
        const auto isolated =
            ShapeWhole(engine_.fonts(), std::u32string_view(&letters[g.cluster], 1), "NotoSansArabic-Regular");
        ASSERT_EQ(isolated.size(), 1u);
        if (isolated[0].glyph != g.glyph) ++contextual;
    }
    // ع (initial), ر (final), ب (initial), ى (final) all change form.
    EXPECT_EQ(contextual, 4);

    // In a layout the first letter's quad is the rightmost; colouring one
    // letter does not break the joining.
    const rw::TextLayout plain = engine_.Layout(word, StyleWith("NotoSansArabic-Regular"), {400, 60});
    const rw::TextLayout marked =
        engine_.Layout("<color=red>ع</color>ربى", StyleWith("NotoSansArabic-Regular"), {400, 60});
    ASSERT_EQ(marked.quads.size(), plain.quads.size());
    for (size_t i = 0; i < plain.quads.size(); ++i) EXPECT_EQ(marked.quads[i].min, plain.quads[i].min);
    const auto rightmost = std::max_element(marked.quads.begin(), marked.quads.end(),
                                            [](const auto& a, const auto& b) { return a.max.x < b.max.x; });
    EXPECT_EQ(rightmost->color, glm::vec4(1, 0, 0, 1));
}

TEST_F(TextShaping, LatinTextWithAnArabicWordKeepsTheLatinOrder) {
    const rw::TextLayout layout = engine_.Layout(
        "<color=red>Play</color> <color=blue>عربى</color> <color=yellow>now</color>", StyleWith("NotoSans-Regular"),
        {600, 60});
    EXPECT_EQ(layout.missingGlyphs, 0);
    const auto spanOf = [&](glm::vec4 color) {
        rw::test::Box b;
        for (const auto& q : layout.quads)
            if (q.color == color) {
                b.min = glm::min(b.min, q.min);
                b.max = glm::max(b.max, q.max);
            }
        return b;
    };
    const auto red = spanOf({1, 0, 0, 1}), blue = spanOf({0, 0, 1, 1}), yellow = spanOf({1, 1, 0, 1});
    EXPECT_LT(red.max.x, blue.min.x);
    EXPECT_LT(blue.max.x, yellow.min.x);
    // Inside "Play" the letters run left to right: P is first and leftmost.
    ASSERT_GE(layout.quads.size(), 4u);
    EXPECT_EQ(layout.quads[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_LT(layout.quads[0].max.x, layout.quads[1].max.x);
}

TEST_F(TextShaping, RightToLeftParagraphKeepsALatinWordReadable) {
    // Logical: Arabic word, space, "ABC": the Latin word lands on the left,
    // still reading A, B, C from left to right.
    const std::u32string text = rw::DecodeUtf8("عربى ABC");
    rw::Font* arabic = engine_.fonts().Get("NotoSansArabic-Regular");
    const rw::Paragraph p(text, arabic, rw::FontWeight::Regular, engine_.fonts());
    const auto glyphs = p.ShapeLine(0, text.size());
    std::vector<uint32_t> clusters;
    for (const auto& g : glyphs) clusters.push_back(g.cluster);
    const std::vector<uint32_t> expected = {5, 6, 7, 4, 3, 2, 1, 0};
    EXPECT_EQ(clusters, expected);
}

TEST_F(TextShaping, VietnameseStackedMarksMatchTheComposedLetters) {
    // The same words with precomposed letters and with base + combining marks.
    const char* composed = "Tiếng Việt";
    const char* decomposed = "Tie\xCC\x82\xCC\x81ng Vie\xCC\xA3\xCC\x82t";
    const auto style = StyleWith("NotoSans-Regular", 32);
    const rw::TextLayout a = engine_.Layout(composed, style, {600, 80});
    const rw::TextLayout b = engine_.Layout(decomposed, style, {600, 80});
    EXPECT_EQ(b.missingGlyphs, 0);
    ASSERT_EQ(a.quads.size(), b.quads.size());
    const auto inkA = InkBox(a.quads), inkB = InkBox(b.quads);
    EXPECT_NEAR(inkA.max.y, inkB.max.y, 1.0f);
    EXPECT_NEAR(inkA.max.x, inkB.max.x, 1.0f);
    // ế carries two marks above: it stands clearly taller than the n after it.
    ASSERT_GE(a.quads.size(), 4u);
    EXPECT_GT(a.quads[2].max.y, a.quads[3].max.y + 6);
}

TEST_F(TextShaping, HangulAndKanaPickTheirCjkFontForIdeographs) {
    // The same ideograph takes the Korean or Japanese font next to hangul or
    // kana, and the Chinese one alone.
    const struct {
        const char* text;
        const char* font;
    } cases[] = {{"한国", "NotoSansCJKkr-Regular"}, {"の国", "NotoSansCJKjp-Regular"}, {"国", "NotoSansCJKsc-Regular"}};
    for (const auto& c : cases) {
        const auto glyphs = ShapeWhole(engine_.fonts(), c.text, "NotoSans-Regular");
        for (const auto& g : glyphs) EXPECT_EQ(g.font->spec().name, c.font) << c.text;
    }
}

TEST_F(TextShaping, CharactersNoFontHasAreCountedNotDrawn) {
    // U+0378 is unassigned; U+200B (zero-width space) is invisible, not missing.
    const rw::TextLayout layout = engine_.Layout("A\xCD\xB8" "B\xE2\x80\x8B" "C", StyleWith("NotoSans-Regular"), {400, 60});
    EXPECT_EQ(layout.missingGlyphs, 1);
    EXPECT_EQ(layout.quads.size(), 3u);
}

// Icons are glyphs of the icon font (a hoverbike, a lock, a pointing hand);
// other texts never borrow them.
TEST_F(TextShaping, IconsDrawInTheIconFontOnly) {
    const char* icons = "\xEF\x88\x9C\xEF\x80\xA3\xEF\x82\xA7";
    const rw::TextLayout drawn = engine_.Layout(icons, StyleWith("FontAwesome"), {400, 60});
    EXPECT_EQ(drawn.missingGlyphs, 0);
    EXPECT_EQ(drawn.quads.size(), 3u);
    EXPECT_EQ(engine_.Layout(icons, StyleWith("NotoSans-Regular"), {400, 60}).missingGlyphs, 3);
}

TEST(TextFonts, RegistryNamesResolveToTheirFiles) {
    rw::FontRegistry fonts;
    const struct {
        const char* name;
        const char* fileEnd;
    } cases[] = {
        {"NotoSans-Bold", "NotoSans-Bold.ttf"},
        {"NotoNaskhArabic-Regular", "NotoNaskhArabic-Regular.ttf"},
        {"NotoSansCJKkr-Bold", "NotoSansCJK-Bold.ttc"},
        {"NotoSansCJKsc-Regular", "NotoSansCJK-Regular.ttc"},
    };
    for (const auto& c : cases) {
        rw::Font* f = fonts.Get(c.name);
        ASSERT_NE(f, nullptr) << c.name;
        EXPECT_TRUE(f->file().ends_with(c.fileEnd)) << f->file();
    }
    EXPECT_TRUE(fonts.Knows("NotoSansCJKjp-Regular"));
    EXPECT_FALSE(fonts.Knows("Arial"));
    EXPECT_EQ(fonts.Get("Arial"), nullptr);
}

TEST(TextFonts, FontconfigAnswersAreCheckedBeforeUse) {
    const std::string notoSans = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
    std::vector<rw::FontSpec> specs = {
        // fontconfig knows no such family: the known file is used.
        {"Known-Regular", "No Such Family At All", rw::FontWeight::Regular, rw::FontGroup::Latin, U'A', notoSans, 0,
         true},
        // fontconfig offers Noto Sans, which lacks the probe ideograph, and
        // there is no known file: no font rather than a wrong one.
        {"Uncovered-Regular", "Noto Sans", rw::FontWeight::Regular, rw::FontGroup::Latin, U'\u4E2D',
         "/nonexistent/x.ttf", 0, true},
    };
    rw::FontRegistry fonts(specs);
    rw::Font* known = fonts.Get("Known-Regular");
    ASSERT_NE(known, nullptr);
    EXPECT_EQ(known->file(), notoSans);
    EXPECT_TRUE(known->HasGlyph(U'A'));
    EXPECT_EQ(fonts.Get("Uncovered-Regular"), nullptr);
}

TEST(TextFonts, AFontWithoutAFileFallsBackAndDrawsWithoutCrashing) {
    std::vector<rw::FontSpec> specs = rw::DefaultFontSpecs();
    specs.push_back({"Nowhere-Regular", "Nowhere Sans Family", rw::FontWeight::Regular, rw::FontGroup::Latin, U'A',
                     "/nonexistent/Nowhere-Regular.ttf", 0, false});
    rw::TextEngine engine(specs);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(engine.fonts().Get("Nowhere-Regular"), nullptr);
    const rw::TextLayout layout = engine.Layout("Hello 日本", StyleWith("Nowhere-Regular"), {400, 60});
    // Reported once, naming the font and the file looked for.
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("Nowhere-Regular"), std::string::npos) << report;
    EXPECT_NE(report.find("/nonexistent/Nowhere-Regular.ttf"), std::string::npos) << report;
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
    EXPECT_EQ(layout.missingGlyphs, 0);
    EXPECT_EQ(layout.quads.size(), 7u);
    // An unknown name behaves the same.
    EXPECT_EQ(engine.Layout("Hello", StyleWith("NoSuchFont"), {400, 60}).quads.size(), 5u);
}

}  // namespace
