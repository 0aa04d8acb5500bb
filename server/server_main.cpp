/*
 * Carries out a parsed command and turns the outcome into an exit status. RunCommand is the way
 * in: it settles the store address, picks the path and catches standard exceptions, so the
 * functions below simply throw. Serve brings the store up to date before it opens it, while the
 * operator commands refuse a store whose schema version differs. The server's parts are locals of
 * Serve, built in order of need, and stay alive until RunHttpServer has returned.
 */
#include "server/server_main.h"

#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "server/goals/goal_store.h"
#include "server/rooms/room_directory.h"
#include "server/rooms/room_service.h"
#include "server/geo/country_map.h"
#include "server/geo/geocode_service.h"
#include "server/scores/score_service.h"
#include "server/social/social_service.h"
#include "server/storage/score_store.h"
#include "server/web/web_service.h"

namespace rwserver {
namespace {

// The room service on a thread of its own, from its start to its stop.
class RoomThread {
public:
    // The service exists before its thread does, so a failure in its constructor leaves no thread
    // to join. The thread keeps a pointer to this object, which therefore must stay in place; the
    // class can be neither copied nor moved.
    explicit RoomThread(const RoomOptions& options) : service_(options, directory_) {
        std::printf("railwind-server: rooms on %s:%u\n", options.host.c_str(), service_.port());
        std::fflush(stdout);
        thread_ = std::thread([this] { service_.Run(); });
    }
    ~RoomThread() {
        // Stop has to come before join, or join would wait for a Run that nobody has told to end.
        service_.Stop();
        thread_.join();
    }
    RoomService& service() { return service_; }

private:
    // Declared before service_, which is constructed with it; members are destroyed in reverse, so
    // the directory also outlives the service.
    LocalRoomDirectory directory_;
    RoomService service_;
    std::thread thread_;
};

// Only the room service: it runs until SIGTERM or SIGINT.
int ServeRooms(const RoomOptions& options) {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    // Blocked before the room thread is created. A thread without the mask could take SIGTERM with
    // its default action, which ends the process without the orderly stop. sigwait also needs the
    // signals blocked.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // the room thread inherits the mask
    {
        // The inner block runs the RoomThread destructor, so the service has stopped and its
        // thread has ended before "stopped" is printed.
        RoomThread rooms(options);
        int signal = 0;
        sigwait(&signals, &signal);
    }
    std::printf("railwind-server: stopped\n");
    return 0;
}

// The empty folder is resolved here so that serve and migrate seed from the same place.
MigrationStep Seeding(const ServerCommand& command) {
    return SeedGoalsStep(command.dataDir.empty() ? DefaultDataDir() : command.dataDir);
}

int Serve(const ServerCommand& command, const std::string& url) {
    // setvbuf has to precede output on the stream.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each access-log line reaches the log at once
    // Leaves before the store is migrated or opened. ParseCommand has made sure that rooms is set
    // when HTTP is off.
    if (!command.httpOn) return ServeRooms(*command.rooms);
    MigrateStore(url, Seeding(command));
    // A copy, because the command is const and the log stream and status callback are still to be
    // filled in.
    HttpOptions http = command.http;
    http.accessLog = command.accessLog ? stdout : nullptr;
    std::optional<RoomThread> rooms;
    if (command.roomsOn) {
        rooms.emplace(*command.rooms);
        // The callback refers to the local optional, which is why rooms may be reset only after
        // RunHttpServer has returned.
        http.status = [&rooms] { return rooms->service().StatusText(); };
    }
    // From here on each object is handed those built above it. Locals are destroyed in reverse
    // order, so moving a declaration can leave a service with a store that is already gone.
    ScoreStore store(url, http.threads + 1);
    GoalStore goals(url, 2);
    const SystemDayClock clock;
    GoalService goalService(goals, clock);
    ScoreService service(store, &goalService);
    SocialStore socialStore(url, http.threads + command.social.hashThreads);
    SocialService social(socialStore, command.social);
    const auto loadStart = std::chrono::steady_clock::now();
    const CountryMap countries = CountryMap::Load(command.geoData.empty() ? DefaultGeoDataPath() : command.geoData);
    const auto loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loadStart);
    std::printf("railwind-server: %zu countries, %zu boundary points loaded in %.1f ms\n", countries.countryCount(),
                countries.pointCount(), loadMs.count());
    const GeocodeService geocoder(countries);
    AvatarFetcher avatars(command.avatars);
    WebService web(service, StaticFiles::Load(command.web), avatars);
    // A folder without a start page is no error: only the log line differs and the server goes on.
    if (web.Serves("/")) std::printf("railwind-server: rankings page from %s\n", command.web.c_str());
    else std::printf("railwind-server: no rankings page in %s\n", command.web.c_str());
    // Blocks until the server ends. The port printed is the one handed to the callback, not
    // http.port, since --http accepts port 0.
    RunHttpServer(http, service, web, geocoder, &social, [&](unsigned short port) {
        std::printf("railwind-server: listening on %s:%u\n", http.host.c_str(), port);
        std::fflush(stdout);
    });
    rooms.reset();  // tells the room clients and waits for them
    std::printf("railwind-server: stopped\n");
    return 0;
}

int List(ScoreStore& store, const ServerCommand& command) {
    // The heading is printed even when no row follows, and an empty list still counts as success.
    std::printf("idUser\tname\tavatar\tcountry\tscore\twin\tlose\tfail\n");
    for (const ScoreRow& r : store.List(command.table, command.country, command.limit))
        std::printf("%s\t%s\t%s\t%s\t%lld\t%lld\t%lld\t%lld\n", r.idUser.c_str(), r.name.c_str(), r.avatar.c_str(),
                    r.country.c_str(), r.score, r.win, r.lose, r.fail);
    return 0;
}

int OperateGoals(const ServerCommand& command, const std::string& url) {
    GoalStore store(url, 1);
    const std::string kind(GoalKindName(command.goalKind));
    switch (command.kind) {
        case CommandKind::GoalList:
            std::printf("id\tstate\tlang\tdefinition\n");
            // A row without a language shows "-", so the column is never blank.
            for (const GoalRow& g : store.All(command.goalKind))
                std::printf("%lld\t%s\t%s\t%s\n", g.id, g.retired ? "retired" : "active",
                            g.lang.empty() ? "-" : g.lang.c_str(), g.definition.c_str());
            return 0;
        case CommandKind::GoalAdd:
            std::printf("added %s %lld\n", kind.c_str(), store.Add(command.goalKind, command.goal));
            return 0;
        case CommandKind::GoalRetire:
            if (store.Retire(command.goalKind, command.goalId)) return 0;
            std::fprintf(stderr, "railwind-server: no active %s with id %lld\n", kind.c_str(), command.goalId);
            return 1;
        // Operate sends only the three goal kinds here, so this is not reached from there.
        default: return 2;
    }
}

int Operate(const ServerCommand& command, const std::string& url) {
    const int version = StoredSchemaVersion(*OpenConnection(url));
    // A newer schema is refused as well as an older one, so these commands neither change the
    // schema nor work on one they do not know.
    if (version != CurrentSchemaVersion()) {
        std::fprintf(stderr, "railwind-server: the schema is at version %d, not %d: run railwind-server migrate\n",
                     version, CurrentSchemaVersion());
        return 1;
    }
    if (command.kind == CommandKind::GoalList || command.kind == CommandKind::GoalAdd ||
        command.kind == CommandKind::GoalRetire)
        return OperateGoals(command, url);
    ScoreStore store(url, 1);
    switch (command.kind) {
        case CommandKind::List: return List(store, command);
        case CommandKind::Remove:
            if (store.Remove(command.table, command.idUser)) return 0;
            std::fprintf(stderr, "railwind-server: no row for that device in %s\n", command.table.c_str());
            return 1;
        case CommandKind::Ban:
            // A ban also removes rows. Finding none to remove is still a success, unlike the case
            // of Remove.
            std::printf("banned; %d rows removed\n", store.Ban(command.idUser));
            return 0;
        case CommandKind::Unban:
            if (store.Unban(command.idUser)) return 0;
            std::fprintf(stderr, "railwind-server: that device is not banned\n");
            return 1;
        // Not reached from RunCommand: Help, Serve and Migrate are handled there, and the goal
        // kinds have returned above.
        default: return 2;
    }
}

}  // namespace

int RunCommand(const ServerCommand& command) {
    try {
        const std::string url = command.db.empty() ? DefaultStoreUrl() : command.db;
        switch (command.kind) {
            case CommandKind::Help: std::fputs(kUsage, stdout); return 0;
            case CommandKind::Serve: return Serve(command, url);
            case CommandKind::Migrate: {
                // found is the version before the migration, which the message shows beside the
                // current one.
                const int found = MigrateStore(url, Seeding(command));
                std::printf("schema at version %d (was %d)\n", CurrentSchemaVersion(), found);
                return 0;
            }
            default: return Operate(command, url);
        }
    } catch (const std::exception& e) {
        // Errors go to stderr, which keeps the listings on stdout free of them.
        std::fprintf(stderr, "railwind-server: %s\n", e.what());
        return 1;
    }
}

}  // namespace rwserver
