#pragma once
// The command line of railwind-server. Every option can also come from the
// environment as RAILWIND_SERVER_<OPTION> (upper case, '-' as '_'); the command
// line wins.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/http/http_server.h"
#include "server/web/avatar_fetch.h"

namespace rwserver {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class CommandKind { Serve, Migrate, List, Remove, Ban, Unban, Help };

struct ServerCommand {
    CommandKind kind = CommandKind::Help;
    std::string db;  // empty: the default SQLite file
    HttpOptions http;
    bool accessLog = true;
    std::string web = RW_WEB_ROOT;  // the rankings page's files
    AvatarOptions avatars;
    std::string table;
    std::optional<std::string> country;
    int limit = 30;
    std::string idUser;
};

using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;

ServerCommand ParseCommand(const std::vector<std::string>& args, const EnvLookup& env);
extern const char* const kUsage;

}  // namespace rwserver
