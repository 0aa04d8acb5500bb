#pragma once
// The rankings page on the web: its files at "/" and "/rankings" and the JSON it reads
// at /api/rankings, the same tables as the game through the same cache.
#include <string_view>

#include "server/scores/score_service.h"
#include "server/web/static_files.h"

namespace rwserver {

class WebService {
public:
    WebService(ScoreService& scores, StaticFiles files) : scores_(scores), files_(std::move(files)) {}

    // True for the paths answered here (GET and HEAD only).
    bool Serves(std::string_view path) const;
    // Answers a GET of `target` (path and query); `ifNoneMatch` is that request header.
    Reply Handle(std::string_view target, std::string_view ifNoneMatch);

private:
    Reply Rankings(std::string_view query);
    Reply File(const StaticFile& file, std::string_view ifNoneMatch) const;
    const StaticFile* PageFile(std::string_view path) const;

    ScoreService& scores_;
    StaticFiles files_;
};

// A JSON error body: {"error":"..."}.
Reply JsonError(int status, std::string_view message);

}  // namespace rwserver
