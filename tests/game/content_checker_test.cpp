// Every file under content/ loads through the real loader and keeps the
// track's rules; each broken fixture gives exactly the message of its rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/all_components.h"
#include "engine/core/engine.h"
#include "game/state/modules.h"
#include "game/world/track_rules.h"

namespace {

class ContentCheckerTest : public ::testing::Test {
protected:
    // Clears what an earlier test in the same process may have left in the shared Modules state.
    // Registration runs again for each test, before any content is checked.
    void SetUp() override {
        rw::Modules::ResetForTests();
        rw::RegisterAllComponents();
    }
    void TearDown() override { rw::Modules::ResetForTests(); }

    // Puts each message on its own line, so a failure shows the whole list and not just its size.
    static std::string Joined(const std::vector<std::string>& messages) {
        std::string all;
        for (const std::string& m : messages) all += m + "\n";
        return all;
    }

    // No test names it, but as a member it is built before SetUp and destroyed after TearDown, so
    // the Modules are reset while it still exists.
    rw::Engine engine;
};

TEST_F(ContentCheckerTest, ShippedContentKeepsEveryRule) {
    // One call covers the whole folder, so a failure lists what was found in all of it.
    const std::vector<std::string> messages = rw::CheckTrackRules(RW_CONTENT_DIR);
    EXPECT_TRUE(messages.empty()) << Joined(messages);
}

// The folder is also the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct BrokenCase {
    const char* folder;
    const char* message;
};

// Takes the parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class BrokenContentTest : public ContentCheckerTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenContentTest, ReportsTheBrokenRule) {
    const BrokenCase& c = GetParam();
    const std::vector<std::string> messages =
        rw::CheckTrackRules(std::string(RW_FIXTURE_DIR) + "/content_broken/" + c.folder);
    // Must stop here on a wrong count, since messages[0] does not exist in an empty list. Exactly
    // one message also proves that the fixture breaks no second rule.
    ASSERT_EQ(messages.size(), 1u) << Joined(messages);
    EXPECT_EQ(messages[0], c.message);
}

// Messages are compared whole, so a change of wording in the checker has to be repeated here. The
// two number cases fail at different stages: 1e400 is too big even for a double and stops the
// parser, while 1e39 parses but exceeds the float limit of about 3.4e38.
const BrokenCase kBroken[] = {
    {"display_without_component",
     "pieces/p.json: PieceX1/Displays/Lamp: a display carries neither a BarrierController nor an ItemInformation"},
    {"coin_groups_unset", "pieces/p.json: PieceX1: coinDisplays is not set"},
    {"length_not_positive", "pieces/p.json: PieceX1: lengthTerrain must be positive"},
    {"duplicate_code", "pieces/p2.json: PieceX1: code \"X1\" is also used by pieces/p1.json"},
    {"collider_without_information",
     "pieces/p.json: PieceX1/Displays/Wall/Hit: a barrier collider without a BarrierInformation"},
    {"collider_off_barrier_layer",
     "pieces/p.json: PieceX1/Displays/Wall/Hit: a barrier collider off the layer KVR-Barrier"},
    {"other_group_without_pickups",
     "pieces/p.json: PieceX1/Displays/Gate: objectOther \"PieceX1/Insteads/Group\" has no component of its own and "
     "its child \"Plain\" is no pick-up"},
    {"unknown_component", "pieces/p.json: PieceX1/Displays/Odd: unknown component \"NoSuchThing\""},
    {"unknown_field", "pieces/p.json: PieceX1/Displays/Wall: BarrierController: unknown field \"speedy\""},
    {"dangling_reference",
     "pieces/p.json: PieceX1/Displays/Gate: BarrierController: field \"objectOther\": no object at "
     "\"PieceX1/Insteads/Missing\""},
    {"scene_code_without_template", "scenes/s.json: PoolTerrains: scene 0 names the code \"X9\" of no template"},
    {"scene_index_without_scene", "scenes/s.json: Main Camera: scene index 3 has no scene in the pool"},
    {"outer_lane_without_ground",
     "pieces/p.json: PieceX1: lane -2 (x = -10) has neither ground nor a side wall from z = -5 to 5"},
    {"length_over_limit", "pieces/p.json: PieceX1: lengthTerrain must be at most 1000"},
    {"number_beyond_json",
     "pieces/p.json: root.components[0].lengthTerrain: number overflow parsing '1e400'"},
    {"number_out_of_range",
     "pieces/p.json: PieceX1/Displays/Wall: BarrierController: field \"speedMove\": 1e+39 is outside "
     "-3.40282347e+38 to 3.40282347e+38"},
    {"integer_overflow",
     "pieces/p.json: PieceX1/Displays/Wall: BarrierController: field \"percentShow\": 3000000000 is outside "
     "-2147483648 to 2147483647"},
    {"wrong_type", "scenes/s.json: Track: object without a \"name\" text"},
    {"enum_without_value",
     "pieces/p.json: PieceX1/Displays/Wall: BarrierInformation: field \"typeBarrier\": 9 is outside 0 to 3"},
    {"clip_keys_not_increasing",
     "clips/c.json: curves[0].position[2]: key time 0.4 does not come after the key before"},
};

// Names each test after its folder instead of its index, so one rule can be picked with a filter
// ending in, say, /unknown_field.
INSTANTIATE_TEST_SUITE_P(Rules, BrokenContentTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.folder); });

}  // namespace
