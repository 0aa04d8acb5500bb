#pragma once
// The bot's decision for one frame, from what the hero sees ahead: per lane,
// the obstacles and pick-ups on the track, each at its distance ahead in
// track travel (how far the track has to move until it reaches the hero).
// Pure: the same view and hero state always give the same decision.
#include <vector>

namespace rw {

// How an obstacle can be passed.
enum class BotObstacleKind {
    jump,   // low: jump over it
    roll,   // high with room below: roll under it
    block,  // a train or wall: only another lane, a roof or a board passes it
    ramp,   // a train with a ramp: run up it from its own lane, else a block
};

struct BotObstacle {
    int lane = 0;       // -1, 0 or +1
    float near = 0.0f;  // distance ahead of its near face
    float far = 0.0f;   // distance ahead of its far face
    float top = 0.0f;   // height of its top
    BotObstacleKind kind = BotObstacleKind::block;
};

struct BotPickup {
    int lane = 0;
    float near = 0.0f;
    float height = 0.0f;
    int worth = 1;  // coins 1, other pick-ups more
};

struct BotView {
    std::vector<BotObstacle> obstacles;
    std::vector<BotPickup> pickups;
    void Clear() {
        obstacles.clear();
        pickups.clear();
    }
};

struct BotHero {
    int lane = 0;               // the lane the hero is in or moving to
    bool changingLane = false;  // a lane change or a side bump is running
    bool airborne = false;      // in a jump or a fall
    bool rolling = false;
    float height = 0.0f;  // of the feet
    float speed = 0.0f;   // track travel per second at full speed
    float gravity = 70.0f;  // downward acceleration of a fall
    float fallSpeed = 0.0f;  // downward speed now (negative while rising)
    bool stalled = false;  // the track stands still after a stumble
    int boards = 0;        // boards in stock
    bool riding = false;   // on a board now
};

enum class BotCommand { none, left, right, jump, roll, board };

struct BotDecision {
    BotCommand command = BotCommand::none;
    int lane = 0;                // the lane the bot wants to be in
    const char* reason = "run";  // a word for traces
};

class BotPlan {
public:
    // Lanes the bot uses: the outer lanes have no ground under most pieces.
    static constexpr int kMinLane = -1, kMaxLane = 1;

    static BotDecision Decide(const BotHero& hero, const BotView& view);

    // How far ahead lanes are compared.
    static float Horizon(const BotHero& hero);

    // Distance ahead in `lane` to the first obstacle that this hero cannot
    // pass in that lane (a large number when none is in sight).
    static float ClearAhead(const BotHero& hero, const BotView& view, int lane);
    // Whether the hero can step into `lane` now (nothing alongside or just ahead).
    static bool CanEnter(const BotHero& hero, const BotView& view, int lane, float delay);
};

}  // namespace rw
