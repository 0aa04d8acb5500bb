#pragma once
// Turns a UTF-8 interface string into code points with a colour each,
// interpreting the colour tags described in text_layout.h.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace rw {

struct StyledText {
    std::u32string text;             // code points; invalid UTF-8 becomes U+FFFD
    std::vector<glm::vec4> colors;   // one per code point
};

// With `rich` false every character, tags included, is plain text.
StyledText ParseRichText(std::string_view utf8, glm::vec4 baseColor, bool rich);

// A colour tag value: a named colour or "#RRGGBB" / "#RRGGBBAA". False when
// the value is neither.
bool ParseColorValue(std::string_view value, glm::vec4* out);

// UTF-8 decoding; each malformed sequence becomes one U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace rw
