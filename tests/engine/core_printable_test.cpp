// Outside input shown in a message: control bytes escaped, long values cut
// at a character boundary with their length.
#include <gtest/gtest.h>

#include "engine/core/printable.h"

namespace {

TEST(Printable, EscapesControlBytesAndCutsLongValues) {
    struct Case {
        std::string value;
        std::size_t max;
        std::string shown;
    };
    const Case cases[] = {
        {"plain text", 80, "plain text"},
        {"", 80, ""},
        {std::string("a\0b", 3), 80, "a\\x00b"},
        {"tab\there\nnext\r", 80, "tab\\x09here\\x0anext\\x0d"},
        {"\x1b[31mred\x7f", 80, "\\x1b[31mred\\x7f"},
        {"données", 80, "données"},
        {"abcdef", 6, "abcdef"},
        {"abcdefg", 6, "abcdef... (7 bytes)"},
        // "é" is two bytes: a cut inside it backs off before it.
        {"abcdé", 5, "abcd... (6 bytes)"},
        {"日本語", 4, "日... (9 bytes)"},
        // The cut counts the input's bytes, before escaping.
        {std::string(4, '\0') + "tail", 2, "\\x00\\x00... (8 bytes)"},
    };
    for (const Case& c : cases) EXPECT_EQ(rw::Printable(c.value, c.max), c.shown) << c.value;
}

}  // namespace
