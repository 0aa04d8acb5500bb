#pragma once
// The score service's exchanges, shared by every caller: the score post, the
// table fetches and the avatar download. Each is a coroutine the caller starts
// on itself (so it ends with the caller) and reports through the caller's
// state: the posted flag, a rows handler, a picture widget.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/platform/http_client.h"
#include "engine/render/texture.h"
#include "game/online/ranking_rows.h"

namespace rw {

using RowsHandler = std::function<void(const std::vector<RankingRow>&)>;

// The waiting rule of every score-service request: look every
// Modules::requestTime until Modules::maxTime has passed, then wait without
// limit; a request is never cancelled or repeated. In a coroutine:
//   for (ReplyWait wait(t); wait.waiting();) co_await wait.Next();
class ReplyWait {
public:
    explicit ReplyWait(HttpTransferPtr transfer) : transfer_(std::move(transfer)) {}
    bool waiting() const { return !transfer_->done(); }
    WaitAwaitable Next();

private:
    HttpTransferPtr transfer_;
    float elapsed_ = 0;
};

class ScoreService {
public:
    ScoreService() = delete;

    // Largest avatar sprite; a larger picture is cut from its lower-left corner.
    static constexpr int kAvatarSide = 128;
    // How often an avatar download is looked at.
    static constexpr float kAvatarPollSeconds = 0.1f;

    // Posts the score form to linkPost and sets `statusPost` from the reply;
    // an accepted post zeroes the live-race counters. A device whose
    // identifier is "Null" sends nothing and counts as posted.
    static Coroutine PostScore(bool& statusPost);
    // The country table from linkGetCountry; the live-race table from
    // linkGetDataMultiplayer. `onRows` gets the reply's rows, none for
    // "null", an empty body or a failure.
    static Coroutine FetchCountryTable(RowsHandler onRows);
    static Coroutine FetchLiveRaceTable(RowsHandler onRows);
    // Downloads the picture at `url` for the row at `position` (from 0):
    // stores it in `cache` at that position and shows a sprite of at most
    // kAvatarSide × kAvatarSide on the widget's Image. A failure, "Null", a
    // picture that cannot be read or a widget that is gone change nothing.
    static Coroutine LoadAvatar(std::string url, int position, Handle<GameObject> widget,
                                std::vector<TexturePtr>& cache);

    // The sprite an avatar picture becomes.
    static SpritePtr AvatarSprite(const TexturePtr& picture);

    // The rows of the last table reply of any caller.
    inline static std::vector<RankingRow> lastRows;

    // {"callers": {type: {"statusPost"}}, "rows": [...], "inFlight": [...]}
    static nlohmann::json DumpState();
    // Registers DumpState as the "online" section of the state dump.
    static void AddDumpSection();

private:
    static Coroutine FetchTable(std::string url, FormFields form, RowsHandler onRows);
};

}  // namespace rw
