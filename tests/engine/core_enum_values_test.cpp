// Enumerations set from content: only the values they name are taken.
#include <gtest/gtest.h>

#include "engine/core/enum_values.h"
#include "engine/core/json_fields.h"

namespace {

// The holes at 1, 3 and 4 matter: a test of the range 0 to 5 alone would let them through.
enum class Gappy { first = 0, third = 2, last = 5 };

TEST(EnumValues, OnlyNamedValuesCount) {
    struct Case {
        int value;
        bool named;
    };
    const Case cases[] = {{-1, false}, {0, true}, {1, false}, {2, true}, {3, false}, {5, true}, {6, false}, {500, false}};
    for (const Case& c : cases) EXPECT_EQ(rw::IsEnumValue<Gappy>(c.value), c.named) << c.value;
    EXPECT_EQ(rw::LastEnumValue<Gappy>(), 5);
}

// Two different refusals are expected. 6 and -1 fall outside the range from the first to the last
// named value, while 1 lies inside it but has no name. 2.0 counts as a whole number, and
// 9999999999 must be refused without first being cut down to 32 bits.
TEST(EnumValues, TheReaderRefusesWhatNamesNoValue) {
    struct Case {
        const char* json;
        const char* message;  // empty: read as 2
    };
    const Case cases[] = {
        {R"({"kind": 2})", ""},
        {R"({"kind": 2.0})", ""},
        {R"({"kind": 1})", "field \"kind\": 1 names no value of the field"},
        {R"({"kind": 6})", "field \"kind\": 6 is outside 0 to 5"},
        {R"({"kind": -1})", "field \"kind\": -1 is outside 0 to 5"},
        {R"({"kind": 9999999999})", "field \"kind\": 9999999999 is outside 0 to 5"},
        {R"({"kind": "third"})", "field \"kind\": expected a whole number, got \"third\""},
    };
    for (const Case& c : cases) {
        const nlohmann::json fields = nlohmann::json::parse(c.json);
        rw::JsonFieldReader reader(fields);
        // Starts at a value other than the one the good cases read, so both a successful write and
        // an untouched field can be told apart.
        Gappy kind = Gappy::first;
        try {
            reader.Field("kind", kind);
            // Reached only when nothing was thrown, so a case that expected a message fails here.
            EXPECT_STREQ(c.message, "") << c.json;
            EXPECT_EQ(kind, Gappy::third) << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.json;
            EXPECT_EQ(kind, Gappy::first) << "a refused value leaves the field alone: " << c.json;
        }
    }
}

}  // namespace
