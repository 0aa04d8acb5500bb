// The settings store: entries, kinds, defaults, deletion and the in-memory mode.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/platform/prefs.h"

using rw::Prefs;

namespace {

// Gives each case an empty in-memory store and closes it afterwards, so nothing one case writes
// can reach the next. The store is reached through static calls, which makes it state of the whole
// process and not of the fixture. The cases write entries and read them back with a default that
// differs from what was written, so a lost entry cannot pass for a stored one. The last case
// leaves the fixture out, since it needs a store that nobody has opened.
class PrefsStore : public ::testing::Test {
protected:
    void SetUp() override { Prefs::OpenInMemory(); }
    void TearDown() override { Prefs::Close(); }
};

TEST_F(PrefsStore, TextEntriesComeBackExactly) {
    const std::string cases[] = {
        "",
        "001",
        "001;002;007",
        "Tiếng Việt 日本語 عربى",
        "quote ' and \" and ; -- DROP TABLE prefs;",
        std::string("embedded\0nul", 12),
        std::string(100000, 'x'),
    };
    for (const std::string& value : cases) {
        // One key serves all the values, so each pass also checks that a write replaces the text
        // before it, whether longer or shorter.
        ASSERT_TRUE(Prefs::SetString("key", value));
        EXPECT_EQ(Prefs::GetString("key", "default"), value) << value.substr(0, 40);
    }
}

TEST_F(PrefsStore, IntegerEntriesComeBackExactly) {
    // Both ends of the int range are here to catch a store that narrows numbers; 42 is not in the
    // list, so it can only come from a failed read.
    for (int value : {0, 1, -1, 1000, INT_MAX, INT_MIN}) {
        ASSERT_TRUE(Prefs::SetInt("n", value));
        EXPECT_EQ(Prefs::GetInt("n", 42), value);
    }
}

TEST_F(PrefsStore, MissingEntriesGiveTheDefault) {
    EXPECT_EQ(Prefs::GetString("absent"), "");
    EXPECT_EQ(Prefs::GetString("absent", "fallback"), "fallback");
    EXPECT_EQ(Prefs::GetInt("absent"), 0);
    EXPECT_EQ(Prefs::GetInt("absent", -7), -7);
    EXPECT_FALSE(Prefs::HasKey("absent"));
}

TEST_F(PrefsStore, ReadingTheOtherKindGivesTheDefault) {
    Prefs::SetString("word", "12");
    Prefs::SetInt("number", 12);
    // Nothing is converted between kinds: the text "12" is not parsed and the number 12 is not
    // printed. HasKey answers for either kind.
    EXPECT_EQ(Prefs::GetInt("word", -1), -1);
    EXPECT_EQ(Prefs::GetString("number", "none"), "none");
    EXPECT_TRUE(Prefs::HasKey("word"));
    EXPECT_TRUE(Prefs::HasKey("number"));

    // Writing the other kind replaces the entry and its kind.
    Prefs::SetInt("word", 5);
    EXPECT_EQ(Prefs::GetInt("word", -1), 5);
    EXPECT_EQ(Prefs::GetString("word", "none"), "none");
}

TEST_F(PrefsStore, KeysAreExactAndCaseSensitive) {
    Prefs::SetString("SaveCoin", "10");
    // This key begins with the whole of the other one, so a lookup by prefix would mix up the two.
    Prefs::SetString("SaveCoinmh", "cipher");
    EXPECT_EQ(Prefs::GetString("savecoin", "-"), "-");
    EXPECT_EQ(Prefs::GetString("SaveCoin"), "10");
    EXPECT_EQ(Prefs::GetString("SaveCoinmh"), "cipher");
}

TEST_F(PrefsStore, DeletingRemovesOnlyWhatIsNamed) {
    Prefs::SetString("a", "1");
    Prefs::SetString("b", "2");
    Prefs::SetInt("c", 3);
    Prefs::SetString("d", "4");

    EXPECT_TRUE(Prefs::DeleteKey("a"));
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_TRUE(Prefs::HasKey("b"));
    EXPECT_TRUE(Prefs::DeleteKey("a"));  // deleting an absent key is fine

    // An unknown name in the list neither fails the call nor keeps the others from being deleted.
    EXPECT_TRUE(Prefs::DeleteKeys({"b", "c", "missing"}));
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_FALSE(Prefs::HasKey("c"));
    EXPECT_EQ(Prefs::GetString("d"), "4");

    EXPECT_TRUE(Prefs::DeleteAll());
    EXPECT_FALSE(Prefs::HasKey("d"));
}

TEST_F(PrefsStore, SeveralEntriesInOneWrite) {
    ASSERT_TRUE(Prefs::SetStrings({{"SaveCoin", "120"}, {"SaveCoinmh", "xyz"}}));
    EXPECT_EQ(Prefs::GetString("SaveCoin"), "120");
    EXPECT_EQ(Prefs::GetString("SaveCoinmh"), "xyz");
    // An empty list counts as a successful write.
    EXPECT_TRUE(Prefs::SetStrings({}));

    ASSERT_TRUE(Prefs::SetInts({{"GetKeyYear", 2026}, {"GetKeyMonth", 12}}));
    EXPECT_EQ(Prefs::GetInt("GetKeyYear"), 2026);
    EXPECT_EQ(Prefs::GetInt("GetKeyMonth"), 12);
}

TEST_F(PrefsStore, AFreshInMemoryStoreIsEmpty) {
    Prefs::SetString("left", "over");
    // Opening again without a Close in between must still drop the old entries.
    Prefs::OpenInMemory();
    EXPECT_FALSE(Prefs::HasKey("left"));
    EXPECT_EQ(Prefs::FilePath(), "");
    EXPECT_TRUE(Prefs::Save());
}

TEST(PrefsUnopened, WorksInMemoryBeforeAnyOpen) {
    // Drops any store still open in this process, so that SetInt below has to work without one.
    Prefs::Close();
    EXPECT_TRUE(Prefs::SetInt("early", 3));
    EXPECT_EQ(Prefs::GetInt("early"), 3);
    EXPECT_EQ(Prefs::FilePath(), "");
    Prefs::Close();
    EXPECT_FALSE(Prefs::HasKey("early"));
}

}  // namespace
