/*
 * Exchanges scores, tables and pictures with the score service in coroutines that start a
 * transfer, wait for it and pass on the result. PostScore answers through the caller's flag, the
 * table fetches call a handler with the parsed rows, and LoadAvatar fills a cache slot and an
 * image. The flag and the cache are held by reference, so their owner must outlive the coroutine.
 */
#include "game/online/score_service.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/state_dump.h"
#include "engine/platform/device.h"
#include "engine/platform/picture.h"
#include "engine/ui/image.h"
#include "game/online/score_caller.h"
#include "game/online/score_requests.h"
#include "game/state/modules.h"

namespace rw {

// Makes timed waits until their sum reaches Modules::maxTime, then waits for the transfer itself.
// Counting from 0 with a requestTime of 1 and a maxTime of 3, at most three timed waits come
// before UntilDone.
WaitAwaitable ReplyWait::Next() {
    if (elapsed_ < Modules::maxTime) {
        elapsed_ += Modules::requestTime;
        return WaitForSeconds{Modules::requestTime}.operator co_await();
    }
    return UntilDone(transfer_).operator co_await();
}

Coroutine ScoreService::PostScore(bool& statusPost) {
    const std::string deviceId = Device::UniqueIdentifier();
    // Without a device id nothing is sent, yet the flag is set so that a caller polling it can go
    // on. The counts are kept.
    if (deviceId == rwproto::kNone) {
        statusPost = true;
        co_return;
    }
    // The counts this post carries; races ended while it waits stay counted.
    const int win = Modules::winNow, lose = Modules::loseNow, fail = Modules::failNow;
    const HttpTransferPtr t = HttpClient::Current().PostForm(Modules::linkPost, ScorePostForm(deviceId));
    for (ReplyWait wait(t); wait.waiting();) co_await wait.Next();
    // A reply other than kDone leaves the counts untouched, so the next post carries them again.
    statusPost = t->body() == rwproto::kDone;
    if (!statusPost) co_return;
    // With 2 wins sent and a third won during the wait, 3 - 2 leaves 1 for the next post. The
    // lower bound of 0 covers a count that was reset in the meantime.
    Modules::winNow = std::max(Modules::winNow - win, 0);
    Modules::loseNow = std::max(Modules::loseNow - lose, 0);
    Modules::failNow = std::max(Modules::failNow - fail, 0);
}

// The address and the form are taken by value, so they live in the coroutine while it is
// suspended, after the wrappers below have returned.
Coroutine ScoreService::FetchTable(std::string url, FormFields form, RowsHandler onRows) {
    const HttpTransferPtr t = HttpClient::Current().PostForm(url, form);
    for (ReplyWait wait(t); wait.waiting();) co_await wait.Next();
    lastRows = ParseTableReply(t->body());
    // The handler also runs when there are no rows. It is given the shared lastRows, which the
    // next table reply overwrites.
    onRows(lastRows);
}

Coroutine ScoreService::FetchCountryTable(RowsHandler onRows) {
    return FetchTable(Modules::linkGetCountry, CountryTableForm(), std::move(onRows));
}

Coroutine ScoreService::FetchLiveRaceTable(RowsHandler onRows) {
    return FetchTable(Modules::linkGetDataMultiplayer, LiveRaceTableForm(), std::move(onRows));
}

SpritePtr ScoreService::AvatarSprite(const TexturePtr& picture) {
    if (!picture) return nullptr;
    // A large picture is cropped and not scaled: the rectangle starts at 0, 0 and each side is
    // capped at kAvatarSide on its own.
    const float w = static_cast<float>(std::min(picture->width(), kAvatarSide));
    const float h = static_cast<float>(std::min(picture->height(), kAvatarSide));
    return MakeSprite(picture, {0, 0, w, h}, {0, 0});
}

Coroutine ScoreService::LoadAvatar(std::string url, int position, Handle<GameObject> widget,
                                   std::vector<TexturePtr>& cache) {
    if (url == rwproto::kNone || position < 0) co_return;
    const HttpTransferPtr t = HttpClient::Current().GetPicture(url);
    while (!t->done()) co_await WaitForSeconds{kAvatarPollSeconds};
    // The widget is resolved only now because it may have gone during the download; in that case
    // the cache is not touched either.
    Image* image = widget ? widget->GetComponent<Image>() : nullptr;
    if (!t->picture() || !image) co_return;
    const auto at = static_cast<size_t>(position);
    // Pictures can arrive in any order, so the cache grows up to the slot: position 3 in an empty
    // cache makes four entries, the first three null.
    if (cache.size() <= at) cache.resize(at + 1);
    cache[at] = t->picture();
    image->SetSprite(AvatarSprite(t->picture()));
}

nlohmann::json ScoreService::DumpState() {
    nlohmann::json callers = nlohmann::json::object();
    std::vector<ScoreCaller*> found;
    for (GameObject* root : Engine::Current().roots()) root->GetComponentsInChildren(found, true);
    // Keyed by type name, so of several callers of one type the last one found is reported.
    for (const ScoreCaller* c : found) callers[c->TypeName()] = {{"statusPost", c->statusPost}};
    nlohmann::json rows = nlohmann::json::array();
    for (const RankingRow& r : lastRows) rows.push_back({{"number", r.number}, {"fields", r.fields}});
    nlohmann::json inFlight = nlohmann::json::array();
    for (const HttpTransferPtr& t : HttpClient::Current().InFlight())
        // Without the query: the geocoder's carries the player's position.
        inFlight.push_back({{"url", t->url().substr(0, t->url().find('?'))}, {"kind", t->kind() == HttpTransfer::Kind::Picture ? "picture" : "text"}});
    return {{"callers", callers}, {"rows", rows}, {"inFlight", inFlight}};
}

void ScoreService::AddDumpSection() { StateDump::AddSection("online", &ScoreService::DumpState); }

}  // namespace rw
