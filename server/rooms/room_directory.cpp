/*
 * Keeps rooms in a map by name, with two sets of order and name pairs beside it: one for listing
 * by age, one for finding a joinable room without a scan. Claim hands out a rising order number,
 * Update moves a room in or out of the joinable set, and Release clears the room from all three
 * containers, which must stay in step.
 */
#include "server/rooms/room_directory.h"

namespace rwserver {

bool LocalRoomDirectory::Claim(const RoomListing& room) {
    const auto [it, added] = rooms_.try_emplace(room.name, Entry{room, next_});
    if (!added) return false;
    byAge_.emplace(next_, room.name);
    if (room.Joinable()) joinable_.emplace(next_, room.name);
    ++next_;
    return true;
}

void LocalRoomDirectory::Update(const std::string& name, int players, bool open) {
    const auto it = rooms_.find(name);
    if (it == rooms_.end()) return;
    Entry& e = it->second;
    e.listing.players = players;
    e.listing.open = open;
    // The order from Claim is kept, so a full room of order 0 that frees a place comes back ahead
    // of order 5.
    if (e.listing.Joinable()) joinable_.emplace(e.order, name);
    else joinable_.erase({e.order, name});
}

void LocalRoomDirectory::Release(const std::string& name) {
    const auto it = rooms_.find(name);
    if (it == rooms_.end()) return;
    byAge_.erase({it->second.order, name});
    joinable_.erase({it->second.order, name});
    rooms_.erase(it);
}

std::optional<RoomListing> LocalRoomDirectory::Find(const std::string& name) const {
    const auto it = rooms_.find(name);
    if (it == rooms_.end()) return std::nullopt;
    return it->second.listing;
}

std::optional<RoomListing> LocalRoomDirectory::FindJoinable() const {
    if (joinable_.empty()) return std::nullopt;
    return rooms_.at(joinable_.begin()->second).listing;
}

std::vector<RoomListing> LocalRoomDirectory::List(std::size_t limit) const {
    std::vector<RoomListing> out;
    for (const auto& [order, name] : byAge_) {
        if (out.size() >= limit) break;
        out.push_back(rooms_.at(name).listing);
    }
    return out;
}

}  // namespace rwserver
