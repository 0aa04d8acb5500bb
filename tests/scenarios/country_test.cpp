// The player's country in a whole run: the game, headless, with location
// allowed and a position set, asks a real railwind-server on loopback and ends
// with that server's country in its dump; without location access it keeps the
// device language's code. No system bus is reachable, so GeoClue fails and the
// set position serves wherever the test runs.
#include <gtest/gtest.h>

#include "run_game.h"
#include "tests/server/server_fixture.h"

using nlohmann::json;

namespace {

struct CountryCase {
    const char* what;
    const char* allow;     // SaveAllowLocation
    const char* position;  // SavePositionLocation, "" for none
    const char* code;      // CodeCountry at the end
    const char* stage;
};

void SetEntry(const std::string& dir, const std::string& key, const std::string& value) {
    const int raw = std::system((std::string(RW_PREFS_BINARY) + " --prefs " + dir + " set " + key + " '" + value +
                                 "' --protected >/dev/null 2>&1")
                                    .c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << key;
}

}  // namespace

TEST(CountryScenario, ALocatedRunTakesTheServersCountry) {
    rwtest::TestStore store(rwtest::Backend::Sqlite);
    rwtest::ServerProcess server(store.url(), store.dir());
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
    const CountryCase cases[] = {
        {"Tokyo", "1", "35.6812,139.7671", "JP", "found"},
        {"Madrid", "1", "40.4168,-3.7038", "ES", "found"},
        {"at sea", "1", "30,-40", "VN", "failed"},
        {"location not allowed", "0", "35.6812,139.7671", "VN", nullptr},
        {"allowed without a position", "1", "", "VN", "failed"},
    };
    for (const CountryCase& c : cases) {
        const std::string dir = rwtest::ScratchDir(std::string("country-") + c.code + c.allow);
        SetEntry(dir, "SaveAllowLocation", c.allow);
        if (*c.position) SetEntry(dir, "SavePositionLocation", c.position);
        const auto run = rwtest::RunGame("--headless --seconds 60 --server " + base + " --prefs " + dir +
                                             " --dump-state " + dir + "/s.json",
                                         "DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent/bus LANGUAGE=vi_VN");
        ASSERT_EQ(run.status, 0) << c.what << run.stderrText;
        const std::string text = rwtest::ReadFile(dir + "/s.json");
        const json dump = json::parse(text);
        const json& country = dump.at("country");
        EXPECT_EQ(country.at("CodeCountry"), c.code) << c.what;
        EXPECT_EQ(country.at("stage"), c.stage ? c.stage : "idle") << c.what;
        EXPECT_EQ(dump.at("Modules").at("positionLocation"), *c.position ? "set" : "") << c.what;
        if (*c.position) {
            EXPECT_EQ(text.find(c.position), std::string::npos) << "the dump shows the position";
        }
    }
    const std::string log = server.AccessLog();
    EXPECT_NE(log.find(" GET /geocode/xml 200 "), std::string::npos) << log;
    EXPECT_EQ(log.find("35.68"), std::string::npos) << "the server logs no position";
}
