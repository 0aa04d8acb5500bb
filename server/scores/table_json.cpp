#include "server/scores/table_json.h"

#include <nlohmann/json.hpp>

namespace rwserver {
namespace {

nlohmann::json RowJson(long long place, const RankedRow& row, const AvatarPathOf& avatarPath) {
    const std::string avatar = avatarPath(row.avatar);
    return {{"place", place},
            {"name", row.name},
            {"avatar", avatar.empty() ? nlohmann::json(nullptr) : nlohmann::json(avatar)},
            {"value", row.value}};
}

std::string Dump(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string FormatTableJson(const std::vector<RankedRow>& rows, const AvatarPathOf& avatarPath) {
    nlohmann::json out = nlohmann::json::array();
    for (std::size_t i = 0; i < rows.size(); ++i) out.push_back(RowJson(static_cast<long long>(i) + 1, rows[i], avatarPath));
    return Dump(out);
}

std::string FormatPlaceJson(const PlacedRow& placed, const AvatarPathOf& avatarPath) {
    return Dump(RowJson(placed.place, placed.row, avatarPath));
}

}  // namespace rwserver
