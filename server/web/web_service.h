#pragma once
// The rankings page on the web: its files at "/" and "/rankings", the JSON it reads
// at /api/rankings (the same tables as the game, through the same cache) and the
// players' pictures at /api/avatar.
#include <functional>
#include <string_view>

#include "server/scores/score_service.h"
#include "server/web/avatar_fetch.h"
#include "server/web/static_files.h"

namespace rwserver {

class WebService {
public:
    WebService(ScoreService& scores, StaticFiles files, AvatarFetcher& avatars)
        : scores_(scores), files_(std::move(files)), avatars_(avatars) {}

    // True for the paths answered here (GET and HEAD only).
    bool Serves(std::string_view path) const;
    // Answers a GET of `target` (path and query); `ifNoneMatch` is that request header.
    // `done` may run on another thread (after a picture was fetched).
    void Handle(std::string_view target, std::string_view ifNoneMatch, std::function<void(Reply)> done);

private:
    Reply Rankings(std::string_view query);
    void Avatar(std::string_view query, std::function<void(Reply)>& done);
    std::string AvatarPath(const std::string& avatar);
    Reply File(const StaticFile& file, std::string_view ifNoneMatch) const;
    const StaticFile* PageFile(std::string_view path) const;

    ScoreService& scores_;
    StaticFiles files_;
    AvatarFetcher& avatars_;
};

// A JSON error body: {"error":"..."}.
Reply JsonError(int status, std::string_view message);

}  // namespace rwserver
