/*
 * Copies the static tables of AllLanguages into one ordered JSON object and prints it, so the
 * output shows whatever the tables hold at the time of the call.
 */
#include "game/text/text_export.h"

#include "game/text/all_languages.h"

namespace rw {

nlohmann::ordered_json TextsAsJson() {
    using AL = AllLanguages;
    nlohmann::ordered_json out;
    out["gameName"] = AL::gameName;
    nlohmann::ordered_json flags = nlohmann::ordered_json::array();
    for (const SpritePtr& flag : AL::listIconLang) {
        // A language without a flag gets a null entry instead of being skipped, so entry i here
        // still belongs to the same language as entry i of the other lists.
        if (flag)
            flags.push_back(flag->name);
        else
            flags.push_back(nullptr);
    }
    out["listIconLang"] = std::move(flags);
    out["listFontLangA"] = AL::listFontLangA;
    out["listFontLangB"] = AL::listFontLangB;
    out["listSupport"] = AL::listSupport;
    out["listLanguage"] = AL::listLanguage;
    out["listLangShort"] = AL::listLangShort;
    for (const AL::TextList& list : AL::KeyTable()) out[std::string(list.name)] = *list.list;
    for (const AL::NestedList& list : AL::NestedTables()) out[std::string(list.name)] = *list.lists;
    out["notifiTitle"] = AL::notifiTitle;
    out["notifiContent"] = AL::notifiContent;
    return out;
}

void PrintTexts(std::ostream& out) {
    out << TextsAsJson().dump(2) << '\n';
}

}  // namespace rw
