// Layout: line breaking, alignment in the box, best fit, rich-text colours.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/text/text_engine.h"
#include "tests/engine/text_fixtures.h"

namespace {

using rw::TextAlign;
using rw::TextLayout;
using rw::TextStyle;
using rw::test::InkBox;
using rw::test::StyleWith;

// Lays out short strings through one TextEngine and checks the TextLayout that comes back: line
// count, extent, used size and glyph quads. Box widths for the wrapping tests are measured with
// Width rather than written as numbers, so they follow the font's own metrics. Quads are in box
// units with y pointing up, so a later line has smaller y values than an earlier one. Each test
// gets a fresh fixture, so no engine state carries over between them.
class TextLayoutTest : public ::testing::Test {
protected:
    // Width of `text` on one line.
    float Width(std::string_view text, const TextStyle& style) {
        // Works on a copy because the caller's style is reused for the wrapped layout. The text
        // must hold no newline, since turning wrap off does not stop explicit breaks.
        TextStyle oneLine = style;
        oneLine.wrap = false;
        return engine_.Layout(text, oneLine, {10000, 1000}).size.x;
    }
    rw::TextEngine engine_;
};

TEST_F(TextLayoutTest, LineCountsFromBreaksAndWrapping) {
    const TextStyle latin = StyleWith("NotoSans-Regular");
    const TextStyle cjk = StyleWith("NotoSansCJKsc-Regular");
    // The extra unit keeps rounding from pushing the measured words onto another line. With room
    // for two words, five words take lines of 2, 2 and 1.
    const float twoWords = Width("alpha beta", latin) + 1;
    // Three ideographs fit a line, so the 11-character Chinese case needs 3 + 3 + 3 + 2, four
    // lines, and the 8-character Japanese one 3 + 3 + 2.
    const float threeIdeographs = Width("中文字", cjk) + 1;
    const struct {
        const char* text;
        TextStyle style;
        float width;
        bool wrap;
        int lines;
    } cases[] = {
        {"", latin, 400, true, 0},
        {"alpha", latin, 400, true, 1},
        {"alpha\nbeta", latin, 400, true, 2},
        {"alpha\n\nbeta", latin, 400, true, 3},
        {"alpha\n", latin, 400, true, 2},
        {"alpha beta alpha beta", latin, twoWords, true, 2},
        {"alpha beta alpha beta alpha", latin, twoWords, true, 3},
        {"alpha beta gamma delta", latin, twoWords, false, 1},
        {"alpha beta\nalpha beta alpha", latin, twoWords, true, 3},
        // No spaces: ideographs wrap between each other.
        {"中文字中文字中文字中文", cjk, threeIdeographs, true, 4},
        {"日本語のテキスト", StyleWith("NotoSansCJKjp-Regular"), threeIdeographs, true, 3},
        // Korean wraps at its spaces, keeping words whole.
        {"한국어 한국어 한국어", StyleWith("NotoSansCJKkr-Regular"), threeIdeographs + 6, true, 3},
    };
    for (const auto& c : cases) {
        TextStyle style = c.style;
        style.wrap = c.wrap;
        const TextLayout layout = engine_.Layout(c.text, style, {c.width, 1000});
        EXPECT_EQ(layout.lineCount, c.lines) << c.text;
        // An unwrapped line may run past the box, as four words do in room for two, so the width
        // checks apply only to wrapped cases.
        if (!c.wrap) continue;
        EXPECT_LE(layout.size.x, c.width + 0.5f) << c.text;
        for (const auto& q : layout.quads) EXPECT_LE(q.max.x, c.width + 2) << c.text;
    }
}

TEST_F(TextLayoutTest, AWordLongerThanTheLineIsCutAnywhere) {
    const TextStyle latin = StyleWith("NotoSans-Regular");
    // Room for about six letters. The pieces differ in letter count because letter widths differ,
    // hence a lower bound on the lines rather than an exact number.
    const float width = Width("abcdef", latin) + 1;
    const TextLayout layout = engine_.Layout("ab abcdefghijklmnopqrstuvwxyz", latin, {width, 1000});
    // "ab" alone, then the long word in pieces of at most the line width.
    EXPECT_GE(layout.lineCount, 5);
    // 2 + 26 letters: the space yields no quad, and cutting the long word neither drops nor
    // repeats a letter.
    EXPECT_EQ(layout.quads.size(), 28u);
    // Quad 1 is the "b" of "ab" and quad 2 the first letter of the long word. Its top must lie
    // below that "b" but by less than 50 units, which places it on a following line close by.
    EXPECT_GT(layout.quads[2].max.y, layout.quads[1].min.y - 50);
    EXPECT_LT(layout.quads[2].max.y, layout.quads[1].min.y);
    for (const auto& q : layout.quads) EXPECT_LE(q.max.x, width + 2);
}

TEST_F(TextLayoutTest, ClosingPunctuationNeverStartsALine) {
    const TextStyle cjk = StyleWith("NotoSansCJKsc-Regular");
    // Three ideographs fit a line; the full stop must not begin the second,
    // so the third ideograph moves down with it.
    const TextLayout layout = engine_.Layout("中文字。", cjk, {Width("中文字", cjk) + 1, 1000});
    // The asserts stop the test here on a wrong count, before the quads are indexed.
    ASSERT_EQ(layout.lineCount, 2);
    ASSERT_EQ(layout.quads.size(), 4u);
    EXPECT_EQ(layout.quads[1].min.y, layout.quads[0].min.y);
    EXPECT_LT(layout.quads[2].max.y, layout.quads[0].min.y);
}

TEST_F(TextLayoutTest, LinesStackDownwardsByTheLineSpacing) {
    TextStyle style = StyleWith("NotoSans-Regular");
    const TextLayout one = engine_.Layout("X", style, {200, 400});
    const TextLayout two = engine_.Layout("X\nX", style, {200, 400});
    ASSERT_EQ(two.quads.size(), 2u);
    // Both lines hold the same glyph, so its offset from the baseline cancels out and the
    // difference is the distance between lines.
    const float step = two.quads[0].min.y - two.quads[1].min.y;
    // StyleWith defaults to size 24, so the step must exceed 28.8 units.
    EXPECT_GT(step, 24 * 1.2f);
    EXPECT_NEAR(two.size.y - one.size.y, step, 1.0f);
    style.lineSpacing = 2;
    const TextLayout spaced = engine_.Layout("X\nX", style, {200, 400});
    EXPECT_NEAR(spaced.quads[0].min.y - spaced.quads[1].min.y, 2 * step, 1.5f);
}

TEST_F(TextLayoutTest, EachAlignmentPutsTheTextExtentInItsPlace) {
    const glm::vec2 box(400, 300);
    const struct {
        TextAlign align;
        float x;  // where the extent's left edge goes: 0, centred, right
        float y;  // where its top edge goes
    } cases[] = {
        {TextAlign::UpperLeft, 0, 1},    {TextAlign::UpperCenter, 0.5f, 1},    {TextAlign::UpperRight, 1, 1},
        {TextAlign::MiddleLeft, 0, 0.5f}, {TextAlign::MiddleCenter, 0.5f, 0.5f}, {TextAlign::MiddleRight, 1, 0.5f},
        {TextAlign::LowerLeft, 0, 0},    {TextAlign::LowerCenter, 0.5f, 0},    {TextAlign::LowerRight, 1, 0},
    };
    for (const auto& c : cases) {
        TextStyle style = StyleWith("NotoSans-Regular");
        style.align = c.align;
        const TextLayout layout = engine_.Layout("Hgj\nWide line", style, box);
        const glm::vec2 e = layout.size;
        // The lower left corner of the extent: the factors share out the space left in the box. An
        // extent of 100 by 60 aligned MiddleRight starts at (300, 120). A y factor of 1 means the
        // top because y points up.
        const glm::vec2 lo((box.x - e.x) * c.x, (box.y - e.y) * c.y);
        const auto ink = InkBox(layout.quads);
        const int index = static_cast<int>(c.align);
        // Ink may overhang the extent by up to 2 units on each side.
        EXPECT_GE(ink.min.x, lo.x - 2) << index;
        EXPECT_LE(ink.max.x, lo.x + e.x + 2) << index;
        EXPECT_GE(ink.min.y, lo.y - 2) << index;
        EXPECT_LE(ink.max.y, lo.y + e.y + 2) << index;
        // The ink fills most of the extent, so the extent is where the text is.
        EXPECT_GT(ink.max.x - ink.min.x, e.x - 6) << index;
        // The height bound is looser than the width bound because line height includes room above
        // and below the letters.
        EXPECT_GT(ink.max.y - ink.min.y, e.y * 0.6f) << index;
    }
}

TEST_F(TextLayoutTest, CentredLinesAreCentredEachOnItsOwn) {
    TextStyle style = StyleWith("NotoSans-Regular");
    style.align = TextAlign::UpperCenter;
    const TextLayout layout = engine_.Layout("i\nWWWWWW", style, {400, 300});
    ASSERT_EQ(layout.quads.size(), 7u);
    // The narrow "i" must be centred at 200, half the box width. If the block were centred as a
    // whole with its lines flush left, the "i" would sit at the left end of the W line instead.
    EXPECT_NEAR(InkBox(layout.quads, 0, 1).center().x, 200, 2);
    EXPECT_NEAR(InkBox(layout.quads, 1).center().x, 200, 2);
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    TextStyle style = StyleWith("NotoSans-Regular");
    style.bestFit = true;
    style.minSize = 10;
    style.maxSize = 40;
    const glm::vec2 box(200, 60);
    const char* text = "A rather long label that must shrink to fit";
    const TextLayout fitted = engine_.Layout(text, style, box);
    EXPECT_LT(fitted.usedSize, 40);
    EXPECT_GE(fitted.usedSize, 10);
    EXPECT_LE(fitted.size.x, box.x + 0.5f);
    EXPECT_LE(fitted.size.y, box.y + 0.5f);
    TextStyle bigger = style;
    bigger.bestFit = false;
    // One size up, with best fit off so that the size is taken as given, must overflow. That shows
    // the fitted size is the largest and not merely one that fits.
    bigger.size = fitted.usedSize + 1;
    const TextLayout overflow = engine_.Layout(text, bigger, box);
    EXPECT_GT(overflow.size.y, box.y);

    // A short text keeps the largest size; an impossible one the smallest.
    EXPECT_EQ(engine_.Layout("Hi", style, box).usedSize, 40);
    // A box 8 units high cannot hold a line at size 10, so the search stops at minSize and the
    // text overflows.
    EXPECT_EQ(engine_.Layout(text, style, {40, 8}).usedSize, 10);
    // Without best fit the style's size is used.
    EXPECT_EQ(engine_.Layout(text, StyleWith("NotoSans-Regular", 18), box).usedSize, 18);
}

TEST_F(TextLayoutTest, ColourTagsColourTheirGlyphs) {
    TextStyle style = StyleWith("NotoSans-Regular");
    style.color = {0.5f, 0.5f, 0.5f, 1};
    const TextLayout layout = engine_.Layout("a<color=green>b<color=#FF000080>c</color>d</color>e", style, {400, 60});
    const glm::vec4 grey(0.5f, 0.5f, 0.5f, 1), green(0, 128 / 255.0f, 0, 1), red(1, 0, 0, 128 / 255.0f);
    ASSERT_EQ(layout.quads.size(), 5u);
    // A closing tag brings back the enclosing colour, not the base one: "d" is green again after
    // the red "c", and only "e" returns to grey.
    const glm::vec4 expected[] = {grey, green, red, green, grey};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(layout.quads[i].color, expected[i]) << i;
}

TEST_F(TextLayoutTest, MalformedTagsAreShownAsText) {
    const TextStyle rich = StyleWith("NotoSans-Regular");
    TextStyle plain = rich;
    plain.richText = false;
    const struct {
        const char* text;
        // Spaces produce no quads, so "a < b > c" counts 5. A tag left as text counts in full:
        // "<color=red>open" is 11 + 4 = 15.
        size_t glyphs;  // visible characters
    } cases[] = {
        {"<color=red>open", 15},
        {"close</color>", 13},
        {"<color=nosuch>x</color>", 23},
        {"<colour=red>x</colour>", 22},
        {"<color=#12345>x</color>", 23},
        {"a < b > c", 5},
        {"<", 1},
        {"<color=green>ok</color>", 2},
    };
    for (const auto& c : cases) {
        const TextLayout layout = engine_.Layout(c.text, rich, {2000, 60});
        EXPECT_EQ(layout.quads.size(), c.glyphs) << c.text;
        // The one well-formed case is coloured by its tag; the others must keep the style's colour
        // throughout.
        if (std::string_view(c.text) == "<color=green>ok</color>") continue;
        for (const auto& q : layout.quads) EXPECT_EQ(q.color, rich.color) << c.text;
    }
    // With rich text off even a well-formed tag is text.
    EXPECT_EQ(engine_.Layout("<color=green>ok</color>", plain, {2000, 60}).quads.size(), 23u);
}

TEST_F(TextLayoutTest, NonsenseSizesBecomeTheNearestSaneOne) {
    const struct {
        float size;
        // Sizes are rounded to whole numbers and held between 1 and 512, with NaN treated as the
        // minimum.
        float used;
    } cases[] = {{0, 1}, {-5, 1}, {std::nanf(""), 1}, {1e9f, 512}, {12.4f, 12}, {12.6f, 13}};
    for (const auto& c : cases) {
        // The box is wide enough for four letters at size 512, so the line count stays 1 in each
        // case.
        const TextLayout layout = engine_.Layout("Size", StyleWith("NotoSans-Regular", c.size), {4000, 1000});
        EXPECT_EQ(layout.usedSize, c.used) << c.size;
        EXPECT_EQ(layout.lineCount, 1) << c.size;
    }
}

TEST_F(TextLayoutTest, InvalidUtf8DoesNotBreakLayout) {
    // 0xFF can never occur in UTF-8, and 0xC3 opens a two-byte sequence that the string ends
    // without completing.
    const TextLayout layout = engine_.Layout("ok\xFF\xC3", StyleWith("NotoSans-Regular"), {400, 60});
    EXPECT_EQ(layout.lineCount, 1);
    // A lower bound, because only "o" and "k" are certain to draw; the bad bytes may or may not
    // add quads.
    EXPECT_GE(layout.quads.size(), 2u);
}

TEST_F(TextLayoutTest, QuadsAreBoxLocalWithYUpAndAtlasUvs) {
    const TextLayout layout = engine_.Layout("Ag", StyleWith("NotoSans-Regular", 32), {300, 100});
    ASSERT_EQ(layout.quads.size(), 2u);
    const auto& a = layout.quads[0];
    const auto& g = layout.quads[1];
    // "g" descends below the baseline that "A" stands on.
    EXPECT_LT(g.min.y, a.min.y - 4);
    EXPECT_LE(a.max.y, 100);
    EXPECT_GT(a.min.y, 40);
    const auto atlas = engine_.atlas().texture();
    for (const auto& q : layout.quads) {
        // One atlas texel covers one layout unit, so glyphs are drawn unscaled.
        EXPECT_NEAR((q.uvMax.x - q.uvMin.x) * atlas->width(), q.max.x - q.min.x, 1e-3);
        EXPECT_NEAR((q.uvMax.y - q.uvMin.y) * atlas->height(), q.max.y - q.min.y, 1e-3);
    }
    // The top row of "A" (its apex) is at uvMax.y: the atlas rows run upwards
    // like the quad's. The apex is narrower than the feet.
    const auto coverageRow = [&](float v) {
        // Callers pass the centre of a row, half a texel inside the glyph's edge. If uvMax.y lies
        // at texel 40, then 39.5 floors to row 39, the last one belonging to the glyph.
        const int row = static_cast<int>(std::floor(v * atlas->height()));
        int sum = 0;
        for (int x = static_cast<int>(a.uvMin.x * atlas->width()); x < static_cast<int>(a.uvMax.x * atlas->width()); ++x)
            sum += atlas->pixels()[static_cast<size_t>(row) * atlas->width() + x];
        return sum;
    };
    const float texel = 1.0f / atlas->height();
    EXPECT_LT(coverageRow(a.uvMax.y - 0.5f * texel), coverageRow(a.uvMin.y + 0.5f * texel));
}

}  // namespace
