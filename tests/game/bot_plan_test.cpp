// The bot's decision on small views of the track: what it does about a
// blocked lane, a low or a high barrier, a ramp, pick-ups, a stumble and a
// block it cannot get round, a fall at its own speed.
#include "game/bot/bot_plan.h"

#include <gtest/gtest.h>

#include <string>

namespace rw {
namespace {

// The distances in the cases read as time through this speed: 6 units ahead are 0.2 s away, 30
// units a full second.
constexpr float kSpeed = 30.0f;  // track units per second

// Leaves the other fields at their BotHero defaults, so a case states only what differs from a
// plain run on the ground.
BotHero Running(int lane = 0) {
    BotHero h;
    h.lane = lane;
    h.speed = kSpeed;
    return h;
}

// The far end is near plus length, so a negative near can still lie beside the hero: Train(-1,
// -5.0f) reaches from -5 to 15.
BotObstacle Obstacle(BotObstacleKind kind, int lane, float near, float length, float top) {
    return {lane, near, near + length, top, kind};
}
BotObstacle Train(int lane, float near) { return Obstacle(BotObstacleKind::block, lane, near, 20.0f, 3.6f); }
// As high as a train but 30 long: with its foot at -2 it still reaches to 28.
BotObstacle Ramp(int lane, float near) { return Obstacle(BotObstacleKind::ramp, lane, near, 30.0f, 3.6f); }
BotObstacle Low(int lane, float near) { return Obstacle(BotObstacleKind::jump, lane, near, 0.4f, 1.1f); }
// Its top of 2.9 is below the height of 3.5 used in the airborne cases, so a hero up there is
// above it for the moment.
BotObstacle High(int lane, float near) { return Obstacle(BotObstacleKind::roll, lane, near, 0.4f, 2.9f); }
BotPickup Coin(int lane, float near) { return {lane, near, 1.0f, 1}; }

// The reason is checked beside the command because one command has several causes: right is
// expected for "dodge", "pickup" and "unstall".
struct DecideCase {
    std::string name;
    BotHero hero;
    BotView view;
    BotCommand command;
    std::string reason;
};

// GoogleTest finds this through the namespace of DecideCase and prints the name in a failure;
// without it the struct would show as raw bytes.
void PrintTo(const DecideCase& c, std::ostream* os) { *os << c.name; }

class BotDecides : public testing::TestWithParam<DecideCase> {};

TEST_P(BotDecides, AsAGoodPlayerWould) {
    const DecideCase& c = GetParam();
    const BotDecision d = BotPlan::Decide(c.hero, c.view);
    EXPECT_EQ(d.command, c.command);
    // Made a std::string so that the text is compared, not the address of a literal.
    EXPECT_EQ(std::string(d.reason), c.reason);
}

// Works on its own copy and returns it, so a changed hero can be written inside the table. The
// plain function pointer accepts only lambdas that capture nothing.
BotHero With(BotHero h, void (*change)(BotHero&)) {
    change(h);
    return h;
}

// Each view is written as obstacles first, then pick-ups. No name generator is given, so the tests
// are numbered in this order and a case's name appears only as its printed parameter.
INSTANTIATE_TEST_SUITE_P(
    Views, BotDecides,
    testing::Values(
        DecideCase{"EmptyTrackKeepsRunning", Running(), {}, BotCommand::none, "run"},
        DecideCase{"TrainAheadInTheOnlyFreeDirection",
                   Running(), {{Train(0, 25.0f), Train(-1, 25.0f)}, {}}, BotCommand::right, "dodge"},
        DecideCase{"TrainAlongsideOnOneSideDodgesToTheOther",
                   Running(), {{Train(0, 25.0f), Train(1, -5.0f)}, {}}, BotCommand::left, "dodge"},
        DecideCase{"FromTheEdgeLaneTowardsTheMiddle",
                   Running(-1), {{Train(-1, 20.0f)}, {}}, BotCommand::right, "dodge"},
        DecideCase{"OuterLaneHeroComesBackInwards", Running(2), {}, BotCommand::left, "inward"},
        DecideCase{"LowBarrierCloseIsJumped", Running(), {{Low(0, 6.0f)}, {}}, BotCommand::jump, "jump"},
        DecideCase{"LowBarrierFarIsNotJumpedYet", Running(), {{Low(0, 30.0f)}, {}}, BotCommand::none, "run"},
        DecideCase{"HighBarrierCloseIsRolledUnder", Running(), {{High(0, 7.0f)}, {}}, BotCommand::roll, "roll"},
        DecideCase{"RollingHeroKeepsItsLaneAtTheBarrier",
                   With(Running(), [](BotHero& h) { h.rolling = true; }),
                   {{High(0, 4.0f)}, {Coin(1, 10.0f), Coin(1, 13.0f), Coin(1, 16.0f)}},
                   BotCommand::none, "run"},
        DecideCase{"HighBarrierAfterAJumpMeansAFastDrop",
                   With(Running(), [](BotHero& h) {
                       // At 3.5 the hero is above the barrier's top, but the barrier is still 12
                       // units, or 0.4 s, away. The roll command in the air stands for the drop.
                       h.airborne = true;
                       h.height = 3.5f;
                   }),
                   {{High(0, 12.0f)}, {}}, BotCommand::roll, "drop"},
        DecideCase{"AFastFallOntoAHighBarrierBetweenTrainsDropsEarly",
                   With(Running(), [](BotHero& h) {
                       h.airborne = true;
                       h.height = 6.0f;
                       // Falling 6 units at 50 per second takes about 0.12 s, and the barrier 4
                       // units ahead arrives in about 0.13 s, so there is hardly any time left
                       // after landing. The trains on both sides reach from -20 to 0.
                       h.fallSpeed = 50.0f;
                   }),
                   {{High(0, 4.0f), Train(-1, -20.0f), Train(1, -20.0f)}, {}}, BotCommand::roll, "drop"},
        DecideCase{"ARisingJumpCarriesOverAHighBarrier",
                   With(Running(), [](BotHero& h) {
                       h.airborne = true;
                       h.height = 3.5f;
                       // Negative means rising. The hero is already above the top of 2.9 and the
                       // barrier is 0.2 s away, so no drop is wanted, unlike in the cases before.
                       h.fallSpeed = -15.0f;
                   }),
                   {{High(0, 6.0f)}, {}}, BotCommand::none, "run"},
        DecideCase{"NoDropWhileALowBarrierIsUnderneath",
                   With(Running(), [](BotHero& h) {
                       h.airborne = true;
                       // The low barrier reaches from 1.0 to 1.4 ahead with its top at 1.1, so a
                       // drop now would come down on it. The high one at 12 has to wait.
                       h.height = 2.0f;
                   }),
                   {{Low(0, 1.0f), High(0, 12.0f)}, {}}, BotCommand::none, "run"},
        DecideCase{"RampInItsOwnLaneIsClimbed", Running(), {{Ramp(0, 5.0f), Train(-1, 5.0f), Train(1, 5.0f)}, {}},
                   BotCommand::none, "run"},
        DecideCase{"RampLaneIsTakenBeforeItsFoot", Running(-1), {{Train(-1, 40.0f), Ramp(0, 40.0f)}, {}},
                   BotCommand::right, "dodge"},
        DecideCase{"CoinsInTheNextLaneAreFetched", Running(),
                   {{}, {Coin(1, 10.0f), Coin(1, 13.0f), Coin(1, 16.0f)}}, BotCommand::right, "pickup"},
        DecideCase{"CoinsBehindATrainAreLeft", Running(),
                   {{Train(1, 8.0f)}, {Coin(1, 30.0f), Coin(1, 33.0f)}}, BotCommand::none, "run"},
        DecideCase{"OnARoofTheNextRoofAsHighIsNoBlock",
                   With(Running(), [](BotHero& h) { h.height = 3.6f; }), {{Train(0, 10.0f)}, {}},
                   BotCommand::none, "run"},
        DecideCase{"JumpingHeroFallsOntoNoTrainTooLong",
                   With(Running(), [](BotHero& h) {
                       h.airborne = true;
                       // Height 5 clears the roof at 3.6 for now, but the train reaches from 20 to
                       // 40 ahead. Both side lanes are free, and left is the expected choice.
                       h.height = 5.0f;
                   }),
                   {{Train(0, 20.0f)}, {}}, BotCommand::left, "dodge"},
        DecideCase{"StumbledHeroMovesOnToClearTrack",
                   With(Running(), [](BotHero& h) { h.stalled = true; }), {{Train(-1, 40.0f)}, {}},
                   BotCommand::right, "unstall"},
        DecideCase{"StumbledHeroBoxedInJumps",
                   With(Running(), [](BotHero& h) { h.stalled = true; }),
                   {{Train(-1, -5.0f), Train(1, -5.0f)}, {}}, BotCommand::jump, "unstall"},
        DecideCase{"BoxedInByTrainsTheBoardTakesTheHit",
                   With(Running(), [](BotHero& h) { h.boards = 2; }),
                   {{Train(0, 6.0f), Train(-1, -5.0f), Train(1, -5.0f)}, {}}, BotCommand::board, "board"},
        DecideCase{"BoxedInWithoutBoardsLeapsForTheRoof", Running(),
                   {{Train(0, 6.0f), Train(-1, -5.0f), Train(1, -5.0f)}, {}}, BotCommand::jump, "leap"},
        DecideCase{"OnABoardNoSecondBoard",
                   With(Running(), [](BotHero& h) {
                       h.boards = 2;
                       // Only this flag differs from the case where the board takes the hit: two
                       // boards are left in both, yet here the answer is the leap.
                       h.riding = true;
                   }),
                   {{Train(0, 6.0f), Train(-1, -5.0f), Train(1, -5.0f)}, {}}, BotCommand::jump, "leap"}));

struct EnterCase {
    std::string name;
    BotObstacle obstacle;
    bool canEnter;
};

void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.name; }

class BotEntersLane : public testing::TestWithParam<EnterCase> {};

TEST_P(BotEntersLane, OnlyWithRoomBesideTheHero) {
    const EnterCase& c = GetParam();
    const BotView view{{c.obstacle}, {}};
    // The hero runs in lane 0 and asks for lane 1, so a case's obstacle has to be in lane 1 to
    // matter.
    EXPECT_EQ(BotPlan::CanEnter(Running(), view, 1, 0.0f), c.canEnter);
}

// What counts is the whole length: a train at -10 still reaches to 10, while one at -25 ends at
// -5, behind the hero. The ramp at -2 reaches to 28 with its foot already behind, so it could only
// be met from the side.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, BotEntersLane,
    testing::Values(EnterCase{"TrainAlongside", Train(1, -10.0f), false},
                    EnterCase{"TrainJustAhead", Train(1, 5.0f), false},
                    EnterCase{"TrainWellAhead", Train(1, 30.0f), true},
                    EnterCase{"TrainGoneBy", Train(1, -25.0f), true},
                    EnterCase{"LowBarrierAtTheStep", Low(1, 3.0f), false},
                    EnterCase{"RampFootPassed", Ramp(1, -2.0f), false}));

// The views are empty, so the lane number alone causes the refusal. A hero may still stand in lane
// 2, as in OuterLaneHeroComesBackInwards, but is only sent inwards from there.
TEST(BotPlan, OutsideTheInnerLanesIsNeverEntered) {
    EXPECT_FALSE(BotPlan::CanEnter(Running(1), {}, 2, 0.0f));
    EXPECT_FALSE(BotPlan::CanEnter(Running(-1), {}, -2, 0.0f));
}

}  // namespace
}  // namespace rw
