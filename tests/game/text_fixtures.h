#pragma once
// Shared set-up of the text table tests: the real tables loaded once per
// suite, and every list of texts with a readable name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/text/all_languages.h"

namespace rwtest {

// The value the game state starts with for coins per invited friend.
inline constexpr int kCoinBonusInvite = 300;

// Loads content/text/ and fills the composites before the suite runs.
class LoadedTexts : public testing::Test {
protected:
    static void SetUpTestSuite() {
        rw::AllLanguages::Load(RW_CONTENT_DIR);
        rw::AllLanguages::FillComposites(kCoinBonusInvite);
    }
};

struct NamedTexts {
    std::string name;  // field name, with "[i]" for an element of a nested list
    const std::vector<std::string>* texts;
};

// Every list of texts in declaration order, nested lists element by element.
inline std::vector<NamedTexts> AllTextLists() {
    using rw::AllLanguages;
    std::vector<NamedTexts> lists = {{"listFontLangA", &AllLanguages::listFontLangA},
                                     {"listFontLangB", &AllLanguages::listFontLangB},
                                     {"listLanguage", &AllLanguages::listLanguage},
                                     {"listLangShort", &AllLanguages::listLangShort}};
    for (const auto& list : AllLanguages::KeyTable()) lists.push_back({std::string(list.name), list.list});
    for (const auto& nested : AllLanguages::NestedTables())
        for (size_t i = 0; i < nested.lists->size(); ++i)
            lists.push_back({std::string(nested.name) + "[" + std::to_string(i) + "]", &(*nested.lists)[i]});
    lists.push_back({"notifiTitle", &AllLanguages::notifiTitle});
    lists.push_back({"notifiContent", &AllLanguages::notifiContent});
    return lists;
}

}  // namespace rwtest
