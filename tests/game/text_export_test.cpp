/*
 * Checks the JSON export of the text tables, both as text written to a stream and as a JSON
 * object. The tables are static and loaded once for the suite by the fixture, so the tests share
 * them and one that changes a list has to put it back. Field names and their order are compared
 * with the table descriptions, list sizes with the eleven languages, and a few entries with known
 * content.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "game/text/all_languages.h"
#include "game/text/text_export.h"
#include "tests/game/text_fixtures.h"

namespace rwtest {
namespace {

using nlohmann::ordered_json;
using rw::AllLanguages;

// Takes the middle names from the same tables the game uses, so a new text list moves the expected
// order along with it.
std::vector<std::string> DeclarationOrder() {
    std::vector<std::string> names = {"gameName",    "listIconLang", "listFontLangA", "listFontLangB",
                                      "listSupport", "listLanguage", "listLangShort"};
    for (const auto& list : AllLanguages::KeyTable()) names.emplace_back(list.name);
    for (const auto& list : AllLanguages::NestedTables()) names.emplace_back(list.name);
    names.insert(names.end(), {"notifiTitle", "notifiContent"});
    return names;
}

class TextExport : public LoadedTexts {};

TEST_F(TextExport, PrintsEveryFieldInDeclarationOrder) {
    std::ostringstream out;
    rw::PrintTexts(out);
    const ordered_json j = ordered_json::parse(out.str());  // throws on broken JSON
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items()) keys.push_back(key);
    EXPECT_EQ(keys, DeclarationOrder());
    // The expected names come from the tables, so a list lost there would go unnoticed above; the
    // fixed total of 171 catches it.
    EXPECT_EQ(keys.size(), 7u + 158u + 4u + 2u);
}

TEST_F(TextExport, ListsHoldElevenEntriesAndNestedListsElevenPerItem) {
    const ordered_json j = rw::TextsAsJson();
    EXPECT_EQ(j["gameName"], "Railwind Rush");
    for (const auto& [key, value] : j.items()) {
        if (key == "gameName") continue;
        ASSERT_TRUE(value.is_array()) << key;
        // An empty list counts as flat and then fails the size check.
        const bool nested = value.size() > 0 && value[0].is_array();
        if (!nested) {
            EXPECT_EQ(value.size(), 11u) << key;
            continue;
        }
        for (const auto& item : value) EXPECT_EQ(item.size(), 11u) << key;
    }
    EXPECT_EQ(j["heroInfoHoverboard"].size(), 10u);
    EXPECT_EQ(j["listIconLang"][7], "flag-JP");
    EXPECT_EQ(j["listSupport"][6], true);
    EXPECT_EQ(j["heroInfoHero"][1][0], AllLanguages::heroInfoHero[1][0]);
    EXPECT_EQ(j["menuNoteInvite"][0], AllLanguages::menuNoteInvite[0]);
}

TEST_F(TextExport, KeepsScriptsAndMarkupAsWritten) {
    std::ostringstream out;
    rw::PrintTexts(out);
    // Searched unparsed, because parsing would undo the escapes: the line break must appear as a
    // backslash and an n.
    const std::string text = out.str();
    EXPECT_NE(text.find("\"日本語\""), std::string::npos);
    EXPECT_NE(text.find("\"عربي\""), std::string::npos);
    EXPECT_NE(text.find("\"COMPETITOR\\n(needs a restart)\""), std::string::npos);
    EXPECT_NE(text.find("<color=lime>HOVERBOARD</color>"), std::string::npos);
}

TEST_F(TextExport, AMissingFlagIsNull) {
    const std::vector<rw::SpritePtr> all = AllLanguages::listIconLang;
    AllLanguages::listIconLang[2] = nullptr;
    const ordered_json j = rw::TextsAsJson();
    // Restored before the checks, as later tests read the same list.
    AllLanguages::listIconLang = all;
    EXPECT_TRUE(j["listIconLang"][2].is_null());
    EXPECT_EQ(j["listIconLang"][3], "flag-DE");
}

}  // namespace
}  // namespace rwtest
