/*
 * Checks the language tables as data, without building a page. AllTextLists yields a name and a
 * pointer for each list, and a position in a list is the language index, with English at 0 as the
 * reference. HasPlaceholder decides from the English entry whether question marks count, and
 * MarkupOf reduces a text to tags, balance, line breaks and placeholders that can be compared
 * across languages. FillComposites rewrites static tables, so the test that calls it with another
 * bonus ends by filling them with the usual one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "engine/ui/text/font_registry.h"
#include "game/text/all_languages.h"
#include "tests/game/text_fixtures.h"

namespace rwtest {
namespace {

using rw::AllLanguages;

class TextTables : public LoadedTexts {};

TEST_F(TextTables, EveryListHoldsElevenNonEmptyEntries) {
    for (const NamedTexts& list : AllTextLists()) {
        // A wrong size stops the test, as other tests here index the lists up to 10 without a
        // check of their own.
        ASSERT_EQ(list.texts->size(), 11u) << list.name;
        for (size_t lang = 0; lang < list.texts->size(); ++lang)
            EXPECT_FALSE((*list.texts)[lang].empty()) << list.name << " language " << lang;
    }
    EXPECT_EQ(AllLanguages::listSupport, std::vector<bool>(11, true));
}

// These are the outer sizes, one inner list per item. The fixed entries below rely on them when
// they take heroInfoHero[4] or heroInfoHoverboard[7] with an unchecked index.
TEST_F(TextTables, NestedListsHaveOneEntryPerHeroBoardAndPrize) {
    EXPECT_EQ(AllLanguages::heroInfoHero.size(), 7u);
    EXPECT_EQ(AllLanguages::heroInfoHoverboard.size(), 10u);
    EXPECT_EQ(AllLanguages::otherNameItemBonus.size(), 5u);
    EXPECT_EQ(AllLanguages::otherInfoItemBonus.size(), 5u);
}

// The position is the language index used by the other tables, so moving a code here without
// moving its texts and fonts would pair a language with another one's entries.
TEST_F(TextTables, LanguagesAreInTheirOrderWithTheirCodes) {
    EXPECT_EQ(AllLanguages::listLangShort,
              (std::vector<std::string>{"EN", "RU", "FR", "DE", "ES", "PT", "SA", "JP", "KR", "CN", "VN"}));
    EXPECT_EQ(AllLanguages::listLanguage,
              (std::vector<std::string>{"English", "Русский", "Français", "Deutsch", "Español", "Português",
                                        "عربي", "日本語", "한국어", "中文", "Tiếng Việt"}));
}

// What a translation must keep from the English entry.
struct Markup {
    std::vector<std::string> tags;  // sorted: a translation may reorder spans
    bool balanced = true;           // every <color=...> closed, none closed early
    long lineBreaks = 0;
    long placeholders = 0;  // '?' where the English entry has a "?" to replace
};

// The question mark must stand alone between white space or the ends of the text. "WIN ? TIMES"
// matches, while "What about you?" does not, because its mark follows a letter.
bool HasPlaceholder(const std::string& english) {
    static const std::regex standalone(R"((^|\s)\?(\s|$))");
    return std::regex_search(english, standalone);
}

// Walks the tags in text order with a depth counter, then sorts them for comparison. For
// "<color=lime>Let's GO!</color>" the depth goes 1, 0 and the text is balanced.
Markup MarkupOf(const std::string& text, bool countPlaceholders) {
    Markup m;
    static const std::regex tag("<[^>]*>");
    int depth = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), tag); it != std::sregex_iterator(); ++it) {
        const std::string t = it->str();
        m.tags.push_back(t);
        depth += t.starts_with("</") ? -1 : 1;
        // Checked inside the loop because the final depth can hide a wrong order:
        // "</color><color=lime>" goes -1, 0 and would pass the check after the loop.
        if (depth < 0) m.balanced = false;
    }
    if (depth != 0) m.balanced = false;
    // Vectors compare element by element, so without sorting a translation with its coloured spans
    // in another order would differ from the English.
    std::sort(m.tags.begin(), m.tags.end());
    m.lineBreaks = std::count(text.begin(), text.end(), '\n');
    // Here every question mark counts, not just one that stands alone. Without a placeholder in
    // the English entry the count stays 0 on both sides, so ordinary questions may be punctuated
    // differently.
    if (countPlaceholders) m.placeholders = std::count(text.begin(), text.end(), '?');
    return m;
}

// Tags are compared whole, including the colour name, so a translated or changed colour fails just
// as a dropped tag does. The English entry must be balanced itself, since it sets the standard for
// the others.
TEST_F(TextTables, TranslationsKeepTagsLineBreaksAndPlaceholders) {
    const auto lists = AllTextLists();
    for (const NamedTexts& list : lists) {
        const std::string& english = list.texts->at(0);
        const bool placeholders = HasPlaceholder(english);
        const Markup expected = MarkupOf(english, placeholders);
        EXPECT_TRUE(expected.balanced) << list.name << ": " << english;
        for (size_t lang = 1; lang < list.texts->size(); ++lang) {
            const std::string& text = (*list.texts)[lang];
            // The flag comes from the English entry, not from this text; a translation that lost
            // its mark would otherwise not be counted and its loss would look different from what
            // it is.
            const Markup got = MarkupOf(text, placeholders);
            EXPECT_EQ(got.tags, expected.tags)
                << list.name << " " << AllLanguages::listLangShort[lang] << ": " << text;
            EXPECT_TRUE(got.balanced)
                << list.name << " " << AllLanguages::listLangShort[lang] << ": " << text;
            EXPECT_EQ(got.lineBreaks, expected.lineBreaks)
                << list.name << " " << AllLanguages::listLangShort[lang] << ": " << text;
            EXPECT_EQ(got.placeholders, expected.placeholders)
                << list.name << " " << AllLanguages::listLangShort[lang] << ": " << text;
        }
    }
}

// Keeps the placeholder comparison above from becoming empty: if HasPlaceholder matched nothing,
// that test would compare 0 with 0 in every language and still pass.
TEST_F(TextTables, OnlyTheWinCountCarriesAPlaceholder) {
    std::vector<std::string> withPlaceholder;
    for (const NamedTexts& list : AllTextLists())
        if (HasPlaceholder(list.texts->at(0))) withPlaceholder.push_back(list.name);
    EXPECT_EQ(withPlaceholder, std::vector<std::string>{"playWinXTimes"});
}

TEST_F(TextTables, BoardNamesOpenTheirDescriptionInEveryLanguage) {
    for (const auto& board : AllLanguages::heroInfoHoverboard) {
        // The name is the first line of the English entry, for example "Gold Wings of Horus". The
        // line break added below makes the whole first line match, so a longer name with the same
        // beginning fails. An entry without a line break fails too.
        const std::string name = board[0].substr(0, board[0].find('\n'));
        for (const std::string& text : board) EXPECT_TRUE(text.starts_with(name + "\n")) << text;
    }
}

// Points at the static list instead of copying the text, so the comparison reads the table itself.
// The index is applied with at(), which throws when the language is out of range.
struct FixedEntry {
    const std::vector<std::string>* list;
    size_t language;
    std::string expected;
};

TEST_F(TextTables, EntriesAreTheGameText) {
    using AL = AllLanguages;
    const FixedEntry cases[] = {
        {&AL::menuWaitMoment, 0, "Wait a moment..."},
        {&AL::menuNoteMissions, 0,
         "While running, you will see different items on your way. Pick them up: if you collect the "
         "necessary number, you will be rewarded with the gift shown above."},
        {&AL::menuNoteShare, 0,
         "Share this game with your friends on your Facebook page to unlock <color=green>Stella</color> for "
         "free."},
        {&AL::menuNoteRate, 0, "<color=green>Rate</color> and review."},
        {&AL::menuNoteKeys, 0, "Tap the button below to get free <color=orange>KEYS</color>."},
        {&AL::menuCompititor, 0, "COMPETITOR\n(needs a restart)"},
        {&AL::playWinXTimes, 0, "WIN ? TIMES"},
        {&AL::playBonusContent, 0,
         "You get <color=orange>5000</color> coins and unlock the <color=green>Outspace SL</color> for your "
         "first game."},
        {&AL::playUseHoverboard, 0, "Double tap to\nride the <color=lime>HOVERBOARD</color>"},
        {&AL::playUseHoverbike, 0, "To use the <color=lime>HOVERBIKE</color>,\ntap the button with the icon"},
        {&AL::playBeginMove, 0, "Gorgeous moves!\n<color=lime>Let's GO!</color>"},
        {&AL::topLoginFacebook, 0, "FACEBOOK LOG IN"},
        {&AL::shopDetailChestbox, 0,
         "A mystery gift box with random prizes inside, such as coins, keys, hoverboards and more."},
        {&AL::shop2xMultiplier, 0, "2X MULTIPLIER"},
        {&AL::otherTapOpen, 0, "Tap to open!"},
        {&AL::notifiContent, 0, "You can be the best! Hurry back and put your skills to the test!"},
        {&AL::heroInfoHero[4], 0,
         "Name: Runubis\nOrigin: Egypt\nHeight: 150 cm\nWeight: 48 kg\nHobbies: Mystical Adventures"},
        {&AL::heroInfoHero[0], 0,
         "Name: Max\nMale\nEuropean\n14 years old\nHeight: 145 cm\nWeight: 45 kg\nHobbies: Parkour"},
        {&AL::heroInfoHoverboard[7], 0, "Gold Wings of Horus\nLength: 80 cm\nWidth: 28 cm\nWeight: 0.5 kg"},
        {&AL::otherNameItemBonus[4], 0, "SCORE BOOSTER"},
        {&AL::otherInfoItemBonus[1], 0, "Brings you back to the run after a crash."},
        // Entries that other languages share with English or have fixed.
        {&AL::menuInforStart, 1, "I scored"},
        {&AL::menuInforStart, 9, "I scored"},
        {&AL::menuInforStart, 10, "Toi dat duoc"},
        {&AL::heroHoverboard, 7, "HOVERBOARD"},
        {&AL::heroHoverboard, 10, "VÁN BAY"},
        {&AL::shopHoverboard, 6, "HOVERBOARD"},
        {&AL::shopHoverboard, 10, "VÁN BAY"},
        {&AL::otherNameItemBonus[2], 10, "VÁN BAY"},
    };
    for (const FixedEntry& c : cases) EXPECT_EQ(c.list->at(c.language), c.expected);
}

TEST_F(TextTables, CompositesCarryTheGameNameAndTheInviteBonus) {
    using AL = AllLanguages;
    // The amount differs from the usual bonus on purpose: a translation with 300 written into it
    // would go unnoticed if 300 were also the number filled in. The loop below looks for both
    // numbers.
    AL::FillComposites(450);
    EXPECT_EQ(
        AL::menuNoteInvite[0],
        "Send out invitations to your friends <color=green>(450 coins per friend)</color>. The more friends you "
        "invite, the more coins you will get.");
    EXPECT_EQ(AL::menuInforDetail[0], "Railwind Rush is a fun, addictive, endless running game.");
    EXPECT_EQ(AL::menuInforDetail[10], "Railwind Rush rat vui. hap dan, mot the loai tro choi chay vo han.");
    EXPECT_EQ(AL::menuInforEnd[0], "points in Railwind Rush. What about you?");
    EXPECT_EQ(AL::menuInforEnd[10], "diem, trong tro choi Railwind Rush, con ban thi sao?");
    EXPECT_EQ(AL::notifiTitle, std::vector<std::string>(11, "Railwind Rush"));
    for (size_t lang = 0; lang < 11; ++lang) {
        EXPECT_NE(AL::menuNoteInvite[lang].find("450"), std::string::npos) << AL::menuNoteInvite[lang];
        EXPECT_EQ(AL::menuNoteInvite[lang].find("300"), std::string::npos) << AL::menuNoteInvite[lang];
        EXPECT_NE(AL::menuInforDetail[lang].find("Railwind Rush"), std::string::npos) << lang;
        EXPECT_NE(AL::menuInforEnd[lang].find("Railwind Rush"), std::string::npos) << lang;
    }
    // The static tables outlive this test, so they are filled again with the usual bonus. Finding
    // 300 also shows that a second fill replaces the number from the first.
    AL::FillComposites(kCoinBonusInvite);
    EXPECT_NE(AL::menuNoteInvite[3].find("300"), std::string::npos) << AL::menuNoteInvite[3];
}

TEST_F(TextTables, NoMarkOfAMissingValueIsLeft) {
    // An opening brace anywhere counts as a leftover mark, so a text in these lists cannot use one
    // as ordinary punctuation.
    for (const NamedTexts& list : AllTextLists())
        for (const std::string& text : *list.texts) EXPECT_EQ(text.find('{'), std::string::npos) << list.name;
}

// Titles use a bold face, bodies a regular one, each of the language's script.
TEST_F(TextTables, FontsSuitTheLanguage) {
    // Indexed by language: 6 is Arabic, 7 Japanese, 8 Korean, 9 Simplified Chinese, and the rest,
    // Russian and Vietnamese included, use the Latin group.
    const rw::FontGroup groups[] = {rw::FontGroup::Latin,  rw::FontGroup::Latin,
                                    rw::FontGroup::Latin,  rw::FontGroup::Latin,
                                    rw::FontGroup::Latin,  rw::FontGroup::Latin,
                                    rw::FontGroup::Arabic, rw::FontGroup::Japanese,
                                    rw::FontGroup::Korean, rw::FontGroup::SimplifiedChinese,
                                    rw::FontGroup::Latin};
    // A local copy that has to live as long as the loop, because the lookup returns pointers into
    // it. An unknown font name gives null, which the assertion catches before the fields are read.
    const auto specs = rw::DefaultFontSpecs();
    const auto spec = [&](const std::string& name) -> const rw::FontSpec* {
        const auto it =
            std::find_if(specs.begin(), specs.end(), [&](const rw::FontSpec& s) { return s.name == name; });
        return it == specs.end() ? nullptr : &*it;
    };
    for (size_t lang = 0; lang < 11; ++lang) {
        const rw::FontSpec* title = spec(AllLanguages::listFontLangA[lang]);
        const rw::FontSpec* body = spec(AllLanguages::listFontLangB[lang]);
        ASSERT_TRUE(title && body) << AllLanguages::listLangShort[lang];
        EXPECT_EQ(title->weight, rw::FontWeight::Bold) << title->name;
        EXPECT_EQ(body->weight, rw::FontWeight::Regular) << body->name;
        EXPECT_EQ(title->group, groups[lang]) << title->name;
        EXPECT_EQ(body->group, groups[lang]) << body->name;
    }
}

}  // namespace
}  // namespace rwtest
