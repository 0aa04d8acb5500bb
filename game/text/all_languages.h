#pragma once
// Every text the player reads, in eleven languages. Each list holds one entry
// per language, in language order, and a screen shows the entry at
// Modules::indexLanguage with the font of the same language from
// listFontLangA (titles, labels, buttons) or listFontLangB (body texts).
//
// The translations live in content/text/ (languages.json names the language
// files in order; each file maps every field name to that language's entry).
// Load() reads them at start; FillComposites() then builds the texts that
// embed the game name or a game-state value.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"
#include "game/text/key_table.h"

namespace rw {

class AllLanguages {
public:
    static std::string gameName;
    // One flag per language; may be shorter than the language list (see IconAt).
    static std::vector<SpritePtr> listIconLang;
    // Font registry names: a bold face for titles, a regular face for bodies.
    static std::vector<std::string> listFontLangA;
    static std::vector<std::string> listFontLangB;
    static std::vector<bool> listSupport;
    static std::vector<std::string> listLanguage;   // each name in its own script
    static std::vector<std::string> listLangShort;  // two-letter codes, as stored

#define RW_DECLARE_TEXT_LIST(name) static std::vector<std::string> name;
    RW_TEXT_KEY_TABLE(RW_DECLARE_TEXT_LIST)
#undef RW_DECLARE_TEXT_LIST

    // Indexed by hero, board or prize number first, by language second.
    static std::vector<std::vector<std::string>> heroInfoHero;
    static std::vector<std::vector<std::string>> heroInfoHoverboard;
    static std::vector<std::vector<std::string>> otherNameItemBonus;
    static std::vector<std::vector<std::string>> otherInfoItemBonus;

    static std::vector<std::string> notifiTitle;
    static std::vector<std::string> notifiContent;

    // The number of languages every list holds.
    static constexpr int kLanguageCount = 11;

    // Reads contentDir/text/languages.json and the language files it names
    // and replaces every list (flags included) at once. Throws ContentError
    // naming the file and key at fault; on error nothing is changed.
    static void Load(const std::string& contentDir);

    // Builds menuNoteInvite (with the coins paid per invited friend),
    // menuInforDetail, menuInforEnd and notifiTitle from the loaded pieces.
    // Call after Load and after the game-state defaults are set.
    static void FillComposites(int coinBonusInvite);

    // The flag of a language, or null when there is none for that index.
    static SpritePtr IconAt(int index);

    struct TextList {
        std::string_view name;
        std::vector<std::string>* list;
    };
    struct NestedList {
        std::string_view name;
        std::vector<std::vector<std::string>>* lists;
    };
    // The key-table lists and the nested lists, each in declaration order.
    static std::span<const TextList> KeyTable();
    static std::span<const NestedList> NestedTables();
};

}  // namespace rw
