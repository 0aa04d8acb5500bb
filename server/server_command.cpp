/*
 * Turns the argument list and the environment into one ServerCommand, or throws UsageError with a
 * message for the user. The command word is settled first, because it decides which options are
 * allowed. Environment values are applied next and the command line after them, both through Apply
 * and so under the same checks. Rules that span several options are tested last, when both sources
 * have been read. Nothing here opens a store or a socket.
 */
#include "server/server_command.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <tuple>

#include "protocol/room_protocol.h"
#include "protocol/score_protocol.h"
#include "server/scores/score_form.h"

namespace rwserver {

// An option lives in three places that must change together: this text, kOptions and the chain in
// Apply. The extern declaration in the header gives this const external linkage, so other files
// can print it.
const char* const kUsage =
    "usage: railwind-server serve [--http HOST:PORT] [--db sqlite:PATH | postgresql://...] [--threads N]\n"
    "                             [--rate-limit N] [--read-timeout MS] [--access-log on|off]\n"
    "                             [--web DIR] [--avatar-hosts public|any]\n"
    "                             [--geo-data FILE] [--rooms HOST:PORT] [--room-version V]\n"
    "                             [--token-lifetime S] [--sign-in-limit N] [--argon2-memory KIB]\n"
    "                             [--argon2-passes N] [--hash-threads N]\n"
    "                             [--room-clients N] [--room-clients-per-address N] [--room-timeout MS]\n"
    "       (--http off serves the rooms alone)\n"
    "       railwind-server migrate [--db ...]\n"
    "       railwind-server scores list [--db ...] [--table T] [--country CC] [--limit N]\n"
    "       railwind-server scores remove [--db ...] [--table T] ID_USER\n"
    "       railwind-server scores ban|unban [--db ...] ID_USER\n"
    "       railwind-server missions|challenges list [--db ...]\n"
    "       railwind-server missions add [--db ...] 'ITEM_KIND;COUNT;REWARD_KIND;AMOUNT'\n"
    "       railwind-server challenges add [--db ...] 'LANG;WORD;REWARD_KIND;LOW,HIGH'\n"
    "       railwind-server missions|challenges retire [--db ...] ID\n"
    "serve and migrate seed new goal tables from --data DIR (missions.txt, challenges.txt)\n"
    "Every option may also be set as RAILWIND_SERVER_HTTP, RAILWIND_SERVER_DB, ...\n";

namespace {

// The commands list decides where an option is legal. Elsewhere the parser calls it unknown, and
// its environment variable is not even looked up.
struct Option {
    std::string_view name;  // without the leading "--"
    std::vector<CommandKind> commands;
};

// The size is written out, so a new entry means raising 23; too small a number does not compile.
// The order here is also the order in which environment values are applied, and so decides which
// of two bad ones is reported.
const std::array<Option, 23> kOptions = {{
    {"token-lifetime", {CommandKind::Serve}},
    {"sign-in-limit", {CommandKind::Serve}},
    {"argon2-memory", {CommandKind::Serve}},
    {"argon2-passes", {CommandKind::Serve}},
    {"hash-threads", {CommandKind::Serve}},
    {"http", {CommandKind::Serve}},
    {"data", {CommandKind::Serve, CommandKind::Migrate}},
    {"rooms", {CommandKind::Serve}},
    {"room-version", {CommandKind::Serve}},
    {"room-clients", {CommandKind::Serve}},
    {"room-clients-per-address", {CommandKind::Serve}},
    {"room-timeout", {CommandKind::Serve}},
    {"geo-data", {CommandKind::Serve}},
    {"read-timeout", {CommandKind::Serve}},
    {"db", {CommandKind::Serve, CommandKind::Migrate, CommandKind::List, CommandKind::Remove, CommandKind::Ban,
            CommandKind::Unban, CommandKind::GoalList, CommandKind::GoalAdd, CommandKind::GoalRetire}},
    {"threads", {CommandKind::Serve}},
    {"rate-limit", {CommandKind::Serve}},
    {"access-log", {CommandKind::Serve}},
    {"web", {CommandKind::Serve}},
    {"avatar-hosts", {CommandKind::Serve}},
    {"table", {CommandKind::List, CommandKind::Remove}},
    {"country", {CommandKind::List}},
    {"limit", {CommandKind::List}},
}};

// For example "room-timeout" becomes RAILWIND_SERVER_ROOM_TIMEOUT.
std::string EnvName(std::string_view option) {
    std::string name = "RAILWIND_SERVER_";
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char c : option) name += c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// Shows a bad value safely: control bytes as \xHH, cut after 80 bytes.
std::string Shown(std::string_view value) {
    // The cut counts bytes of the input, not of the output: 80 control bytes grow to 320
    // characters before the dots are added.
    std::string out;
    for (unsigned char c : value.substr(0, 80)) {
        // Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable. Byte 0x1b comes out as
        // the four characters \x1b.
        if (c < 0x20 || c == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return value.size() > 80 ? out + "..." : out;
}

// The callers cast the result to narrower types, so the range they pass must fit the target type.
long long Integer(std::string_view option, const std::string& value, long long low, long long high) {
    long long n = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    // The end check refuses trailing text such as "12x". from_chars takes neither leading spaces
    // nor a plus sign, so " 5" and "+5" fail as well, as do an empty value and one too big for
    // long long, all with the same message.
    if (ec != std::errc{} || end != value.data() + value.size() || n < low || n > high)
        throw UsageError("--" + std::string(option) + " needs a whole number from " + std::to_string(low) +
                         " to " + std::to_string(high) + ", not '" + Shown(value) + "'");
    return n;
}

// HOST:PORT of a listening option; "localhost" is 127.0.0.1.
std::pair<std::string, unsigned short> HostPort(std::string_view option, const std::string& value) {
    // The last colon splits off the port, so a host may itself contain colons: "[::1]:8080" gives
    // "[::1]" and "8080". A value like ":8080" is refused because the host must be named.
    const std::size_t colon = value.rfind(':');
    if (colon == std::string::npos || colon == 0)
        throw UsageError("--" + std::string(option) + " needs HOST:PORT, not '" + Shown(value) + "'");
    std::string host = value.substr(0, colon);
    // Brackets only mark off an IPv6 address in the option; the stored host is the bare "::1".
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    return {host == "localhost" ? "127.0.0.1" : host,
            static_cast<unsigned short>(Integer(option, value.substr(colon + 1), 0, 65535))};
}

RoomOptions& Rooms(ServerCommand& command) {
    // Created on first use with the RoomOptions defaults, so the room options may come in any
    // order and from either source. ParseCommand also reads the mere presence of the object as a
    // sign that some room option was given.
    if (!command.rooms) command.rooms.emplace();
    return *command.rooms;
}

// Stores one option for both sources. A name that matches no branch falls through without an
// error, so each entry of kOptions needs a branch here. A bad value throws, which abandons the
// whole command.
void Apply(ServerCommand& command, std::string_view option, const std::string& value) {
    if (option == "http") {
        // Any value but "off" must be an address and switches HTTP on, so an address on the
        // command line undoes an "off" from the environment.
        command.httpOn = value != "off";
        if (command.httpOn) std::tie(command.http.host, command.http.port) = HostPort(option, value);
    } else if (option == "rooms") {
        std::tie(Rooms(command).host, Rooms(command).port) = HostPort(option, value);
        // Only this option sets the flag. The other room options fill command.rooms and leave it
        // false, which ParseCommand refuses at the end.
        command.roomsOn = true;
    } else if (option == "room-version") {
        if (!rwproto::IsValidName(value)) throw UsageError("--room-version needs 1 to 64 printable bytes");
        Rooms(command).gameVersion = value;
    } else if (option == "room-clients") {
        Rooms(command).maxClients = static_cast<int>(Integer(option, value, 1, 4095));
    } else if (option == "room-clients-per-address") {
        Rooms(command).clientsPerAddress = static_cast<int>(Integer(option, value, 1, 4095));
    } else if (option == "room-timeout") {
        const auto ms = std::chrono::milliseconds(Integer(option, value, 200, 600'000));
        Rooms(command).timeout = ms;
        // The handshake may not outlast the general timeout: with 200 ms here, a longer handshake
        // timeout drops to 200 ms, while a shorter one is kept.
        Rooms(command).handshakeTimeout = std::min(ms, Rooms(command).handshakeTimeout);
    } else if (option == "data") {
        command.dataDir = value;
    } else if (option == "db") {
        // Only the prefix is tested; the rest is left to the store. An empty value is refused too,
        // not taken as a request for the default store.
        if (!value.starts_with("sqlite:") && !value.starts_with("postgresql://") && !value.starts_with("postgres://"))
            throw UsageError("--db must be sqlite:PATH or postgresql://...");
        command.db = value;
    } else if (option == "read-timeout") {
        command.http.readTimeout = std::chrono::milliseconds(Integer(option, value, 100, 600'000));
    } else if (option == "geo-data") {
        // An empty geoData means the default file, so an empty value has to be stopped here or it
        // would silently select that file.
        if (value.empty()) throw UsageError("--geo-data needs a file");
        command.geoData = value;
    } else if (option == "threads") command.http.threads = static_cast<int>(Integer(option, value, 1, 256));
    else if (option == "rate-limit") {
        command.http.ratePerSecond = static_cast<double>(Integer(option, value, 0, 1'000'000));
        // The burst follows the rate: a limit of 50 allows a burst of 100.
        command.http.rateBurst = 2 * command.http.ratePerSecond;
    } else if (option == "token-lifetime") {
        // The upper end is 366 days, or 31,622,400 seconds.
        command.social.tokenLifetime = std::chrono::seconds(Integer(option, value, 1, 366LL * 24 * 3600));
    } else if (option == "sign-in-limit") {
        command.social.signInsPerMinute = static_cast<double>(Integer(option, value, 0, 100'000));
    } else if (option == "argon2-memory") {
        // The range runs from 64 KiB to 4,194,304 KiB, which is 4 GiB for one hash.
        command.social.cost.memoryKiB = static_cast<unsigned>(Integer(option, value, 64, 4 * 1024 * 1024));
    } else if (option == "argon2-passes") {
        command.social.cost.passes = static_cast<unsigned>(Integer(option, value, 1, 100));
    } else if (option == "hash-threads") {
        command.social.hashThreads = static_cast<int>(Integer(option, value, 1, 256));
    } else if (option == "access-log") {
        if (value != "on" && value != "off") throw UsageError("--access-log needs on or off");
        command.accessLog = value == "on";
    } else if (option == "web") {
        if (value.empty()) throw UsageError("--web needs a folder");
        command.web = value;
    } else if (option == "avatar-hosts") {
        if (value != "public" && value != "any") throw UsageError("--avatar-hosts needs public or any");
        command.avatars.privateAddresses = value == "any";
    } else if (option == "table") {
        // The one accepted name is also the default that ParseCommand sets, so the option can
        // confirm the table but not change it.
        if (value != rwproto::kScoreTable) throw UsageError("--table: unknown table '" + Shown(value) + "'");
        command.table = value;
    } else if (option == "country") {
        if (!IsValidCountry(value)) throw UsageError("--country needs two capital letters or Null");
        command.country = value;
    } else if (option == "limit") command.limit = static_cast<int>(Integer(option, value, 1, 1'000'000));
}

// Reached from Kind with args[0] already known to be missions or challenges. Which of the two it
// was is not returned; ParseCommand reads it from args[0] again.
CommandKind GoalCommand(const std::vector<std::string>& args, std::size_t& next) {
    if (args.size() < 2) throw UsageError(args[0] + " needs list, add or retire");
    next = 2;
    if (args[1] == "list") return CommandKind::GoalList;
    if (args[1] == "add") return CommandKind::GoalAdd;
    if (args[1] == "retire") return CommandKind::GoalRetire;
    throw UsageError("unknown " + args[0] + " command '" + Shown(args[1]) + "'");
}

// The one argument of missions|challenges add|retire.
void ApplyGoalArgument(ServerCommand& command, const std::string& argument) {
    if (command.kind == CommandKind::GoalRetire) {
        const auto id = ParseBoundedNumber(argument, 1, 1'000'000'000);
        if (!id) throw UsageError("not a definition id: '" + Shown(argument) + "'");
        command.goalId = *id;
        return;
    }
    // goalKind must be set before this call, since it selects how the line is parsed. The result
    // holds either the error or the definition, so the error is looked for first.
    auto parsed = ParseGoalLine(command.goalKind, argument);
    if (auto* error = std::get_if<GoalLineError>(&parsed))
        throw UsageError("malformed " + std::string(GoalKindName(command.goalKind)) + " '" + Shown(argument) +
                         "': " + error->reason);
    command.goal = std::get<GoalDefinition>(std::move(parsed));
}

// Leaves next at the first argument after the command words: 1 for "serve --db X", 2 for "scores
// list --limit 5". The command words must come first, so "--db X serve" fails with "--db" as an
// unknown command.
CommandKind Kind(const std::vector<std::string>& args, std::size_t& next) {
    if (args.empty()) throw UsageError("no command given");
    const std::string& first = args[0];
    next = 1;
    if (first == "--help" || first == "-h" || first == "help") return CommandKind::Help;
    if (first == "serve") return CommandKind::Serve;
    if (first == "migrate") return CommandKind::Migrate;
    if (first == "missions" || first == "challenges") return GoalCommand(args, next);
    if (first != "scores") throw UsageError("unknown command '" + Shown(first) + "'");
    if (args.size() < 2) throw UsageError("scores needs list, remove, ban or unban");
    next = 2;
    if (args[1] == "list") return CommandKind::List;
    if (args[1] == "remove") return CommandKind::Remove;
    if (args[1] == "ban") return CommandKind::Ban;
    if (args[1] == "unban") return CommandKind::Unban;
    throw UsageError("unknown scores command '" + Shown(args[1]) + "'");
}

}  // namespace

// The path is a macro, fixed when the program is compiled.
std::string DefaultGeoDataPath() { return RW_GEO_DATA_FILE; }

ServerCommand ParseCommand(const std::vector<std::string>& args, const EnvLookup& env) {
    ServerCommand command;
    // Set before any option is read, because the struct itself leaves the table empty.
    command.table = rwproto::kScoreTable;
    std::size_t i = 0;
    command.kind = Kind(args, i);
    // Help returns before the environment is read, so a bad variable cannot keep the user from the
    // usage text. Arguments after it are ignored.
    if (command.kind == CommandKind::Help) return command;
    if (args[0] == "challenges") command.goalKind = GoalKind::Challenge;
    const auto applies = [&](const Option& o) {
        return std::find(o.commands.begin(), o.commands.end(), command.kind) != o.commands.end();
    };
    // Variables of other commands are skipped: a malformed RAILWIND_SERVER_HTTP stops serve but
    // not migrate.
    for (const Option& option : kOptions)
        if (applies(option))
            if (auto value = env(EnvName(option.name))) Apply(command, option.name, *value);
    // Holds names from the command line only, so overriding an environment value does not count as
    // giving the option twice.
    std::vector<std::string> given;
    std::vector<std::string> positional;
    for (; i < args.size(); ++i) {
        std::string arg = args[i];
        // A word with a single dash is not an option here; it counts as a positional argument.
        if (!arg.starts_with("--")) {
            positional.push_back(arg);
            continue;
        }
        std::string name = arg.substr(2), value;
        // Only the first '=' splits, so "--web=a=b" yields the value "a=b". "--web=" yields an
        // empty value, which Apply then judges.
        if (const std::size_t eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        } else if (i + 1 < args.size()) {
            // The next argument is taken whatever it looks like, even if it begins with "--". The
            // increment keeps the loop from reading it again.
            value = args[++i];
        } else {
            throw UsageError("--" + Shown(name) + " needs a value");
        }
        const auto option = std::find_if(kOptions.begin(), kOptions.end(), [&](const Option& o) { return o.name == name; });
        // An option that exists but belongs to another command gets the same message, as with
        // "migrate --web DIR".
        if (option == kOptions.end() || !applies(*option)) throw UsageError("unknown option '--" + Shown(name) + "'");
        if (std::find(given.begin(), given.end(), name) != given.end())
            throw UsageError("--" + name + " given twice");
        given.push_back(name);
        Apply(command, name, value);
    }
    const bool needsId = command.kind == CommandKind::Remove || command.kind == CommandKind::Ban ||
                         command.kind == CommandKind::Unban;
    const bool goalArgument = command.kind == CommandKind::GoalAdd || command.kind == CommandKind::GoalRetire;
    // Returning early skips the room and HTTP rules below. They could not fail here, since no goal
    // command accepts the options they test.
    if (goalArgument) {
        if (positional.size() != 1)
            throw UsageError(command.kind == CommandKind::GoalAdd ? "give exactly one definition" : "give exactly one ID");
        ApplyGoalArgument(command, positional[0]);
        return command;
    }
    // When no ID is wanted, a wrong count means at least one argument, so positional[0] exists for
    // the message.
    if (positional.size() != (needsId ? 1u : 0u))
        throw UsageError(needsId ? "give exactly one ID_USER" : "unexpected argument '" + Shown(positional[0]) + "'");
    // Tested only now because --room-clients may come from the environment and --rooms from the
    // command line, or the other way round.
    if (command.rooms && !command.roomsOn) throw UsageError("the --room-... options need --rooms HOST:PORT");
    // Serve relies on this: with HTTP off it dereferences command.rooms without a test.
    if (!command.httpOn && !command.roomsOn) throw UsageError("--http off needs --rooms HOST:PORT");
    if (needsId) {
        if (!IsValidIdUser(positional[0])) throw UsageError("not a device identifier: '" + Shown(positional[0]) + "'");
        command.idUser = positional[0];
    }
    return command;
}

}  // namespace rwserver
