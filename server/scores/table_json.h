#pragma once
// Tables as the rankings page reads them: JSON rows with their places, the name as
// plain text and the server's own address of the row's picture.
#include <functional>
#include <string>
#include <vector>

#include "server/scores/score_form.h"
#include "server/storage/score_sql.h"

namespace rwserver {

// The page's address of a stored picture address ("" for none).
using AvatarPathOf = std::function<std::string(const std::string& avatar)>;

// [{"place":1,"name":"...","avatar":"/api/avatar?v=..."|null,"value":N}, ...]
std::string FormatTableJson(const std::vector<RankedRow>& rows, const AvatarPathOf& avatarPath);
// One row as an object of the same shape.
std::string FormatPlaceJson(const PlacedRow& placed, const AvatarPathOf& avatarPath);

}  // namespace rwserver
