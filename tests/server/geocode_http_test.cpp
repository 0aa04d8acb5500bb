// The reverse geocoder over real HTTP on loopback, as the game calls it.
#include <gtest/gtest.h>

#include <string>

#include "protocol/geocode_protocol.h"
#include "tests/server/server_fixture.h"

namespace rwtest {
namespace {

using rwclient::HttpResponse;

// Runs a server process on loopback and checks the reverse geocoding route from outside: status,
// reply text, access log, rate limit and a refused start. Each test creates its store first,
// because the server process is started with that store's URL and directory. Queries then go
// through Path, which puts them behind the route's fixed path.
std::string Path(const std::string& query) { return std::string(rwproto::kGeocodePath) + "?" + query; }

TEST(GeocodeHttp, AnswersCountriesSeaAndBadQueries) {
    TestStore store(Backend::Sqlite);
    ServerProcess server(store.url(), store.dir());
    struct Case {
        std::string query;
        int status;
        std::string has;
    };
    const Case cases[] = {
        {"latlng=48.8566,2.3522&sensor=true", 200, "<short_name>FR</short_name>"},
        {"latlng=35.6812,139.7671&sensor=true", 200, "<short_name>JP</short_name>"},
        {"latlng=30,-40&sensor=true", 200, "<status>ZERO_RESULTS</status>"},
        {"latlng=48.8566&sensor=true", 400, "<status>INVALID_REQUEST</status>"},
        {"sensor=true", 400, "latlng=LATITUDE,LONGITUDE is missing"},
        {"latlng=1,500", 400, "longitude"},
    };
    auto connection = server.Connect();  // one keep-alive connection for all of them
    for (const Case& c : cases) {
        const HttpResponse reply = connection.Get(Path(c.query));
        EXPECT_EQ(reply.status, c.status) << c.query;
        EXPECT_NE(reply.body.find(c.has), std::string::npos) << c.query << "\n" << reply.body;
    }
    // The same coordinates were answered with 200 by GET, so the 405 comes from the method alone.
    EXPECT_EQ(server.Connect().Post(rwproto::kGeocodePath, "latlng=48.8566,2.3522").status, 405);
    // Read after all the requests above, so the log covers both the answered and the refused ones.
    const std::string log = server.AccessLog();
    EXPECT_NE(log.find(" GET /geocode/xml 200 "), std::string::npos) << log;
    EXPECT_NE(log.find(" GET /geocode/xml 400 "), std::string::npos) << log;
    // The log lines hold the route without its query, so a player's position is not kept. "139.76"
    // is a prefix of the 139.7671 sent above, so a shortened number would be found too.
    for (const char* number : {"48.8566", "139.76", "-40", "latlng"})
        EXPECT_EQ(log.find(number), std::string::npos) << "the log shows " << number << "\n" << log;
}

TEST(GeocodeHttp, IsRateLimitedLikeTheOtherRoutes) {
    TestStore store(Backend::Sqlite);
    ServerProcess server(store.url(), store.dir(), {"--rate-limit", "2"});
    auto connection = server.Connect();
    int answered = 0, refused = 0;
    for (int i = 0; i < 20; ++i) {
        const int status = connection.Get(Path("latlng=48.8566,2.3522&sensor=true")).status;
        if (status == 200) ++answered;
        else if (status == 429) ++refused;
    }
    EXPECT_GE(answered, 4) << "the burst is answered";
    EXPECT_GT(refused, 0);
    // A status other than 200 or 429 is counted in neither variable and would leave the sum below
    // 20.
    EXPECT_EQ(answered + refused, 20);
}

TEST(GeocodeHttp, AServerWithoutItsBoundariesDoesNotStart) {
    TestStore store(Backend::Sqlite);
    try {
        // The constructor throws when the server does not come up, and the exception text carries
        // the server's own message. The failure line is reached only if the constructor returns.
        ServerProcess server(store.url(), store.dir(), {"--geo-data", (store.dir() / "missing.bin").string()});
        ADD_FAILURE() << "the server started";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cannot read country boundaries"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace rwtest
