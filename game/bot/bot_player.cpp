#include "game/bot/bot_player.h"

#include <algorithm>

#include "engine/core/state_dump.h"
#include "engine/physics/rigidbody.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"
#include "game/world/terrain_controller.h"

namespace rw {

namespace {
// The rolling hero's box is half its height; a barrier this much higher
// still leaves room.
constexpr float kRollRoom = 0.1f;
// An oncoming train closes at up to this many times the track's speed, so
// the bot looks this much further along the track for one.
constexpr float kOncomingReach = 1.5f;
// Above the highest jump by this much the hero is flying or dropping from a
// flight (a balloon, the bonus road).
constexpr float kFlightClearance = 1.0f;

const char* CommandName(BotCommand command) {
    switch (command) {
        case BotCommand::left: return "left";
        case BotCommand::right: return "right";
        case BotCommand::jump: return "jump";
        case BotCommand::roll: return "roll";
        case BotCommand::board: return "board";
        case BotCommand::none: break;
    }
    return "";
}
}  // namespace

BotHero BotPlayer::Observe(const HeroController& hero, const TerrainController& track) {
    BotHero h;
    h.lane = hero.numberLaneNew;
    h.changingLane = !hero.doneMoveLeftRight || !hero.doneBackHero;
    h.airborne = !hero.doneJumpHero || hero.checkFalling;
    h.rolling = hero.isDown;
    h.height = hero.transform()->position().y;
    h.speed = track.numEditSpeed * Modules::speedGame;
    h.gravity = -hero.gravityWorld.y;
    if (const Rigidbody* body = hero.gameObject()->GetComponent<Rigidbody>()) h.fallSpeed = -body->velocity().y;
    h.stalled = Modules::speedAddMoreUse < 1.0f;
    h.boards = Modules::totalSkis;
    h.riding = Modules::useSkis;
    return h;
}

void BotPlayer::Give(HeroController& hero, BotCommand command) {
    // A gesture's follow-up flag is off: the bot asks again next frame
    // instead of leaving a move queued behind a busy hero.
    constexpr bool kQueue = false;
    switch (command) {
        case BotCommand::left: hero.MoveLeft(kQueue); break;
        case BotCommand::right: hero.MoveRight(kQueue); break;
        case BotCommand::jump: hero.MoveUp(kQueue); break;
        case BotCommand::roll: hero.MoveDown(kQueue); break;
        case BotCommand::board: hero.UseSkis(); break;
        case BotCommand::none: break;
    }
}

void BotPlayer::Awake() {
    if (!enabled) {
        SetEnabled(false);
        return;
    }
    // The first-run guide asks for set gestures on a track without
    // barriers: the bot plays an ordinary run instead (in memory only, the
    // stored flag is kept). The saved values are loaded by now.
    Modules::gameGuide = "NO";
    view_.obstacles.reserve(kViewReserved);
    view_.pickups.reserve(kViewReserved);
    StateDump::AddSection("bot", [self = Handle<BotPlayer>(this)] {
        return self ? StateDump::Fields(*self.get()) : nlohmann::json(nullptr);
    });
}

void BotPlayer::Update() {
    HeroController* hero = HeroController::Main();
    const TerrainController* track = TerrainController::OnMainCamera();
    if (!hero || !track || Modules::statusGame != StatusGame::play) {
        planReason = "wait";
        return;
    }
    if (hero->AnyFlight() || hero->transform()->position().y > hero->jumpPowerHeight + kFlightClearance) {
        // Flown by a power-up, or dropping from a flight's height: the plan
        // of the track ahead does not hold up there; the bot takes over again
        // near the ground.
        planReason = "flight";
        return;
    }
    const BotHero h = Observe(*hero, *track);
    sight_.laneWidth = hero->moveLeftRight;
    sight_.rollClearance = hero->originScaleY * 0.5f + kRollRoom;
    sight_.Look(*track, h.speed, BotPlan::Horizon(h) * kOncomingReach, view_);
    const BotDecision d = BotPlan::Decide(h, view_);
    planLane = d.lane;
    planReason = d.reason;
    for (int lane = BotPlan::kMinLane; lane <= BotPlan::kMaxLane; ++lane)
        laneClear[lane - BotPlan::kMinLane] = std::min(BotPlan::ClearAhead(h, view_, lane), BotPlan::Horizon(h));
    if (d.command == BotCommand::none) return;
    Give(*hero, d.command);
    lastCommand = CommandName(d.command);
    ++commandsGiven;
}

void BotPlayer::Reflect(Reflector& r) {
    r.Field("planLane", planLane);
    r.Field("planReason", planReason);
    r.Field("lastCommand", lastCommand);
    r.Field("laneClear", laneClear);
    r.Field("commandsGiven", commandsGiven);
}

}  // namespace rw
