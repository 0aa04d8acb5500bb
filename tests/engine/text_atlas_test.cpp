// The glyph atlas: glyphs are rasterised once, growth and rebuilds keep
// every returned layout pointing at the right pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/text/text_engine.h"
#include "tests/engine/text_fixtures.h"

namespace {

using rw::TextEngine;
using rw::TextEngineOptions;
using rw::TextLayout;
using rw::test::StyleWith;

// The atlas pixels under a quad, row by row.
std::vector<uint8_t> Coverage(const rw::Texture& atlas, const rw::GlyphQuad& q) {
    // UVs are fractions of the atlas size, so multiplying gives pixel edges. Rounding matters
    // because a product such as 19.9999 would be cut to 19 by a plain cast and shift the whole
    // rectangle.
    const int x0 = static_cast<int>(std::lround(q.uvMin.x * atlas.width()));
    const int y0 = static_cast<int>(std::lround(q.uvMin.y * atlas.height()));
    const int x1 = static_cast<int>(std::lround(q.uvMax.x * atlas.width()));
    const int y1 = static_cast<int>(std::lround(q.uvMax.y * atlas.height()));
    std::vector<uint8_t> out;
    // The maximum edges are exclusive. The atlas holds one byte per pixel, so a row is width()
    // bytes long.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) out.push_back(atlas.pixels()[static_cast<size_t>(y) * atlas.width() + x]);
    return out;
}

// The UVs are read against the atlas as it is now, so the layout must belong to its current epoch.
// Callers therefore read the pixels before another Layout can grow or rebuild the atlas.
std::vector<std::vector<uint8_t>> AllCoverage(TextEngine& engine, const TextLayout& layout) {
    std::vector<std::vector<uint8_t>> out;
    for (const auto& q : layout.quads) out.push_back(Coverage(*engine.atlas().texture(), q));
    return out;
}

// Many distinct ideographs: enough glyphs to overflow a small atlas.
std::string Ideographs(char32_t first, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        const char32_t c = first + static_cast<char32_t>(i);
        // Encodes the code point as three UTF-8 bytes, which is right for U+0800 to U+FFFF outside
        // the surrogates. U+4E00, for example, becomes E4 B8 80.
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

TEST(TextAtlas, ASecondLayoutOfTheSameTextAddsNothing) {
    // No layout cache: the reuse must come from the atlas itself.
    TextEngine engine(rw::DefaultFontSpecs(), TextEngineOptions{256, 1024, 0});
    const auto style = StyleWith("NotoSans-Regular");
    const TextLayout first = engine.Layout("Reuse every glyph", style, {400, 60});
    // The version rises when glyphs are added, so an unchanged value shows that the second layout
    // wrote no pixels.
    const uint64_t version = engine.atlas().texture()->version();
    const size_t glyphs = engine.atlas().glyphCount();
    const TextLayout second = engine.Layout("Reuse every glyph", style, {400, 60});
    EXPECT_EQ(engine.atlas().texture()->version(), version);
    EXPECT_EQ(engine.atlas().glyphCount(), glyphs);
    ASSERT_EQ(first.quads.size(), second.quads.size());
    for (size_t i = 0; i < first.quads.size(); ++i) EXPECT_EQ(first.quads[i].uvMin, second.quads[i].uvMin);
    // Letters already there ("e", "r", "y") are not added again.
    engine.Layout("every", style, {400, 60});
    EXPECT_EQ(engine.atlas().texture()->version(), version);
    // A new size is a new rasterisation.
    engine.Layout("every", StyleWith("NotoSans-Regular", 30), {400, 60});
    EXPECT_GT(engine.atlas().texture()->version(), version);
}

TEST(TextAtlas, GrowingKeepsEarlierGlyphsIntact) {
    // The atlas starts small enough that 300 ideographs must enlarge it, yet may grow far enough
    // that it never has to be rebuilt. The layout cache is on here, so a stale cached layout would
    // be noticed.
    TextEngine engine(rw::DefaultFontSpecs(), TextEngineOptions{64, 2048, 16});
    const auto style = StyleWith("NotoSans-Regular", 20);
    const TextLayout before = engine.Layout("Keep me", style, {400, 60});
    // These are copies of the pixels, taken while the UVs of this layout are still valid; the
    // growth below makes them stale.
    const auto pixelsBefore = AllCoverage(engine, before);
    const uint64_t epoch = engine.atlas().epoch();
    const int width = engine.atlas().texture()->width(), height = engine.atlas().texture()->height();

    engine.Layout(Ideographs(0x4E00, 300), StyleWith("NotoSansCJKsc-Regular", 28), {600, 2000});
    // Comparing areas accepts growth in either direction.
    EXPECT_GT(engine.atlas().texture()->width() * engine.atlas().texture()->height(), width * height);
    EXPECT_GT(engine.atlas().epoch(), epoch);
    EXPECT_EQ(engine.atlas().rebuilds(), 0);

    // The text is laid out again (its UVs were stale) and points at the same pixels.
    const TextLayout after = engine.Layout("Keep me", style, {400, 60});
    EXPECT_EQ(after.atlasEpoch, engine.atlas().epoch());
    EXPECT_EQ(AllCoverage(engine, after), pixelsBefore);
    for (const auto& q : pixelsBefore) {
        int ink = 0;
        // Equal pixels could also mean equally blank ones, so every glyph must contain some ink.
        for (uint8_t v : q) ink += v;
        EXPECT_GT(ink, 0);
    }
}

TEST(TextAtlas, AFullAtlasIsRebuiltAndLayoutsStayCorrect) {
    // Reference pixels from an atlas that never fills up.
    TextEngine roomy(rw::DefaultFontSpecs(), TextEngineOptions{1024, 1024, 0});
    // At 24 × 24 pixels each, 60 glyphs need roughly 35,000 pixels and fit into 256 × 256 =
    // 65,536, but all three texts together need about 104,000. Each text can therefore be laid out
    // alone, while going through all of them forces a rebuild.
    TextEngine tight(rw::DefaultFontSpecs(), TextEngineOptions{128, 256, 16});
    const auto cjk = StyleWith("NotoSansCJKsc-Regular", 24);
    const std::string texts[] = {Ideographs(0x4E00, 60), Ideographs(0x5000, 60), Ideographs(0x5100, 60)};
    // The second round returns to texts whose glyphs or cached layouts may have been dropped or
    // outdated by a rebuild.
    for (int round = 0; round < 2; ++round) {
        for (const std::string& text : texts) {
            const TextLayout got = tight.Layout(text, cjk, {400, 1000});
            const TextLayout want = roomy.Layout(text, cjk, {400, 1000});
            ASSERT_EQ(got.quads.size(), want.quads.size());
            // The two atlases differ in size and packing, so the UVs cannot be compared, only the
            // pixels they lead to.
            EXPECT_EQ(AllCoverage(tight, got), AllCoverage(roomy, want));
        }
    }
    // Without this the comparison above could pass without a rebuild ever happening.
    EXPECT_GT(tight.atlas().rebuilds(), 0);
    EXPECT_EQ(tight.atlas().texture()->width(), 256);
}

TEST(TextAtlas, TheSharedAtlasIsACoverageTexture) {
    const rw::TexturePtr atlas = rw::GlyphAtlasTexture();
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->format(), rw::PixelFormat::R8);
    // The atlas is shared by the whole process, so the version is compared with its value just
    // before the layout. The check needs at least one glyph not yet rasterised in this font and
    // size. It also shows that the pointer fetched earlier still sees the new glyphs.
    const uint64_t version = atlas->version();
    const TextLayout layout = rw::LayoutText("Shared atlas \xE2\x9C\x93 ok", StyleWith("NotoSans-Bold", 23), {400, 60});
    EXPECT_GT(atlas->version(), version);
    EXPECT_EQ(layout.atlasEpoch, rw::GlyphAtlasEpoch());
    EXPECT_TRUE(rw::IsKnownFont("NotoSansArabic-Bold"));
    EXPECT_FALSE(rw::IsKnownFont("Comic"));
}

}  // namespace
