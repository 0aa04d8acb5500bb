#pragma once
// A ranking tab of the results page: a reply's rows drawn as a table made
// from the tab's template ("Content" holding the row template "Item", each row
// with "Avatar", "Name", "Score", "Index" and a background picture), placed
// under the tab's parent at the tab's point. Odd rows are tinted; the
// player's own row (the player's name with the player's best) is marked in
// the accent colour.
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/texture.h"
#include "game/online/ranking_rows.h"

namespace rw {

struct RankingTab {
    Handle<GameObject>& listTemp;
    Handle<GameObject>& parentList;
    glm::vec3 pointList;
    Handle<GameObject>& panelLoading;
    Handle<GameObject>& panelTop;
    std::vector<TexturePtr>& listAvatar;
};

// Shows the tab's loading panel and restarts its animated text.
void ShowLoading(const RankingTab& tab);
// Draws `rows`; no rows keeps the old table and shows the loading text.
// Avatars are downloaded (coroutines of `owner`) only when `loadAvatars`.
void DrawTable(const RankingTab& tab, const std::vector<RankingRow>& rows, Component& owner, bool loadAvatars);
// Whether a row is the player's own: the player's name and best score.
bool IsOwnRow(const RankingRow& row);
// The rows a table shows: [{"index", "name", "score", "own"}], [] without one.
nlohmann::json TableRows(const Handle<GameObject>& table);

}  // namespace rw
