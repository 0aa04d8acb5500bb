/*
 * Makes a text fit for a one-line message: it first picks how many input bytes to keep, then
 * copies them, escaping control bytes.
 */
#include "engine/core/printable.h"

namespace rw {
namespace {

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// A UTF-8 continuation byte: a cut before it would split a character.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::string Printable(std::string_view value, std::size_t maxBytes) {
    std::size_t keep = value.size();
    if (keep > maxBytes) {
        // If byte 80 continues a character begun at 79, the cut moves back to 79.
        keep = maxBytes;
        while (keep > 0 && IsContinuation(static_cast<unsigned char>(value[keep]))) --keep;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(keep + 24);
    for (const char ch : value.substr(0, keep)) {
        const auto c = static_cast<unsigned char>(ch);
        // Bytes from 0x80 up pass unchanged, keeping UTF-8 intact; a line feed becomes \x0a, so
        // output can exceed `maxBytes`.
        if (!IsControl(c)) {
            out += ch;
            continue;
        }
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
    if (keep < value.size()) out += "... (" + std::to_string(value.size()) + " bytes)";
    return out;
}

}  // namespace rw
