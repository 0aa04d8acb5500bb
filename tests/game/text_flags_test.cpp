/*
 * Checks the drawn language flags both as a set and pixel by pixel. The set tests go through the
 * icon list filled by loading the texts: one opaque, distinct flag per language, in language
 * order. The parameterised test samples single points and compares them with the design colours,
 * which exposes flipped or missing shapes. Lookups outside the list and codes without a design
 * must give null.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <glm/vec3.hpp>

#include "game/text/all_languages.h"
#include "game/text/language_flags.h"
#include "tests/game/text_fixtures.h"

namespace rwtest {
namespace {

using rw::AllLanguages;

// The colour at a point given as fractions of the flag from its upper left.
glm::ivec3 ColourAt(const rw::Sprite& flag, float x, float y) {
    const rw::Texture& t = *flag.texture;
    const int column = static_cast<int>(x * static_cast<float>(t.width()));
    // Texture rows run from the bottom up while y runs from the top down, hence the flip. With a
    // height of 40, y = 0.1 gives row 39 - 4 = 35. Both fractions must stay below 1: y = 1 would
    // give row -1, and x = 1 a column past the edge.
    const int row = t.height() - 1 - static_cast<int>(y * static_cast<float>(t.height()));
    const uint8_t* p = &t.pixels()[(static_cast<size_t>(row) * t.width() + column) * 4];
    return {p[0], p[1], p[2]};
}

class LanguageFlags : public LoadedTexts {};

TEST_F(LanguageFlags, OnePerLanguageInLanguageOrder) {
    ASSERT_EQ(AllLanguages::listIconLang.size(), 11u);
    for (size_t lang = 0; lang < 11; ++lang) {
        const rw::SpritePtr flag = AllLanguages::IconAt(static_cast<int>(lang));
        ASSERT_NE(flag, nullptr) << lang;
        EXPECT_EQ(flag->name, "flag-" + AllLanguages::listLangShort[lang]);
        ASSERT_NE(flag->texture, nullptr);
        EXPECT_EQ(flag->texture->format(), rw::PixelFormat::RGBA8);
        EXPECT_EQ(flag->size(), glm::vec2(rw::kFlagWidth, rw::kFlagHeight));
        EXPECT_EQ(flag->UvRect(), glm::vec4(0, 0, 1, 1));
    }
}

TEST_F(LanguageFlags, AreOpaqueNotBlankAndAllDifferent) {
    std::set<std::vector<uint8_t>> seen;
    for (const rw::SpritePtr& flag : AllLanguages::listIconLang) {
        const auto& pixels = flag->texture->pixels();
        std::set<uint32_t> colours;
        for (size_t i = 0; i < pixels.size(); i += 4) {
            EXPECT_EQ(pixels[i + 3], 255) << flag->name;
            colours.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
        }
        EXPECT_GE(colours.size(), 2u) << flag->name;
        // The set holds whole pixel buffers, so the insert fails only when an earlier flag has
        // identical pixels.
        EXPECT_TRUE(seen.insert(pixels).second) << flag->name << " repeats another flag";
    }
}

struct Spot {
    std::string code;
    float x, y;  // fractions from the upper left
    glm::ivec3 colour;
};

// GoogleTest finds this by name and uses it to show the parameter in its output, in place of a raw
// byte dump.
void PrintTo(const Spot& s, std::ostream* os) {
    *os << s.code << " at " << s.x << "," << s.y;
}

class FlagSpots : public LoadedTexts, public testing::WithParamInterface<Spot> {};

// Upside-down or mirrored drawing, or a lost shape, shows at these points.
TEST_P(FlagSpots, ShowTheDesignColour) {
    const Spot& s = GetParam();
    // The index is looked up from the code, so the spots stay valid if the languages are
    // reordered.
    const auto code =
        std::find(AllLanguages::listLangShort.begin(), AllLanguages::listLangShort.end(), s.code);
    ASSERT_NE(code, AllLanguages::listLangShort.end());
    const glm::ivec3 got = ColourAt(
        *AllLanguages::IconAt(static_cast<int>(code - AllLanguages::listLangShort.begin())), s.x, s.y);
    // Each channel may be off by 24, which leaves room for blended edges: an expected 46 accepts
    // 22 to 70.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], s.colour[c], 24) << "channel " << c;
}

const glm::ivec3 kWhite{255, 255, 255};

INSTANTIATE_TEST_SUITE_P(
    Designs, FlagSpots,
    testing::Values(Spot{"EN", 0.5f, 0.5f, {200, 16, 46}}, Spot{"EN", 0.33f, 0.1f, {1, 33, 105}},
                    Spot{"EN", 0.5f, 0.05f, {200, 16, 46}}, Spot{"RU", 0.5f, 0.1f, kWhite},
                    Spot{"RU", 0.5f, 0.9f, {213, 43, 30}}, Spot{"FR", 0.1f, 0.5f, {0, 85, 164}},
                    Spot{"FR", 0.9f, 0.5f, {239, 65, 53}}, Spot{"DE", 0.5f, 0.1f, {0, 0, 0}},
                    Spot{"DE", 0.5f, 0.9f, {255, 206, 0}}, Spot{"ES", 0.5f, 0.5f, {241, 191, 0}},
                    Spot{"ES", 0.5f, 0.1f, {170, 21, 27}}, Spot{"PT", 0.1f, 0.5f, {0, 102, 0}},
                    Spot{"PT", 0.9f, 0.5f, {255, 0, 0}}, Spot{"SA", 0.05f, 0.05f, {0, 108, 53}},
                    Spot{"SA", 0.5f, 0.7f, kWhite}, Spot{"JP", 0.5f, 0.5f, {188, 0, 45}},
                    Spot{"JP", 0.05f, 0.05f, kWhite}, Spot{"KR", 0.5f, 0.35f, {205, 46, 58}},
                    Spot{"KR", 0.5f, 0.65f, {0, 71, 160}}, Spot{"KR", 0.5f, 0.05f, kWhite},
                    Spot{"CN", 1 / 6.0f, 0.25f, {255, 222, 0}}, Spot{"CN", 0.8f, 0.8f, {238, 28, 37}},
                    Spot{"VN", 0.5f, 0.5f, {255, 222, 0}}, Spot{"VN", 0.05f, 0.9f, {218, 37, 29}}));

TEST_F(LanguageFlags, AShortFlagListLeavesTheRestWithoutAFlag) {
    const std::vector<rw::SpritePtr> all = AllLanguages::listIconLang;
    // Entries 0 to 4 remain, so 4 is the last valid index, while 5 and 10 are languages whose flag
    // is gone.
    AllLanguages::listIconLang.resize(5);
    EXPECT_NE(AllLanguages::IconAt(4), nullptr);
    EXPECT_EQ(AllLanguages::IconAt(5), nullptr);
    EXPECT_EQ(AllLanguages::IconAt(10), nullptr);
    EXPECT_EQ(AllLanguages::IconAt(-1), nullptr);
    AllLanguages::listIconLang.clear();
    EXPECT_EQ(AllLanguages::IconAt(0), nullptr);
    // The suite loads its tables only once, so the full list has to go back for the tests that
    // follow.
    AllLanguages::listIconLang = all;
}

TEST(LanguageFlag, IsNoneForACodeWithoutADesign) {
    EXPECT_EQ(rw::DrawLanguageFlag("XX"), nullptr);
    EXPECT_EQ(rw::DrawLanguageFlag(""), nullptr);
    // Lower case gives nothing although "EN" has a design: codes are matched case-sensitively.
    EXPECT_EQ(rw::DrawLanguageFlag("en"), nullptr);
}

}  // namespace
}  // namespace rwtest
