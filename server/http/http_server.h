#pragma once
// The HTTP front of railwind-server: asynchronous on a fixed number of threads,
// bounded bodies, headers, connections, read times and per-address request rates,
// /healthz, the reverse geocoder (GET), the social service, one access-log line per request, and a clean
// stop on SIGTERM or SIGINT.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "server/geo/geocode_service.h"
#include "server/scores/score_service.h"
#include "server/social/social_service.h"
#include "server/web/web_service.h"

namespace rwserver {

struct HttpOptions {
    std::string host = "127.0.0.1";
    unsigned short port = 8080;
    int threads = 2;
    double ratePerSecond = 20;  // requests a second per client address; 0 = no limit
    double rateBurst = 40;
    int maxConnections = 4096;
    std::chrono::milliseconds readTimeout{5000};  // for a whole request, or between requests
    std::FILE* accessLog = stdout;               // nullptr: no access log
    std::function<std::string()> status;         // what GET /status answers (404 when unset)
};

// Serves until SIGTERM or SIGINT, then finishes the requests in flight and returns.
// `ready` is called with the bound port once the server accepts connections. Without
// `social` its paths are not found.
void RunHttpServer(const HttpOptions& options, ScoreService& service, WebService& web, const GeocodeService& geocoder,
                   SocialService* social, const std::function<void(unsigned short)>& ready);

}  // namespace rwserver
