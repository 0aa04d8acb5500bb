// The check-copy cipher: key positions, known vectors worked by hand and round
// trips over awkward inputs.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/state/save_load_data.h"

using rw::SaveLoadData;

namespace {

// Alphabet positions: '0'..'9' 0..9, 'a'..'z' 10..35, 'A'..'Z' 36..61,
// ';' 62, '-' 63, '.' 64, ',' 65, '/' 66.
TEST(Cipher, AlphabetHoldsEachCharacterOnce) {
    const std::set<char> unique(SaveLoadData::banKyTu.begin(), SaveLoadData::banKyTu.end());
    EXPECT_EQ(unique.size(), 67u);
    // Five signs, ten digits and twice 26 letters make the 67 entries; comparing whole sets also
    // catches a wrong character that leaves the count right.
    std::set<char> expected = {';', '-', '.', ',', '/'};
    for (char c = '0'; c <= '9'; ++c) expected.insert(c);
    for (char c = 'a'; c <= 'z'; ++c) expected.insert(c);
    for (char c = 'A'; c <= 'Z'; ++c) expected.insert(c);
    EXPECT_EQ(unique, expected);
}

// The key is first repeated or cut to the length of the text, then each of its characters becomes
// an alphabet position. Characters outside the alphabet give no position, the later ones close up,
// and zeros fill the end.
TEST(Cipher, KeyPositionsStretchCutAndSkip) {
    struct Case {
        const char* text;
        const char* key;
        std::vector<int> positions;
    };
    const Case cases[] = {
        {"abc", "01", {0, 1, 0}},            // stretched: "010"
        {"12345", "ab", {10, 11, 10, 11, 10}},
        {"10", "xyz12", {33, 34}},            // cut to "xy"
        {"abcd", "Z;/,", {61, 62, 66, 65}},   // same length
        {"0000", "a b", {10, 11, 10, 0}},     // "a ba": the space is skipped, a zero trails
        {"000", "   ", {0, 0, 0}},            // no key character in the alphabet
        {"", "key", {}},
        {"abc", "", {0, 0, 0}},               // an empty key shifts nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaveLoadData::ViTriPhanTuKhoa(c.text, c.key), c.positions) << c.text << " / " << c.key;
}

TEST(Cipher, KnownVectors) {
    struct Case {
        const char* plain;
        const char* key;
        const char* cipher;
    };
    // Each cipher character sits at the text position plus the key position, less 67 when the sum
    // passes 66.
    const Case cases[] = {
        {"abc", "01", "acc"},       // a+0, b+1, c+0
        {"Zz/", "b", "5Ka"},        // 61+11=72→5, 35+11=46→'K', 66+11=77→10
        {"10", "xyz12", "yy"},      // 1+33=34, 0+34=34
        {"0000", "a b", "aba0"},    // shifts 10, 11, 10, 0
        {"001;002", "Rw7kQz", "Rw8fQzT"},  // key "Rw7kQzR": 53, 32, 7, 20, 52, 35, 53
        {"a b", "11", "b c"},       // the space passes through and keeps its place
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveLoadData::MaHoaVigenere(c.plain, c.key), c.cipher) << c.plain;
        // Decoding is checked against the hand-worked text too, so an error made the same way in
        // both directions cannot cancel itself out.
        EXPECT_EQ(SaveLoadData::GiaiMaVigenere(c.cipher, c.key), c.plain) << c.cipher;
    }
}

TEST(Cipher, RoundTripsEveryKindOfText) {
    std::string everyCharacter(SaveLoadData::banKyTu.begin(), SaveLoadData::banKyTu.end());
    std::string longText;
    // 31 and 67 share no factor, so every run of 67 steps visits each alphabet position once; 5000
    // characters make more than 74 such rounds.
    for (int i = 0; i < 5000; ++i) longText += SaveLoadData::banKyTu[(i * 31) % 67];
    const std::string texts[] = {
        "",
        everyCharacter,
        std::string(everyCharacter.rbegin(), everyCharacter.rend()),
        "Player One",                        // a space
        "Tiếng_Việt: 日本語!",               // bytes outside the alphabet
        "name\twith\ncontrol",
        longText,
        "Rw7kQz",                            // the key itself
        "3d121",
        "-2500",
        "1;1;2000",
    };
    // The last two keys hold no alphabet character, so they shift nothing and the text must come
    // back unchanged; "k e y" has spaces that are skipped.
    const std::string keys[] = {"Rw7kQz", "3d121", "a", "Z/", "k e y", "", "ééé"};
    for (const std::string& key : keys)
        for (const std::string& text : texts) {
            const std::string cipher = SaveLoadData::MaHoaVigenere(text, key);
            // Sizes are counted in bytes, so text with multi-byte characters must pass through
            // byte for byte.
            EXPECT_EQ(cipher.size(), text.size());
            EXPECT_EQ(SaveLoadData::GiaiMaVigenere(cipher, key), text)
                << "key \"" << key << "\", text \"" << text.substr(0, 30) << "\"";
        }
}

TEST(Cipher, DifferentKeysGiveDifferentCopies) {
    const std::string value = "5000";
    // The first key is cut to "3d12" and gives "8d12"; the second is cut to "9f0a" and gives
    // "ef0a". Taking the second key from the first copy gives "/,1X", not 5000.
    const std::string a = SaveLoadData::MaHoaVigenere(value, "3d121");
    const std::string b = SaveLoadData::MaHoaVigenere(value, "9f0aa");
    EXPECT_NE(a, b);
    EXPECT_NE(SaveLoadData::GiaiMaVigenere(a, "9f0aa"), value);
}

TEST(Cipher, BuiltInKeyComesFromTheSetting) {
    const char* old = std::getenv("RAILWIND_SAVE_KEY");
    // The value is copied before the environment changes, because the pointer from getenv may not
    // survive that. Afterwards the pointer only tells an unset variable from an empty one.
    const std::string saved = old ? old : "";
    unsetenv("RAILWIND_SAVE_KEY");
    EXPECT_EQ(SaveLoadData::BuiltInKey(), SaveLoadData::kDefaultBuiltInKey);
    EXPECT_EQ(std::string(SaveLoadData::kDefaultBuiltInKey).size(), 6u);
    setenv("RAILWIND_SAVE_KEY", "Ab3;x9", 1);
    EXPECT_EQ(SaveLoadData::BuiltInKey(), "Ab3;x9");
    // An empty setting counts as no setting, so the default key is used again.
    setenv("RAILWIND_SAVE_KEY", "", 1);
    EXPECT_EQ(SaveLoadData::BuiltInKey(), SaveLoadData::kDefaultBuiltInKey);
    // Puts the environment back as it was for the tests that follow in this process. The checks
    // above are EXPECT and not ASSERT, so a failed one still reaches this line.
    if (old) setenv("RAILWIND_SAVE_KEY", saved.c_str(), 1);
    else unsetenv("RAILWIND_SAVE_KEY");
}

}  // namespace
