// The player's country: the language table, the first code from the device
// language, and the location task with its waits, its request and its reading
// of the geocoder's reply, against a loopback server and scripted locations.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/location.h"
#include "game/online/geocode_reply.h"
#include "game/online/get_country_player.h"
#include "game/state/country_codes.h"
#include "online_fixture.h"
#include "tests/engine/prefs_test_support.h"

namespace {

using rw::GeoPosition;
using rw::GetCountryPlayer;
using rw::LocationStatus;
using rw::Modules;
using rw::SystemLanguage;

// Several languages share a country: Basque, Catalan and Spanish all give ES, and both Chinese
// scripts give CN. Unknown and a value outside the table (99) give the text "Null", which the
// location task treats as having no code stored.
TEST(CountryCodes, EachLanguageGivesItsCountry) {
    const std::pair<SystemLanguage, const char*> cases[] = {
        {SystemLanguage::Afrikaans, "ZA"},      {SystemLanguage::Arabic, "SA"},
        {SystemLanguage::Basque, "ES"},         {SystemLanguage::Bulgarian, "BG"},
        {SystemLanguage::Catalan, "ES"},        {SystemLanguage::Czech, "CZ"},
        {SystemLanguage::Dutch, "BE"},          {SystemLanguage::English, "US"},
        {SystemLanguage::Faroese, "FO"},        {SystemLanguage::French, "FR"},
        {SystemLanguage::German, "DE"},         {SystemLanguage::Greek, "GR"},
        {SystemLanguage::Hebrew, "IL"},         {SystemLanguage::Japanese, "JP"},
        {SystemLanguage::Korean, "KR"},         {SystemLanguage::Portuguese, "PT"},
        {SystemLanguage::Russian, "RU"},        {SystemLanguage::SerboCroatian, "RS"},
        {SystemLanguage::Slovenian, "SI"},      {SystemLanguage::Spanish, "ES"},
        {SystemLanguage::Ukrainian, "UA"},      {SystemLanguage::Vietnamese, "VN"},
        {SystemLanguage::ChineseSimplified, "CN"}, {SystemLanguage::ChineseTraditional, "CN"},
        {SystemLanguage::Unknown, "Null"},      {static_cast<SystemLanguage>(99), "Null"},
    };
    for (auto [language, code] : cases) EXPECT_EQ(rw::ToCountryCode(language), code) << static_cast<int>(language);
}

TEST(CountryCodes, EveryKnownLanguageHasTwoCapitals) {
    // The loop takes Unknown as the end of the known languages, so one added before it is checked
    // here without a change to the test. A language that fell back to "Null" would fail on its
    // length of four. The length is tested first, so the two index reads never touch a code of
    // another size.
    for (int i = 0; i < static_cast<int>(SystemLanguage::Unknown); ++i) {
        const std::string code = rw::ToCountryCode(static_cast<SystemLanguage>(i));
        EXPECT_TRUE(code.size() == 2 && std::isupper(code[0]) && std::isupper(code[1])) << i << " " << code;
    }
}

// Both the reply's status and the component's type decide. In the second case the locality's short
// name Paris is passed over for the next component, whose types include country, and the DE of the
// second result is not used. Text that is not XML gives no code rather than an error.
TEST(GeocodeReply, ReadsTheFirstCountryComponentOfAnOkReply) {
    const struct {
        const char* what;
        const char* xml;
        std::optional<std::string> code;
    } cases[] = {
        {"country only",
         "<GeocodeResponse><status>OK</status><result><address_component><short_name>FR</short_name>"
         "<type>country</type></address_component></result></GeocodeResponse>",
         "FR"},
        {"a locality first",
         "<GeocodeResponse><status>OK</status><result>"
         "<address_component><long_name>Paris</long_name><short_name>Paris</short_name><type>locality</type>"
         "</address_component><address_component><long_name>France</long_name><short_name>FR</short_name>"
         "<type>country</type><type>political</type></address_component></result>"
         "<result><address_component><short_name>DE</short_name><type>country</type></address_component>"
         "</result></GeocodeResponse>",
         "FR"},
        {"zero results", "<GeocodeResponse><status>ZERO_RESULTS</status></GeocodeResponse>", std::nullopt},
        {"another status with a country",
         "<GeocodeResponse><status>OVER_QUERY_LIMIT</status><result><address_component><short_name>FR"
         "</short_name><type>country</type></address_component></result></GeocodeResponse>",
         std::nullopt},
        {"no country component",
         "<GeocodeResponse><status>OK</status><result><address_component><short_name>Paris</short_name>"
         "<type>locality</type></address_component></result></GeocodeResponse>",
         std::nullopt},
        {"not XML", "OK FR", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(rw::CountryFromGeocodeXml(c.xml), c.code) << c.what;
}

TEST(GeocodeReply, WritesPositionsWithAtMostSevenSignificantDigits) {
    // Digits count from the first nonzero one and no zeros are padded on: 48.856614 becomes
    // 48.85661, and -179.99999999 rounds to -180. Very small values keep fewer digits:
    // 0.00012345678 stops at nine decimals with six digits, and 1e-12 becomes a plain 0 instead of
    // an exponent form.
    const std::pair<double, const char*> cases[] = {
        {48.856614, "48.85661"}, {2.3522219, "2.352222"}, {-0.1275, "-0.1275"},  {139.6917064, "139.6917"},
        {-33.8688197, "-33.86882"}, {90, "90"},          {0, "0"},              {0.00012345678, "0.000123457"},
        {-179.99999999, "-180"},   {1e-12, "0"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(rw::DecimalText(value), text) << value;
    // Latitude goes before longitude, and both take the shortened form checked above, so 2.3522219
    // is sent as 2.352222.
    EXPECT_EQ(rw::GeocodeRequestAddress("http://h/geocode/xml", {48.856614, 2.3522219}),
              "http://h/geocode/xml?latlng=48.85661,2.352222&sensor=true");
}

TEST(LocationSetting, ReadsLatitudeCommaLongitude) {
    // The refused 91 and 181 lie just past the limits of latitude (90) and longitude (180). Spaces
    // around either number are accepted, but a third number spoils the whole text.
    const struct {
        const char* text;
        std::optional<std::pair<double, double>> position;
    } cases[] = {
        {"48.8566,2.3522", std::pair{48.8566, 2.3522}}, {" -33.9 , 151.2 ", std::pair{-33.9, 151.2}},
        {"", std::nullopt},        {"48.8566", std::nullopt},  {"91,0", std::nullopt},
        {"0,181", std::nullopt},   {"a,b", std::nullopt},      {"1,2,3", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto p = rw::ParsePositionSetting(c.text);
        // A mismatch has to end the test here, because the block below reads c.position as soon as
        // p holds a value.
        ASSERT_EQ(p.has_value(), c.position.has_value()) << c.text;
        if (p) {
            EXPECT_DOUBLE_EQ(p->latitude, c.position->first) << c.text;
            EXPECT_DOUBLE_EQ(p->longitude, c.position->second) << c.text;
        }
    }
}

// A location service that answers as scripted and counts how it was used.
struct ScriptedLocation final : rw::LocationService {
    // The counts live outside the service, which holds them by reference. Whoever opens a service
    // owns it and may destroy it, and the test can still read the counts afterwards.
    struct Log {
        int started = 0, stopped = 0, looks = 0;
    };
    ScriptedLocation(Log& log, LocationStatus after, int looksBefore, GeoPosition at)
        : log_(log), after_(after), looksBefore_(looksBefore), at_(at) {}
    void Start() override { ++log_.started; }
    LocationStatus Status() override {
        // The look is counted before it is compared, so looksBefore is the number of Initializing
        // answers. With 2, the first two looks give Initializing and the third gives the scripted
        // status; with 0 the first look already does.
        return ++log_.looks > looksBefore_ ? after_ : LocationStatus::Initializing;
    }
    GeoPosition LastPosition() const override { return at_; }
    void Stop() override { ++log_.stopped; }

    Log& log_;
    LocationStatus after_;
    int looksBefore_;
    GeoPosition at_;
};

constexpr const char* kGeocode = "/geocode/xml";
const std::string kFrance =
    "<GeocodeResponse><status>OK</status><result><address_component><short_name>FR</short_name>"
    "<type>country</type></address_component></result></GeocodeResponse>";

class CountryPlayer : public rwtest::OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        // Has to follow the base SetUp, which resets Modules and would undo it. Tests that want no
        // location access set it back to 0 before Begin.
        Modules::allowLocation = 1;
    }
    void TearDown() override {
        // The scripted opener captures this fixture to reach its log, so it must be removed before
        // the fixture is destroyed.
        rw::LocationService::SetOpenerForTests({});
        OnlineFixture::TearDown();
    }
    // Location answers `after` once it has been looked at `looksBefore` times.
    void Script(LocationStatus after, int looksBefore, GeoPosition at = {48.8566, 2.3522}) {
        // The opener runs later, once the task asks for a location, so the script's values are
        // captured by copy. The position it is handed is ignored in favour of the scripted one.
        rw::LocationService::SetOpenerForTests([=, this](std::optional<GeoPosition>) {
            return std::make_unique<ScriptedLocation>(log, after, looksBefore, at);
        });
    }
    GetCountryPlayer* Begin() {
        auto* c = engine.CreateObject("CountryPlayer")->AddComponent<GetCountryPlayer>();
        // One frame lets the new component start. After it the language code is already stored
        // where none was, which tests reading Stored() straight after Begin rely on.
        engine.Tick(1.0 / 60);
        return c;
    }
    static std::string Stored() { return rw::SaveLoadData::LoadData("CodeCountry", true); }

    ScriptedLocation::Log log;
    // As a member this is in place before SetUp and Begin run. It is the source of the VN that the
    // tests expect as the first code.
    rwtest::ScopedEnv language{"LANGUAGE", std::string("vi_VN")};
};

TEST_F(CountryPlayer, TheLanguageCodeComesFirstAndOnlyWhereNoneIsStored) {
    Modules::allowLocation = 0;
    // "Null" counts as no code, so VN replaces it, while a real code such as DE is kept although
    // the device language says otherwise.
    const std::pair<const char*, const char*> cases[] = {{"", "VN"}, {"Null", "VN"}, {"DE", "DE"}};
    for (auto [stored, expected] : cases) {
        rw::SaveLoadData::SaveData("CodeCountry", stored, true);
        Begin();
        EXPECT_EQ(Stored(), expected) << "stored '" << stored << "'";
    }
    EXPECT_TRUE(server.RequestsTo(kGeocode).empty()) << "no location access, no request";
}

TEST_F(CountryPlayer, ALocationThatNeverStartsIsGivenUpAfterTwentyWaits) {
    // A thousand looks are far more than the task takes, so Running is never reported and the
    // waits run out.
    Script(LocationStatus::Running, 1000);
    GetCountryPlayer* c = Begin();
    // Each wait lasts one second of game time. With the frame from Begin this comes to about 19.5
    // s, inside the twentieth wait; the further second below passes the 20 s mark.
    RunSeconds(19.5);
    EXPECT_EQ(c->stage(), GetCountryPlayer::Stage::Locating);
    EXPECT_EQ(log.stopped, 0);
    RunSeconds(1.0);
    EXPECT_EQ(c->stage(), GetCountryPlayer::Stage::GaveUp);
    EXPECT_EQ(c->waitsLeft(), 0);
    EXPECT_EQ(log.started, 1);
    EXPECT_EQ(log.stopped, 1);
    EXPECT_EQ(log.looks, 21) << "one look before each of the twenty waits and one after them";
    // Keeps running after the task has given up, to show that no late request follows and the
    // language code stays.
    RunSeconds(2);
    EXPECT_TRUE(server.RequestsTo(kGeocode).empty());
    EXPECT_EQ(Stored(), "VN");
}

TEST_F(CountryPlayer, AFailingLocationStopsAtOnce) {
    Script(LocationStatus::Failed, 3);
    GetCountryPlayer* c = Begin();
    RunSeconds(5);
    EXPECT_EQ(c->stage(), GetCountryPlayer::Stage::Failed);
    // The first three looks find the location still initializing and cost one wait each; the
    // fourth finds it failed. That leaves 20 - 3 = 17 waits, and the five seconds above are ample
    // for the three used.
    EXPECT_EQ(c->waitsLeft(), 17);
    EXPECT_EQ(log.stopped, 1);
    EXPECT_TRUE(server.RequestsTo(kGeocode).empty());
    EXPECT_EQ(Stored(), "VN");
}

TEST_F(CountryPlayer, AFoundPositionAsksTheGeocoderAndStoresItsCountry) {
    server.Reply(kGeocode, {.body = kFrance, .contentType = "application/xml"});
    // The position has more digits than a request carries, so the path checked below also shows
    // the rounding.
    Script(LocationStatus::Running, 2, {48.856614, 2.3522219});
    GetCountryPlayer* c = Begin();
    EXPECT_EQ(Stored(), "VN") << "the language code is there at once";
    ASSERT_TRUE(FramesUntil([&] { return c->stage() == GetCountryPlayer::Stage::Found; }));
    EXPECT_EQ(Stored(), "FR");
    EXPECT_EQ(log.stopped, 1) << "stopped before the request";
    const auto requests = server.RequestsTo(kGeocode);
    // The size must hold before requests[0] is read.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/geocode/xml?latlng=48.85661,2.352222&sensor=true");
    // The dump is static and takes no component, so it has to find the task's stage by itself; it
    // gives the stage as a lower-case name.
    const nlohmann::json dump = GetCountryPlayer::DumpState();
    EXPECT_EQ(dump["CodeCountry"], "FR");
    EXPECT_EQ(dump["stage"], "found");
}

TEST_F(CountryPlayer, AReplyWithoutACountryLeavesTheStoredCode) {
    // Each case fails at a different point. The 500 reply carries a body that would give FR, so
    // only its HTTP status can rule it out, and "France" comes from a proper country component but
    // is not a two-letter code.
    const struct {
        const char* what;
        rw::test::ScriptedReply reply;
    } cases[] = {
        {"zero results", {.body = "<GeocodeResponse><status>ZERO_RESULTS</status></GeocodeResponse>"}},
        {"another status", {.body = "<GeocodeResponse><status>REQUEST_DENIED</status><result><address_component>"
                                    "<short_name>FR</short_name><type>country</type></address_component></result>"
                                    "</GeocodeResponse>"}},
        {"an error status", {.status = 500, .body = kFrance}},
        {"a code the score server would refuse",
         {.body = "<GeocodeResponse><status>OK</status><result><address_component><short_name>France</short_name>"
                  "<type>country</type></address_component></result></GeocodeResponse>"}},
    };
    for (const auto& c : cases) {
        // JP differs from both the device language's VN and the reply's FR, so a wrong write from
        // either source would show.
        rw::SaveLoadData::SaveData("CodeCountry", "JP", true);
        server.Reply(kGeocode, c.reply);
        Script(LocationStatus::Running, 0);
        GetCountryPlayer* player = Begin();
        // Every round adds a new player to the same engine, so the wait is on this round's own
        // component.
        ASSERT_TRUE(FramesUntil([&] { return player->stage() == GetCountryPlayer::Stage::Failed; })) << c.what;
        EXPECT_EQ(Stored(), "JP") << c.what;
    }
}

TEST_F(CountryPlayer, WithoutGeoClueTheSetPositionIsUsed) {
    // No system bus here: GeoClue fails and the player's position serves.
    rwtest::ScopedEnv bus{"DBUS_SYSTEM_BUS_ADDRESS", std::string("unix:path=/nonexistent/bus")};
    // Must be set before Begin, whose frame starts the task. No opener is scripted here, so the
    // real location service is used.
    Modules::positionLocation = "48.8566,2.3522";
    server.Reply(kGeocode, {.body = kFrance});
    GetCountryPlayer* c = Begin();
    // Frames of 0.005 s stretch a one-second wait over 200 frames instead of 60, leaving more real
    // time for the bus to fail before the waits run out.
    ASSERT_TRUE(rw::test::FramesUntil(engine, [&] { return c->stage() == GetCountryPlayer::Stage::Found; }, 0.005));
    EXPECT_EQ(server.RequestsTo(kGeocode).at(0).path, "/geocode/xml?latlng=48.8566,2.3522&sensor=true");
    EXPECT_EQ(Stored(), "FR");
}

// With no position set there is nothing to fall back on. The task ends in Failed, not in GaveUp,
// which is for waits that run out, and the language code stays stored.
TEST_F(CountryPlayer, WithoutGeoClueOrAPositionLocatingFails) {
    rwtest::ScopedEnv bus{"DBUS_SYSTEM_BUS_ADDRESS", std::string("unix:path=/nonexistent/bus")};
    GetCountryPlayer* c = Begin();
    // Short frames give the bus's own thread time to report within the waits.
    ASSERT_TRUE(rw::test::FramesUntil(engine, [&] { return c->stage() == GetCountryPlayer::Stage::Failed; }, 0.005));
    EXPECT_GT(c->waitsLeft(), 0) << "a missing bus fails at once, not after the waits";
    EXPECT_EQ(Stored(), "VN");
}

}  // namespace
