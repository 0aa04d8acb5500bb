/*
 * Splits a text at each separator and keeps empty pieces: "a;;b" gives three fields, an empty text
 * one.
 */
#include "game/missions/goal_fields.h"

namespace rw {

GoalFields::GoalFields(std::string_view text, char separator) {
    for (std::size_t at = 0;;) {
        const std::size_t next = text.find(separator, at);
        parts_.emplace_back(text.substr(at, next - at));
        if (next == std::string_view::npos) return;
        at = next + 1;
    }
}

}  // namespace rw
