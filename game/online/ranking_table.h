#pragma once
// Draws a score-table reply as a ranking table: a new copy of the tab's template
// holding "Content" with one row per reply line ("Item" is the first row and the
// template of the others), odd rows tinted, and each row's "Name", "Avatar",
// "Score" and "Index" filled. Avatars are downloaded only while the results page
// is shown.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/texture.h"
#include "game/online/ranking_rows.h"

namespace rw {

struct RankingTableSpot {
    const GameObject* templ = nullptr;  // the table template
    Handle<GameObject>& current;        // the table shown; replaced
    Transform* parent = nullptr;
    glm::vec3 point{0.0f};
    std::vector<TexturePtr>& avatars;   // the tab's picture cache; emptied
};

// False, with nothing changed, for no rows ("null" or an empty reply).
// Downloads run on `host`.
bool DrawRankingTable(const std::vector<RankingRow>& rows, RankingTableSpot tab, Component& host);

}  // namespace rw
