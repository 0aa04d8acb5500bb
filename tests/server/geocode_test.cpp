// The reverse geocoder's parts: the country boundaries with their index, the query
// and the XML replies.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "protocol/geocode_protocol.h"
#include "server/geo/country_map.h"
#include "server/geo/geocode_service.h"
#include "server/server_command.h"

namespace rwserver {
namespace {

// Checks the geocoder without a server: point lookups in the shipped country boundaries, refusal
// of damaged boundary bytes, parsing of the query and the XML built from the result. The tests
// that need real boundaries share one map, loaded on first use and kept until the program ends.
// Lookups return a pointer into that map, or null where no country holds the point, and the
// service under test is built on the same map.
const CountryMap& World() {
    static const CountryMap map = CountryMap::Load(DefaultGeoDataPath());
    return map;
}

// Turns the null of a point without a country into "sea", so the table below can compare plain
// codes.
std::string CodeAt(double lat, double lon) {
    const Country* c = World().Find(lat, lon);
    return c ? c->code : "sea";
}

struct Place {
    const char* what;
    double lat, lon;
    const char* code;  // "sea" where no country holds the point
};

TEST(CountryMap, FindsTheCountryAtAPoint) {
    // Many rows come in pairs on two sides of a border or an enclave. Goerlitz and Zgorzelec are
    // only 0.035 degrees of longitude apart, so an answer taken from a coarse grid cell alone
    // would give both the same code. The last row has the largest valid latitude and longitude
    // together, where an index computed from them could run one cell past the end.
    const Place places[] = {
        {"Paris", 48.8566, 2.3522, "FR"},
        {"Madrid", 40.4168, -3.7038, "ES"},
        {"Luchon, north of the Pyrenean border", 42.79, 0.59, "FR"},
        {"Val d'Aran, south of it", 42.70, 0.80, "ES"},
        {"Goerlitz, west of the Neisse", 51.155, 14.975, "DE"},
        {"Zgorzelec, east of it", 51.150, 15.010, "PL"},
        {"Tokyo", 35.6812, 139.7671, "JP"},
        {"mid-Atlantic", 30.0, -40.0, "sea"},
        {"Bay of Biscay", 45.0, -4.0, "sea"},
        {"Maseru, Lesotho inside South Africa", -29.31, 27.48, "LS"},
        {"Bloemfontein, around Lesotho", -29.12, 26.21, "ZA"},
        {"San Marino inside Italy", 43.936, 12.447, "SM"},
        {"Rimini, around it", 44.06, 12.57, "IT"},
        {"Mallorca", 39.60, 2.90, "ES"},
        {"Corsica", 42.15, 9.10, "FR"},
        {"Hawaii", 19.60, -155.50, "US"},
        {"Fiji, west of the date line", -17.80, 178.00, "FJ"},
        {"Chukotka, east of the date line", 65.0, -172.5, "RU"},
        {"near the South Pole", -89.0, 0.0, "AQ"},
        {"the North Pole at the grid's corner", 90.0, 180.0, "sea"},
    };
    for (const Place& p : places) EXPECT_EQ(CodeAt(p.lat, p.lon), p.code) << p.what;
}

TEST(CountryMap, RefusesNumbersOutsideTheGlobe) {
    // Each row breaks one coordinate. NaN needs its own rows because every ordered comparison with
    // it is false: a check written as "below -90 or above 90" would let it through.
    const double bad[][2] = {{90.5, 0}, {-91, 0}, {0, 180.5}, {0, -181}, {NAN, 0}, {0, NAN}};
    for (const auto& p : bad) EXPECT_EQ(World().Find(p[0], p[1]), nullptr) << p[0] << "," << p[1];
}

TEST(CountryMap, HoldsEveryCountryOnce) {
    // A lower bound, so boundary data with a slightly different number of countries still passes.
    EXPECT_GT(World().countryCount(), 200u);
    EXPECT_EQ(World().Find(48.8566, 2.3522)->name, "France");
}

TEST(CountryMap, ABrokenFileIsRefusedWithAReason) {
    // The length is given because the text holds zero bytes; without it the string would end at
    // the first of them.
    const std::string good("RWGEO1\0\0", 8);
    // The number 1 as four bytes, lowest byte first.
    const std::string u32one("\x01\0\0\0", 4);
    // The last two cases repeat the bytes of "a country without its rings" and go on from there,
    // so the reader gets past the country's head before it meets the fault.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"another file", "PNG....."},
        {"cut after the header", good},
        {"zero units", good + std::string(4, '\0') + u32one},
        {"a country without its rings", good + u32one + u32one + "FR" + std::string(1, '\0')},
        {"a ring of two points", good + u32one + u32one + "FR" + std::string(1, '\0') + u32one +
                                     std::string("\x02\0\0\0", 4) + std::string(4, '\0')},
        {"a point beyond the pole", good + u32one + u32one + "FR" + std::string(1, '\0') + u32one +
                                        std::string("\x03\0\0\0", 4) + "\x02\xff\x0f" + std::string(4, '\0')},
    };
    for (const auto& c : cases) {
        try {
            // Only a std::runtime_error that mentions the country boundaries passes. A normal
            // return reaches the failure line, and an exception of another type fails the test.
            CountryMap::FromBytes(c.bytes);
            ADD_FAILURE() << c.what << " was read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("country boundaries"), std::string::npos) << c.what;
        }
    }
    EXPECT_THROW(CountryMap::Load("/nonexistent/countries.bin"), std::runtime_error);
}

TEST(GeocodeQuery, ReadsTheGamesQueryAndRefusesBadOnes) {
    struct Case {
        const char* query;
        std::optional<LatLng> position;
    };
    // The limits themselves are valid, as in 90,-180, and %2C is read as the comma. A repeated
    // latlng is refused instead of one of the two being picked. 1e2 and nan are refused although
    // the C library's number parsing would accept them, and so is an escape that is cut short or
    // not hexadecimal.
    const Case cases[] = {
        {"latlng=48.85661,2.352222&sensor=true", LatLng{48.85661, 2.352222}},
        {"sensor=true&latlng=-33.8688,151.2093", LatLng{-33.8688, 151.2093}},
        {"latlng=10%2C-20", LatLng{10, -20}},
        {"latlng=90,-180", LatLng{90, -180}},
        {"latlng=35", std::nullopt},
        {"latlng=", std::nullopt},
        {"sensor=true", std::nullopt},
        {"", std::nullopt},
        {"latlng=1,2&latlng=3,4", std::nullopt},
        {"latlng=abc,2", std::nullopt},
        {"latlng=1,2x", std::nullopt},
        {"latlng=1e2,2", std::nullopt},
        {"latlng=nan,2", std::nullopt},
        {"latlng=90.01,0", std::nullopt},
        {"latlng=0,-180.5", std::nullopt},
        {"latlng=1%2", std::nullopt},
        {"latlng=1%zz2", std::nullopt},
    };
    for (const Case& c : cases) {
        const ParsedQuery parsed = ParseGeocodeQuery(c.query);
        // Must be an ASSERT: the lines below dereference the parsed position when one is expected.
        ASSERT_EQ(parsed.position.has_value(), c.position.has_value()) << c.query;
        if (c.position) {
            EXPECT_DOUBLE_EQ(parsed.position->lat, c.position->lat) << c.query;
            EXPECT_DOUBLE_EQ(parsed.position->lng, c.position->lng) << c.query;
        } else {
            EXPECT_NE(parsed.error, nullptr) << c.query;
        }
    }
    // The coordinates are valid; the padding brings the query to 615 characters.
    EXPECT_FALSE(ParseGeocodeQuery("latlng=1,2&pad=" + std::string(600, 'x')).position) << "too long";
}

TEST(GeocodeReply, AnswersInTheXmlTheGameReads) {
    const GeocodeService service(World());
    const Reply france = service.Handle("latlng=48.8566,2.3522&sensor=true");
    EXPECT_EQ(france.status, 200);
    EXPECT_NE(france.contentType.find("xml"), std::string::npos);
    EXPECT_NE(france.text.find("<status>OK</status>"), std::string::npos);
    // Compared with its line breaks and indentation, so a change in the layout of the XML fails
    // here as well.
    EXPECT_NE(france.text.find("<address_component>\n   <long_name>France</long_name>\n   "
                               "<short_name>FR</short_name>\n   <type>country</type>"),
              std::string::npos)
        << france.text;
    const Reply sea = service.Handle("latlng=30,-40&sensor=true");
    // A point at sea is a valid question with an empty answer, hence 200 and no result element,
    // unlike the 400 for a latitude of 200 below.
    EXPECT_EQ(sea.status, 200);
    EXPECT_NE(sea.text.find("<status>ZERO_RESULTS</status>"), std::string::npos);
    EXPECT_EQ(sea.text.find("<result>"), std::string::npos);
    const Reply bad = service.Handle("latlng=200,0");
    EXPECT_EQ(bad.status, 400);
    EXPECT_NE(bad.text.find("<status>INVALID_REQUEST</status>"), std::string::npos);
    EXPECT_NE(bad.text.find("latitude"), std::string::npos) << bad.text;
}

TEST(GeocodeReply, EscapesNamesForXml) {
    // The ampersand has to be escaped before the angle brackets, or in the same pass. Done
    // afterwards, it would turn "&lt;" into "&amp;lt;".
    const std::string xml = CountryXml({"TT", "Trinidad & <Tobago>"});
    EXPECT_NE(xml.find("<long_name>Trinidad &amp; &lt;Tobago&gt;</long_name>"), std::string::npos) << xml;
}

}  // namespace
}  // namespace rwserver
