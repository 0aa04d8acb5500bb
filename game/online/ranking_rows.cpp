/*
 * Splits a table reply into numbered rows and their fields, keeping empty fields but dropping
 * empty lines.
 */
#include "game/online/ranking_rows.h"

#include "game/online/score_requests.h"

namespace rw {

namespace {

std::vector<std::string> SplitAt(const std::string& text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(sep, start);
        // At the last piece end is npos, and substr cuts the oversized count to what remains.
        out.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

}  // namespace

std::vector<RankingRow> ParseTableReply(const std::string& body) {
    std::vector<RankingRow> rows;
    if (body.empty() || body == rwproto::kNoRows) return rows;
    const std::vector<std::string> lines = SplitAt(body, '\n');
    // A reply whose second of three lines is empty gives rows 1 and 3.
    for (size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].empty()) rows.push_back({static_cast<int>(i) + 1, SplitAt(lines[i], ';')});
    return rows;
}

}  // namespace rw
