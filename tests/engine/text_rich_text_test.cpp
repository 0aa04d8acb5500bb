// Colour tags and UTF-8 decoding of interface strings.
#include <gtest/gtest.h>

#include "engine/ui/text/rich_text.h"

namespace {

// Checks how an interface string becomes coloured text: ParseColorValue reads a tag's value,
// ParseRichText strips matched tags and gives each remaining character a colour, and DecodeUtf8
// turns bytes into code points. This base colour is what characters outside matched tags must
// keep. It equals none of the tag colours used here, so a wrongly coloured character shows up.
const glm::vec4 kBase(0.25f, 0.5f, 0.75f, 1);

TEST(RichText, ColourValues) {
    // Names ignore case and must match whole, so "greenish" fails. Hex values take six digits,
    // with alpha 1, or eight: "#ff800040" ends in 0x40, giving alpha 64/255.
    const struct {
        const char* value;
        bool ok;
        glm::vec4 color;
    } cases[] = {
        {"green", true, {0, 128 / 255.0f, 0, 1}},
        {"lime", true, {0, 1, 0, 1}},
        {"orange", true, {1, 165 / 255.0f, 0, 1}},
        {"Yellow", true, {1, 1, 0, 1}},
        {"grey", true, {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
        {"gray", true, {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
        {"#FF8000", true, {1, 128 / 255.0f, 0, 1}},
        {"#ff800040", true, {1, 128 / 255.0f, 0, 64 / 255.0f}},
        {"#FF80", false, {}},
        {"#GG8000", false, {}},
        {"", false, {}},
        {"greenish", false, {}},
    };
    for (const auto& c : cases) {
        glm::vec4 out(-1);
        EXPECT_EQ(rw::ParseColorValue(c.value, &out), c.ok) << c.value;
        // The output is compared only on success; what a failed parse leaves in it is not pinned
        // down.
        if (c.ok) {
            EXPECT_EQ(out, c.color) << c.value;
        }
    }
}

TEST(RichText, TagsAreRemovedAndNest) {
    const rw::StyledText t = rw::ParseRichText("a<color=red>b<color=\"blue\">c</color>d</color>e", kBase, true);
    EXPECT_EQ(t.text, U"abcde");
    // Colours run parallel to the characters, one each, so the count must match before indexing.
    ASSERT_EQ(t.colors.size(), 5u);
    const glm::vec4 red(1, 0, 0, 1), blue(0, 0, 1, 1);
    const glm::vec4 expected[] = {kBase, red, blue, red, kBase};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(t.colors[i], expected[i]) << i;
}

TEST(RichText, UnmatchedOrUnknownTagsStayAsText) {
    // A closing tag pairs with the nearest open one. In the fourth case it closes blue, which
    // leaves the red tag unmatched and visible.
    const struct {
        const char* input;
        const char32_t* text;
    } cases[] = {
        {"<color=red>x", U"<color=red>x"},
        {"x</color>", U"x</color>"},
        {"<color=red>x</color></color>", U"x</color>"},
        {"<color=red><color=blue>x</color>", U"<color=red>x"},
        {"<b>x</b>", U"<b>x</b>"},
        {"<color=red x", U"<color=red x"},
        {"<color=>x</color>", U"<color=>x</color>"},
    };
    for (const auto& c : cases) EXPECT_EQ(rw::ParseRichText(c.input, kBase, true).text, c.text) << c.input;
    // The one matched pair of the fourth case colours its text.
    const rw::StyledText t = rw::ParseRichText("<color=red><color=blue>x</color>", kBase, true);
    EXPECT_EQ(t.colors.back(), glm::vec4(0, 0, 1, 1));
    // The front character is the "<" of the unmatched red tag, which colours nothing, not even
    // itself.
    EXPECT_EQ(t.colors.front(), kBase);
}

TEST(RichText, PlainModeKeepsTags) {
    const rw::StyledText t = rw::ParseRichText("<color=red>x</color>", kBase, false);
    EXPECT_EQ(t.text, U"<color=red>x</color>");
    for (const auto& c : t.colors) EXPECT_EQ(c, kBase);
}

TEST(RichText, Utf8DecodingReplacesMalformedSequences) {
    // A malformed sequence gives one U+FFFD, not one per byte, and a valid character after it
    // survives, as "(" does.
    const struct {
        std::string input;
        std::u32string expected;
    } cases[] = {
        {"A\xC3\xA9", U"A\u00E9"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xFF", U"\uFFFD"},
        {"\xC3", U"\uFFFD"},
        {"\xC3(", U"\uFFFD("},
        {"\xC0\xAF", U"\uFFFD"},        // overlong
        {"\xED\xA0\x80", U"\uFFFD"},    // surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD"},  // beyond U+10FFFF
    };
    for (const auto& c : cases) EXPECT_EQ(rw::DecodeUtf8(c.input), c.expected);
}

}  // namespace
