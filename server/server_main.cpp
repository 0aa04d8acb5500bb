#include "server/server_main.h"

#include <cstdio>

#include "server/scores/score_service.h"
#include "server/storage/score_store.h"
#include "server/web/web_service.h"

namespace rwserver {
namespace {

int Serve(const ServerCommand& command, const std::string& url) {
    MigrateStore(url);
    HttpOptions http = command.http;
    http.accessLog = command.accessLog ? stdout : nullptr;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each access-log line reaches the log at once
    ScoreStore store(url, http.threads + 1);
    ScoreService service(store);
    AvatarFetcher avatars(command.avatars);
    WebService web(service, StaticFiles::Load(command.web), avatars);
    if (web.Serves("/")) std::printf("railwind-server: rankings page from %s\n", command.web.c_str());
    else std::printf("railwind-server: no rankings page in %s\n", command.web.c_str());
    RunHttpServer(http, service, web, [&](unsigned short port) {
        std::printf("railwind-server: listening on %s:%u\n", http.host.c_str(), port);
        std::fflush(stdout);
    });
    std::printf("railwind-server: stopped\n");
    return 0;
}

int List(ScoreStore& store, const ServerCommand& command) {
    std::printf("idUser\tname\tavatar\tcountry\tscore\twin\tlose\tfail\n");
    for (const ScoreRow& r : store.List(command.table, command.country, command.limit))
        std::printf("%s\t%s\t%s\t%s\t%lld\t%lld\t%lld\t%lld\n", r.idUser.c_str(), r.name.c_str(), r.avatar.c_str(),
                    r.country.c_str(), r.score, r.win, r.lose, r.fail);
    return 0;
}

int Operate(const ServerCommand& command, const std::string& url) {
    const int version = StoredSchemaVersion(*OpenConnection(url));
    if (version != CurrentSchemaVersion()) {
        std::fprintf(stderr, "railwind-server: the schema is at version %d, not %d: run railwind-server migrate\n",
                     version, CurrentSchemaVersion());
        return 1;
    }
    ScoreStore store(url, 1);
    switch (command.kind) {
        case CommandKind::List: return List(store, command);
        case CommandKind::Remove:
            if (store.Remove(command.table, command.idUser)) return 0;
            std::fprintf(stderr, "railwind-server: no row for that device in %s\n", command.table.c_str());
            return 1;
        case CommandKind::Ban:
            std::printf("banned; %d rows removed\n", store.Ban(command.idUser));
            return 0;
        case CommandKind::Unban:
            if (store.Unban(command.idUser)) return 0;
            std::fprintf(stderr, "railwind-server: that device is not banned\n");
            return 1;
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
                const int found = MigrateStore(url);
                std::printf("schema at version %d (was %d)\n", CurrentSchemaVersion(), found);
                return 0;
            }
            default: return Operate(command, url);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "railwind-server: %s\n", e.what());
        return 1;
    }
}

}  // namespace rwserver
