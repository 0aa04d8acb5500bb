#pragma once
// The game's own promotions shown as adverts: its heroes, boards and live
// races, read from content/ads. Each names an icon glyph, an accent colour
// and the text lists of its title and body, so that it reads in the player's
// language.
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace rw {

struct HouseCreative {
    std::string name;
    std::string icon;  // a Font Awesome glyph
    glm::vec4 color{1.0f};
    std::string title;  // text-list names (AllLanguages::KeyTable)
    std::string body;
};

// Reads {"creatives": [{"name", "icon", "color": [r,g,b,a], "title", "body"}]}
// from a file under the content folder. Throws ContentError naming the file
// and the entry at fault (an unknown text list included).
std::vector<HouseCreative> LoadHouseCreatives(const std::string& relPath);

// The text list of that name in the current language; "" when unknown.
const std::string& CreativeText(const std::string& listName);

}  // namespace rw
