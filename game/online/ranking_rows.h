#pragma once
// Table replies of the score service: ranking rows, one a line, each
// "name;avatar;score". Rows keep their line's position, so an empty line
// leaves a gap in the numbering; the client never sorts.
#include <string>
#include <vector>

namespace rw {

struct RankingRow {
    int number = 0;                   // the line's position, from 1
    std::vector<std::string> fields;  // the line split at ";"

    // A row needs a name, an avatar and a score; further fields are ignored.
    bool usable() const { return fields.size() >= 3; }
    const std::string& name() const { return fields.at(0); }
    const std::string& avatar() const { return fields.at(1); }
    const std::string& score() const { return fields.at(2); }
};

// The rows of a reply; none for "null" or an empty body.
std::vector<RankingRow> ParseTableReply(const std::string& body);

}  // namespace rw
