// Where lines may wrap.
#include <gtest/gtest.h>

#include "engine/ui/text/line_breaks.h"

namespace {

// The positions a line may start at, as a string of '|' marks under the text.
std::string Marks(std::u32string_view text) {
    const std::vector<bool> b = rw::BreakOpportunities(text);
    std::string out;
    for (bool v : b) out += v ? '|' : '.';
    return out;
}

TEST(TextLineBreaks, Opportunities) {
    const struct {
        const char32_t* text;
        const char* marks;
    } cases[] = {
        {U"ab cd", "...|."},
        {U"ab  cd", "....|."},
        {U"abc", "..."},
        {U"中文字", ".||"},
        {U"中文。字", ".|.|"},
        {U"「中」字", "...|"},
        {U"ab中cd", "..||."},
        {U"한국 어", "...|"},
        {U"ひらがなです", ".|||||"},
        {U"キャット", "...|"},
        {U"co-op", "...|."},
        {U"x -5 1-2", "..|..|.."},
        {U"Ví-dụ", "...|."},
    };
    for (const auto& c : cases) EXPECT_EQ(Marks(c.text), c.marks) << std::u32string_view(c.text).size();
}

}  // namespace
