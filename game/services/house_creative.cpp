/*
 * Turns a JSON file into creatives and later resolves their text in the player's language. A
 * creative keeps the names of its text lists rather than the words, so CreativeText looks the list
 * up at each call and follows a change of language. Loading checks those names through the same
 * lookup, and one bad entry rejects the whole file.
 */
#include "game/services/house_creative.h"

#include <algorithm>

#include "engine/core/content.h"
#include "game/state/localized_label.h"
#include "game/text/all_languages.h"

namespace rw {

namespace {
// The table entry holds a pointer to the list, so the result does not depend on the local table.
const std::vector<std::string>* FindList(const std::string& name) {
    const auto table = AllLanguages::KeyTable();
    const auto it = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.name == name; });
    return it == table.end() ? nullptr : it->list;
}

// The key is tested first because reading a missing key of a const JSON object is undefined. An
// empty string passes.
std::string TextAt(const nlohmann::json& entry, const char* key, const std::string& where) {
    if (!entry.contains(key) || !entry[key].is_string()) throw ContentError(where + ": \"" + key + "\" must be a text");
    return entry[key].get<std::string>();
}
}  // namespace

std::vector<HouseCreative> LoadHouseCreatives(const std::string& relPath) {
    return Content::ParseFile(Content::Resolve(relPath), [&](const nlohmann::json& j) {
        if (!j.contains("creatives") || !j["creatives"].is_array())
            throw ContentError(relPath + ": \"creatives\" must be a list");
        std::vector<HouseCreative> out;
        for (size_t i = 0; i < j["creatives"].size(); ++i) {
            const nlohmann::json& e = j["creatives"][i];
            const std::string where = relPath + ": creatives[" + std::to_string(i) + "]";
            if (!e.is_object()) throw ContentError(where + " must be an object");
            HouseCreative c{TextAt(e, "name", where), TextAt(e, "icon", where), glm::vec4(1.0f), TextAt(e, "title", where),
                            TextAt(e, "body", where)};
            // Checked here so that a misspelt list name stops the load; CreativeText would just
            // show an empty text.
            for (const std::string* list : {&c.title, &c.body})
                if (!FindList(*list)) throw ContentError(where + ": no text list \"" + *list + "\"");
            // The colour may be left out and is then opaque white; when given, it needs exactly
            // four entries, alpha included.
            const nlohmann::json color = e.value("color", nlohmann::json::array({1, 1, 1, 1}));
            if (!color.is_array() || color.size() != 4) throw ContentError(where + ": \"color\" must be four numbers");
            for (int k = 0; k < 4; ++k) c.color[k] = color[k].get<float>();
            out.push_back(std::move(c));
        }
        return out;
    });
}

// Returns a reference, so the unknown case needs a static empty string that outlives the call.
const std::string& CreativeText(const std::string& listName) {
    static const std::string kNone;
    const std::vector<std::string>* list = FindList(listName);
    return list ? InLanguage(*list) : kNone;
}

}  // namespace rw
