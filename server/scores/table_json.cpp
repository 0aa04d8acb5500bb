/*
 * Writes ranked rows as compact JSON by appending to one string; both public functions go through
 * AppendRow, so a single row and a row of a table have the same shape.
 */
#include "server/scores/table_json.h"

namespace rwserver {
namespace {

// A JSON string: quotes, backslashes and control bytes escaped; the rest (already
// checked UTF-8) as it is.
void AppendString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes would be negative and fall into the control-byte
        // branch without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

void AppendRow(std::string& out, long long place, const RankedRow& row, const AvatarPathOf& avatarPath) {
    out += R"({"place":)" + std::to_string(place) + R"(,"name":)";
    AppendString(out, row.name);
    out += R"(,"avatar":)";
    const std::string avatar = avatarPath(row.avatar);
    // A row without a picture gets the bare JSON null, not a quoted string.
    if (avatar.empty()) out += "null";
    else AppendString(out, avatar);
    out += R"(,"value":)" + std::to_string(row.value) + '}';
}

}  // namespace

std::string FormatTableJson(const std::vector<RankedRow>& rows, const AvatarPathOf& avatarPath) {
    std::string out = "[";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i) out += ',';
        // The place is the position in `rows` counted from 1, so they must come in rank order from
        // the top; equal values get different places.
        AppendRow(out, static_cast<long long>(i) + 1, rows[i], avatarPath);
    }
    return out + ']';
}

std::string FormatPlaceJson(const PlacedRow& placed, const AvatarPathOf& avatarPath) {
    std::string out;
    AppendRow(out, placed.place, placed.row, avatarPath);
    return out;
}

}  // namespace rwserver
