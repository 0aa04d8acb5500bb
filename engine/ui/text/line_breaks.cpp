#include "engine/ui/text/line_breaks.h"

#include "engine/ui/text/char_classes.h"

namespace rw {
namespace {

// Characters between which lines wrap without spaces.
bool IsIdeographic(char32_t c) {
    return InRange(c, 0x2E80, 0x2FFF) ||   // radicals
           InRange(c, 0x3000, 0x303F) ||   // CJK symbols and punctuation
           IsKana(c) ||
           InRange(c, 0x3400, 0x4DBF) ||   // extension A
           InRange(c, 0x4E00, 0x9FFF) ||   // unified ideographs
           InRange(c, 0xF900, 0xFAFF) ||   // compatibility ideographs
           InRange(c, 0xFF00, 0xFFEF) ||   // full-width forms
           InRange(c, 0x20000, 0x3FFFF);   // supplementary ideographs
}

// No line starts with these (closing punctuation, small kana, prolonged sound mark).
bool NoBreakBefore(char32_t c) {
    constexpr std::u32string_view kSet =
        U")]}>,.!?:;\u3001\u3002\uFF0C\uFF0E\uFF01\uFF1F\uFF1A\uFF1B\uFF09\u300D\u300F\u3011\u3009\u300B"
        U"\u3015\u30FC\u3005\u309D\u309E\u30FD\u30FE\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087"
        U"\u308E\u3095\u3096\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6\u2026";
    return kSet.find(c) != std::u32string_view::npos;
}

// No line ends with these (opening punctuation).
bool NoBreakAfter(char32_t c) {
    constexpr std::u32string_view kSet = U"([{<\uFF08\u300C\u300E\u3010\u3008\u300A\u3014";
    return kSet.find(c) != std::u32string_view::npos;
}

// Letters of alphabetic scripts (not digits, so "-5" and "1-2" stay whole).
bool IsWordCharacter(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || InRange(c, 0x00C0, 0x024F) ||
           InRange(c, 0x0370, 0x052F) || InRange(c, 0x1E00, 0x1EFF);
}

}  // namespace

bool IsBreakingSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0x200B; }

std::vector<bool> BreakOpportunities(std::u32string_view text) {
    std::vector<bool> result(text.size(), false);
    for (size_t i = 1; i < text.size(); ++i) {
        const char32_t prev = text[i - 1], cur = text[i];
        if (IsBreakingSpace(cur)) continue;
        if (IsBreakingSpace(prev)) {
            result[i] = true;
        } else if ((IsIdeographic(prev) || IsIdeographic(cur)) && !NoBreakBefore(cur) && !NoBreakAfter(prev)) {
            result[i] = true;
        } else if (prev == U'-' && i >= 2 && IsWordCharacter(text[i - 2]) && IsWordCharacter(cur)) {
            result[i] = true;  // after the hyphen of a compound word
        }
    }
    return result;
}

}  // namespace rw
