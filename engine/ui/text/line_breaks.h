#pragma once
// Where a line may wrap: after spaces, after the hyphen inside a compound
// word, and between ideographs and kana (Chinese and Japanese are written
// without spaces) except before closing and after opening punctuation.
// Korean wraps at spaces like Latin.
#include <string_view>
#include <vector>

namespace rw {

// Spaces that end a word; they hang past the line end instead of wrapping.
bool IsBreakingSpace(char32_t c);

// result[i]: a line may start at text[i] (result[0] is false).
std::vector<bool> BreakOpportunities(std::u32string_view text);

}  // namespace rw
