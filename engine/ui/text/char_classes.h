#pragma once
// Character ranges the text code tells apart without a full Unicode table.

namespace rw {

constexpr bool InRange(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

// Hiragana, katakana and their extensions.
constexpr bool IsKana(char32_t c) { return InRange(c, 0x3040, 0x30FF) || InRange(c, 0x31F0, 0x31FF); }

// Hangul syllables, jamo and compatibility jamo.
constexpr bool IsHangul(char32_t c) {
    return InRange(c, 0xAC00, 0xD7AF) || InRange(c, 0x1100, 0x11FF) || InRange(c, 0x3130, 0x318F);
}

}  // namespace rw
