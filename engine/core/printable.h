#pragma once
// Outside input echoed in a message (a path, a word of a script, an option's
// value) goes through Printable first: a message stays one readable line
// whatever the input holds.
#include <cstddef>
#include <string>
#include <string_view>

namespace rw {

// Longest echo of a value before it is cut.
inline constexpr std::size_t kPrintableMax = 80;

// `value` with control bytes (NUL, line breaks, escapes, DEL) written as \xHH,
// and, when longer than `maxBytes`, cut at a character boundary and followed
// by "... (N bytes)".
std::string Printable(std::string_view value, std::size_t maxBytes = kPrintableMax);

}  // namespace rw
