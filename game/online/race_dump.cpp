// The "race" section of the state dump: the connection, the room, the start
// handshake, the live picture's frames and the last race's result.
#include <nlohmann/json.hpp>

#include "game/online/network_magnager.h"
#include "game/state/modules.h"

namespace rw {

nlohmann::json NetworkMagnager::DumpState() {
    const RoomClient* client = Engine::Current().FindSystem<RoomClient>();
    // The conditional yields a temporary optional, and binding it to a const reference keeps it
    // alive to the end of the function.
    const auto& room = client ? client->room() : std::optional<RoomInfo>{};
    // Indexed by the number of the client's state, so the names must follow the order of that enum
    // from 0; a state added there needs its name here, or the lookup reads past the array.
    static constexpr const char* kStates[] = {"disconnected", "connecting", "greeting", "lobby", "inRoom", "disconnecting"};
    // Without a client the section still has all its keys, with "disconnected", null and zeros.
    // The result is null until a race has been decided.
    return {
        {"connection", client ? kStates[static_cast<int>(client->state())] : "disconnected"},
        {"room", room ? nlohmann::json(room->name) : nlohmann::json(nullptr)},
        {"players", room ? room->playerCount() : 0},
        {"master", client && client->IsMasterClient()},
        {"listNamePlayer", Modules::listNamePlayer},
        {"handshake", static_cast<int>(record.handshake)},
        {"framesSent", record.framesSent},
        {"framesReceived", record.framesReceived},
        {"ping", client ? client->PingMs() : 0},
        {"startViewOnline", Modules::startViewOnline},
        {"races", record.races},
        {"result", record.result.empty() ? nlohmann::json(nullptr) : nlohmann::json(record.result)},
        {"winNow", Modules::winNow},
        {"loseNow", Modules::loseNow},
        {"failNow", Modules::failNow},
        {"totalWin", Modules::totalWin},
        {"bonusWin", Modules::bonusWin},
    };
}

}  // namespace rw
