/*
 * Gives the text lists their storage and lends out tables of names and pointers, so that other
 * code can walk the lists by field name. The key lists are defined and listed from the same macro
 * table, so a key added there gets both; a nested list needs its own row in NestedTables.
 */
#include "game/text/all_languages.h"

namespace rw {

std::string AllLanguages::gameName = "Railwind Rush";
std::vector<SpritePtr> AllLanguages::listIconLang;
std::vector<std::string> AllLanguages::listFontLangA;
std::vector<std::string> AllLanguages::listFontLangB;
std::vector<bool> AllLanguages::listSupport;
std::vector<std::string> AllLanguages::listLanguage;
std::vector<std::string> AllLanguages::listLangShort;

#define RW_DEFINE_TEXT_LIST(name) std::vector<std::string> AllLanguages::name;
RW_TEXT_KEY_TABLE(RW_DEFINE_TEXT_LIST)
#undef RW_DEFINE_TEXT_LIST

std::vector<std::vector<std::string>> AllLanguages::heroInfoHero;
std::vector<std::vector<std::string>> AllLanguages::heroInfoHoverboard;
std::vector<std::vector<std::string>> AllLanguages::otherNameItemBonus;
std::vector<std::vector<std::string>> AllLanguages::otherInfoItemBonus;

std::vector<std::string> AllLanguages::notifiTitle;
std::vector<std::string> AllLanguages::notifiContent;

SpritePtr AllLanguages::IconAt(int index) {
    // Checked against the flag list's own size: with 9 flags, index 9 gives null.
    if (index < 0 || index >= static_cast<int>(listIconLang.size())) return nullptr;
    return listIconLang[index];
}

std::span<const AllLanguages::TextList> AllLanguages::KeyTable() {
#define RW_TEXT_LIST_ENTRY(name) TextList{#name, &AllLanguages::name},
    // Static because the returned span only points at this array.
    static const TextList lists[] = {RW_TEXT_KEY_TABLE(RW_TEXT_LIST_ENTRY)};
#undef RW_TEXT_LIST_ENTRY
    return lists;
}

std::span<const AllLanguages::NestedList> AllLanguages::NestedTables() {
    static const NestedList lists[] = {
        {"heroInfoHero", &heroInfoHero},
        {"heroInfoHoverboard", &heroInfoHoverboard},
        {"otherNameItemBonus", &otherNameItemBonus},
        {"otherInfoItemBonus", &otherInfoItemBonus},
    };
    return lists;
}

}  // namespace rw
