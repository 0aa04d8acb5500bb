#pragma once
// The lobby's directory of rooms: which rooms exist, on which room process, how full
// and whether they take joiners. One room process keeps it in memory
// (LocalRoomDirectory); several processes sharing one lobby would each talk to a shared
// implementation of this interface (rows in PostgreSQL or keys in Redis) and send a
// joiner of a room held elsewhere to that room's process address.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace rwserver {

struct RoomListing {
    std::string name;
    std::string process;  // the address of the room process holding it
    int players = 0;
    int maxPlayers = 2;
    bool open = true;
    bool Joinable() const { return open && players < maxPlayers; }
};

class RoomDirectory {
public:
    virtual ~RoomDirectory() = default;
    // Reserves the name for a new room; false when a room of that name exists anywhere.
    virtual bool Claim(const RoomListing& room) = 0;
    // Updates the count and the open flag of a claimed room.
    virtual void Update(const std::string& name, int players, bool open) = 0;
    virtual void Release(const std::string& name) = 0;
    virtual std::optional<RoomListing> Find(const std::string& name) const = 0;
    // The oldest room that takes a joiner, if any.
    virtual std::optional<RoomListing> FindJoinable() const = 0;
    // At most `limit` rooms, oldest first.
    virtual std::vector<RoomListing> List(std::size_t limit) const = 0;
    virtual std::size_t Count() const = 0;
};

// The directory of one process, in memory.
class LocalRoomDirectory final : public RoomDirectory {
public:
    bool Claim(const RoomListing& room) override;
    void Update(const std::string& name, int players, bool open) override;
    void Release(const std::string& name) override;
    std::optional<RoomListing> Find(const std::string& name) const override;
    std::optional<RoomListing> FindJoinable() const override;
    std::vector<RoomListing> List(std::size_t limit) const override;
    std::size_t Count() const override { return rooms_.size(); }

private:
    struct Entry {
        RoomListing listing;
        std::uint64_t order;
    };
    std::map<std::string, Entry> rooms_;
    std::set<std::pair<std::uint64_t, std::string>> byAge_;     // every room
    std::set<std::pair<std::uint64_t, std::string>> joinable_;  // those that take a joiner
    std::uint64_t next_ = 0;
};

}  // namespace rwserver
