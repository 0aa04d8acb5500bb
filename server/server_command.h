#pragma once
// The command line of railwind-server. Every option can also come from the
// environment as RAILWIND_SERVER_<OPTION> (upper case, '-' as '_'); the command
// line wins.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/goals/goal_definition.h"
#include "server/http/http_server.h"
#include "server/web/avatar_fetch.h"
#include "server/rooms/room_service.h"
#include "server/social/social_service.h"

namespace rwserver {

// The country boundary file in the source tree.
std::string DefaultGeoDataPath();

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class CommandKind { Serve, Migrate, List, Remove, Ban, Unban, GoalList, GoalAdd, GoalRetire, Help };

struct ServerCommand {
    CommandKind kind = CommandKind::Help;
    std::string db;  // empty: the default SQLite file
    std::string geoData;  // the reverse geocoder's country boundaries; empty: DefaultGeoDataPath()
    HttpOptions http;
    bool httpOn = true;                // --http off: the room service alone
    std::optional<RoomOptions> rooms;  // set by any --room... option
    bool roomsOn = false;              // --rooms HOST:PORT was given
    bool accessLog = true;
    std::string web = RW_WEB_ROOT;  // the rankings page's files
    AvatarOptions avatars;
    SocialOptions social;
    std::string table;
    std::optional<std::string> country;
    int limit = 30;
    std::string idUser;
    std::string dataDir;  // empty: the seed files shipped with the server
    // missions|challenges list|add|retire: the kind, the checked definition, the id.
    GoalKind goalKind = GoalKind::Mission;
    GoalDefinition goal;
    long long goalId = 0;
};

using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;

ServerCommand ParseCommand(const std::vector<std::string>& args, const EnvLookup& env);
extern const char* const kUsage;

}  // namespace rwserver
