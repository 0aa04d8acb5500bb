#pragma once
// Tables as the rankings page reads them: JSON rows with their places and the name
// as plain text.
#include <string>
#include <vector>

#include "server/scores/score_form.h"
#include "server/storage/score_sql.h"

namespace rwserver {

// [{"place":1,"name":"...","value":N}, ...]
std::string FormatTableJson(const std::vector<RankedRow>& rows);
// One row as an object of the same shape.
std::string FormatPlaceJson(const PlacedRow& placed);

}  // namespace rwserver
