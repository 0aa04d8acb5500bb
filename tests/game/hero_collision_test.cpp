// The reactions to each contact side: crashes by kind with their clips and
// save-me delays, the board taking a crash, side bumps and the return to the
// old lane, wall rides on the board, and the stumble that lets the pursuer
// close in.
#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/physics/physics.h"
#include "game/world/item_information.h"
#include "tests/game/hero_collision_fixtures.h"

namespace {

using rw::BarrierInformation;
using rw::Modules;
using rw::StatusGame;
using rw::StatusHero;
using rw::TypeAniRun;
using rw::TypeFalling;
using rw::TypeItems;
using rwtest::CollisionScene;

// The x values -5, 0 and 5 are the three lanes. Contacts are handed over with Touch, so the
// objects need not meet the hero.
constexpr glm::vec3 kAhead{0, 1.8f, 30};  // far enough never to touch by physics
constexpr glm::vec3 kLeftLane{-5, 1.8f, 30};
constexpr glm::vec3 kRightLane{5, 1.8f, 30};

// Call this once the scene exists, since the box lives in its engine. It starts inactive so that a
// true activeSelf proves it was opened, and its log lets a test count the messages it was sent.
rw::GameObject* SaveMeBox(CollisionScene& s) {
    rw::GameObject* box = s.engine.CreateObject("SaveMe");
    box->AddComponent<rwtest::HeroMessageLog>();
    box->SetActive(false);
    Modules::mesSaveMeBox = box;
    return box;
}

// What one kind of crash must leave behind; delay is the time in seconds from the crash to the
// opening of the save-me box.
struct CrashCase {
    const char* name;
    TypeFalling kind;
    StatusHero status;
    TypeAniRun clip;
    double delay;
};

class HeroCrashKind : public ::testing::TestWithParam<CrashCase> {};

TEST_P(HeroCrashKind, FrontBarrierEndsTheRunAndOpensTheSaveMeBoxLater) {
    const CrashCase& c = GetParam();
    CollisionScene s;
    rw::GameObject* box = SaveMeBox(s);
    // Starts at 2 so that the 0 expected of policeCatch, and the untouched value expected of the
    // other kinds, can be told apart.
    Modules::distanceEnemy = 2;
    rw::GameObject* challenge = s.engine.CreateObject("Challenge");
    Modules::panelChallenge = challenge;
    BarrierInformation* barrier = s.Barrier(kAhead, c.kind);
    s.Touch(barrier->gameObject(), CollisionScene::kFront);
    EXPECT_EQ(s.ctl->typeCollider, rw::TypeCollider::front);
    EXPECT_EQ(Modules::statusGame, StatusGame::over);
    EXPECT_EQ(s.ctl->statusHero, c.status);
    EXPECT_EQ(s.ctl->mesAniRunNow, c.clip);
    EXPECT_FALSE(challenge->activeSelf());
    EXPECT_FALSE(s.ctl->IsInvoking("UpdateFarEnemy")) << "pending invocations are cancelled";
    EXPECT_EQ(Modules::distanceEnemy, c.kind == TypeFalling::policeCatch ? 0 : 2);
    // After backScene the camera all but stops following, until ShowPanelCrack sets the value back
    // to 0.25.
    EXPECT_NEAR(s.Cam()->timeFollow, c.kind == TypeFalling::backScene ? 0.01f : 0.25f, 1e-6);
    // Brackets the delay by 0.1 s on each side: for policeCatch, with 3.0, the box must be shut at
    // 2.9 s and open at 3.1 s.
    s.Seconds(c.delay - 0.1);
    EXPECT_FALSE(box->activeSelf());
    s.Seconds(0.2);
    EXPECT_TRUE(box->activeSelf());
    const auto& calls = box->GetComponent<rwtest::HeroMessageLog>()->calls;
    // Exactly one message is wanted, so opening the box twice fails even though it would look the
    // same on screen.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "StartShowMessage"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HeroCrashKind,
    ::testing::Values(CrashCase{"Front", TypeFalling::front, StatusHero::fallA, TypeAniRun::dieFront, 1.0},
                      CrashCase{"Back", TypeFalling::back, StatusHero::fallA, TypeAniRun::dieBack, 1.0},
                      CrashCase{"BackScene", TypeFalling::backScene, StatusHero::fallB, TypeAniRun::dieBackScene, 2.0},
                      CrashCase{"PoliceCatch", TypeFalling::policeCatch, StatusHero::fallC, TypeAniRun::dieCatch,
                                3.0}),
    [](const auto& info) { return std::string(info.param.name); });

// The contact side is recorded although nothing else happens, so typeCollider alone does not mean
// that the hero crashed.
TEST(HeroCrash, FrontContactWithoutBarrierDoesNothing) {
    CollisionScene s;
    s.Touch(s.Other(kAhead), CollisionScene::kFront);
    EXPECT_EQ(s.ctl->typeCollider, rw::TypeCollider::front);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_EQ(s.ctl->statusHero, StatusHero::run);
}

TEST(HeroCrash, ASecondCrashWhileDownChangesNothing) {
    CollisionScene s;
    rw::GameObject* box = SaveMeBox(s);
    s.ctl->ColliderWithBarrier(TypeFalling::front);
    s.Seconds(0.5);
    // Were this crash accepted, its 3 s delay would open the box 3.5 s after the first crash. The
    // check at 0.5 + 0.6 = 1.1 s therefore shows that the first call, due at 1.0 s, was neither
    // moved nor cancelled.
    s.ctl->ColliderWithBarrier(TypeFalling::policeCatch);
    EXPECT_EQ(s.ctl->statusHero, StatusHero::fallA);
    EXPECT_EQ(s.ctl->mesAniRunNow, TypeAniRun::dieFront);
    s.Seconds(0.6);
    EXPECT_TRUE(box->activeSelf()) << "the first crash's delay still holds";
}

// A stop shares the status fallB with a backScene crash, so statusHero cannot tell them apart;
// statusGame and the clip do.
TEST(HeroCrash, NothingWhileStoppedAndTheStopIdlesTheHero) {
    CollisionScene s;
    rw::GameObject* box = SaveMeBox(s);
    s.ctl->SetStopGame();
    EXPECT_EQ(Modules::statusGame, StatusGame::stop);
    EXPECT_EQ(s.ctl->statusHero, StatusHero::fallB);
    EXPECT_EQ(s.ctl->mesAniRunNow, TypeAniRun::idleMenu);
    EXPECT_FALSE(s.ctl->IsInvoking("UpdateFarEnemy"));
    s.ctl->ColliderWithBarrier(TypeFalling::front);
    // Called directly, as no crash has scheduled it: the method has to refuse by itself while the
    // game is stopped.
    s.ctl->ShowBoxSaveMe();
    EXPECT_EQ(Modules::statusGame, StatusGame::stop);
    EXPECT_EQ(s.ctl->statusHero, StatusHero::fallB);
    EXPECT_FALSE(box->activeSelf());
}

// The front crash plays dieBack here, not its usual dieFront. The second crash uses another kind
// on purpose: if it got through, the clip would change to dieCatch and the status to fallC.
TEST(HeroCrash, OnTheBonusRoadTheRoadEndsOnce) {
    CollisionScene s;
    Modules::useBonus = true;
    rw::GameObject* panel = s.engine.CreateObject("BonusEffect");
    panel->SetActive(false);
    Modules::panelBGEffectBonus = panel;
    s.ctl->ColliderWithBarrier(TypeFalling::front);
    EXPECT_EQ(Modules::statusGame, StatusGame::bonusEffect);
    EXPECT_TRUE(s.ctl->overBonusRoad);
    EXPECT_EQ(s.ctl->mesAniRunNow, TypeAniRun::dieBack);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(s.ctl->IsInvoking("CheckEffectBonusDone"));
    s.ctl->ColliderWithBarrier(TypeFalling::policeCatch);
    EXPECT_EQ(s.ctl->statusHero, StatusHero::run) << "no crash state on the bonus road";
    EXPECT_EQ(s.ctl->mesAniRunNow, TypeAniRun::dieBack);
}

// Goes through the same delayed call as the box, due 1.0 s after a back crash. Comparing whole
// logs means that each receiver gets its one message and nothing more.
TEST(HeroSaveMe, InALiveRaceTheRoomIsCancelledInsteadOfTheBox) {
    CollisionScene s;
    rw::GameObject* box = SaveMeBox(s);
    rw::GameObject* network = s.engine.CreateObject("Network");
    auto* log = network->AddComponent<rwtest::HeroMessageLog>();
    Modules::networkManager = network;
    // The main page sits on the main camera, where messages for it go.
    auto* pageLog = s.camera->AddComponent<rwtest::HeroMessageLog>();
    Modules::startViewOnline = true;
    s.ctl->ColliderWithBarrier(TypeFalling::back);
    s.Seconds(1.1);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_EQ(log->calls, std::vector<std::string>{"CancelRoom"});
    EXPECT_EQ(pageLog->calls, std::vector<std::string>{"ButtonStopRecord"});
}

TEST(HeroSaveMe, TheBoxStaysShutWhenTheRunWentOnMeanwhile) {
    CollisionScene s;
    rw::GameObject* box = SaveMeBox(s);
    s.ctl->ColliderWithBarrier(TypeFalling::front);
    // Assigning the status cancels nothing, so the box's call still comes due at 1.0 s and must
    // find out for itself that the run is no longer over.
    Modules::statusGame = StatusGame::play;  // continued by other means
    s.Seconds(1.1);
    EXPECT_FALSE(box->activeSelf());
}

TEST(HeroSaveMe, TheCrackPanelShowsOnceWithItsSound) {
    CollisionScene s;
    rw::GameObject* crack = s.engine.CreateObject("Crack");
    crack->SetActive(false);
    Modules::panelCrackGlass = crack;
    s.ctl->ColliderWithBarrier(TypeFalling::backScene);
    // Makes sure the crash really lowered the value; otherwise the 0.25 expected after
    // ShowPanelCrack would prove nothing.
    ASSERT_NEAR(s.Cam()->timeFollow, 0.01f, 1e-6);
    s.ctl->ShowPanelCrack();
    EXPECT_TRUE(crack->activeSelf());
    EXPECT_NEAR(s.Cam()->timeFollow, 0.25f, 1e-6) << "the camera catches up again";
}

// ---- the board takes a crash ----

struct BoardScene : CollisionScene {
    // The base scene is complete before this body runs, so ctl can be used and the stock is set on
    // the finished scene. The stock comes before UseSkis and includes the board being called: from
    // 3, the loss of that board leaves 2.
    BoardScene() {
        Modules::totalSkis = 3;
        ctl->UseSkis();
    }
};

// The clearing reaches 100 x 0.78 = 78 units. The barriers at 30 and 50 go, the one at 120 is out
// of reach, and the one at 40 stays only because of neverDestroy.
TEST(HeroBoard, AFrontContactClearsTheTrackAroundInsteadOfCrashing) {
    BoardScene s;
    ASSERT_TRUE(Modules::useSkis);
    // Starts near, so that the 2 expected later shows the lost board also pushing the pursuer
    // back.
    Modules::distanceEnemy = 1;
    BarrierInformation* hit = s.Barrier(kAhead);
    BarrierInformation* near = s.Barrier({-5, 1.8f, 50});
    BarrierInformation* fixed = s.Barrier({5, 1.8f, 40});
    fixed->neverDestroy = true;
    BarrierInformation* far = s.Barrier({0, 1.8f, 120});  // beyond 100 x 0.78
    struct Pick {
        TypeItems kind;
        bool cleared;
    };
    const Pick picks[] = {{TypeItems::coin, true},       {TypeItems::magnet, true},
                          {TypeItems::nextGate, false},  {TypeItems::startTunner, false},
                          {TypeItems::endTunner, false}, {TypeItems::key, true}};
    std::vector<rw::ItemInformation*> items;
    float z = 10;
    // Places the pickups at z = 15, 20 and so on up to 40, all within reach, so whether one
    // survives depends on its kind and not on its distance.
    for (const Pick& p : picks) items.push_back(s.Pickup(p.kind, {0, 1, z += 5}));
    s.Touch(hit->gameObject(), CollisionScene::kFront);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_FALSE(Modules::useSkis);
    EXPECT_FALSE(s.ctl->skisNow);
    EXPECT_EQ(s.ctl->typeAniRun, TypeAniRun::runNormal);
    EXPECT_EQ(Modules::distanceEnemy, 2);
    EXPECT_EQ(s.ctl->statusHero, StatusHero::run);
    EXPECT_EQ(Modules::totalSkis, 2) << "only the board in use is lost";
    // Clearing acts on the parent of the barrier and also resets startNow on its controller;
    // hiding the object alone would not pass.
    for (BarrierInformation* b : {hit, near}) {
        rw::GameObject* parent = b->parentBarrier.get();
        EXPECT_FALSE(parent->activeSelf());
        EXPECT_FALSE(parent->GetComponent<rw::BarrierController>()->startNow);
    }
    EXPECT_TRUE(fixed->parentBarrier->activeSelf());
    EXPECT_TRUE(far->parentBarrier->activeSelf());
    // For pickups startNow must agree with the active state: both false when cleared, both still
    // true for the gate and the two tunnel kinds.
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->gameObject()->activeSelf(), !picks[i].cleared) << i;
        EXPECT_EQ(items[i]->startNow, !picks[i].cleared) << i;
    }
}

// On foot the same contact does nothing. The board is therefore spent before it matters whether a
// barrier was hit, and making its loss depend on finding one would break this.
TEST(HeroBoard, ACrashWithABoardButNoBarrierStillSpendsTheBoard) {
    BoardScene s;
    s.Touch(s.Other(kAhead), CollisionScene::kFront);
    EXPECT_FALSE(Modules::useSkis);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

// ---- side bumps ----

TEST(HeroBump, ASideContactSlowsAndSendsTheHeroBackToItsLane) {
    CollisionScene s;
    Modules::distanceEnemy = 2;
    s.ctl->MoveRight(false);
    // Six frames are 0.1 s. The two assertions on x make sure the bump comes between the lanes,
    // where there is a way back to go.
    s.Step(6);  // part way to the right lane
    const float x = s.pos().x;
    ASSERT_GT(x, 0.5f);
    ASSERT_LT(x, 4.5f);
    s.Touch(s.Other({6, 1.8f, 30}), CollisionScene::kRight);
    EXPECT_EQ(s.ctl->typeCollider, rw::TypeCollider::right);
    EXPECT_EQ(Modules::distanceEnemy, 1);
    EXPECT_EQ(Modules::speedAddMoreUse, 0.0f) << "the track stands still";
    EXPECT_TRUE(s.ctl->mesStartBack);
    EXPECT_FALSE(s.ctl->doneBackHero);
    // The hero was heading for the right lane, so the way back leads towards smaller x, with lane
    // 0, the middle one, as its target.
    EXPECT_EQ(s.ctl->sightCheckBack, -1);
    EXPECT_EQ(s.ctl->numberLaneNew, 0);
    // The interrupted lane change is closed as done although the right lane was not reached. Left
    // open, it would pull against the return.
    EXPECT_FALSE(s.ctl->mesStartMove);
    EXPECT_TRUE(s.ctl->doneMoveLeftRight);
    EXPECT_FLOAT_EQ(s.ctl->speedBack, 2.0f);
    // Half a second later x must lie strictly between 0 and the point of the bump, so the return
    // has to be gradual and not a jump to the lane.
    s.Seconds(0.5);
    EXPECT_LT(s.pos().x, x) << "moving back";
    EXPECT_GT(s.pos().x, 0.0f);
    s.RunUntil([&] { return s.ctl->doneBackHero; }, 5.0);
    EXPECT_TRUE(s.ctl->doneBackHero);
    EXPECT_FALSE(s.ctl->mesStartBack);
    // The return ends on the middle of the lane without overshoot; a remainder would shift the
    // hero for the moves that follow.
    EXPECT_FLOAT_EQ(s.pos().x, 0.0f);
    EXPECT_EQ(Modules::speedAddMoreUse, 1.0f);
    // Either clip passes, so the test does not depend on which of the two is picked.
    EXPECT_TRUE(s.ctl->mesAniRunNow == TypeAniRun::seeSideLeft || s.ctl->mesAniRunNow == TypeAniRun::seeSideRight);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

struct SecondSideCase {
    const char* name;
    bool board;
};

class HeroSecondSide : public ::testing::TestWithParam<SecondSideCase> {};

// The first bump opens a return and leaves doneBackHero false; the second contact, from the other
// side, arrives before it ends. On foot that gives the backScene form of crash, and on a board it
// costs the board.
TEST_P(HeroSecondSide, DuringTheReturnIsACrashOnFootAndABoardLossOnABoard) {
    CollisionScene s;
    Modules::distanceEnemy = 2;
    Modules::totalSkis = 2;
    if (GetParam().board) s.ctl->UseSkis();
    s.ctl->MoveLeft(false);
    s.Step(6);
    s.Touch(s.Other({-6, 1.8f, 30}), CollisionScene::kLeft);
    ASSERT_FALSE(s.ctl->doneBackHero);
    ASSERT_EQ(Modules::useSkis, GetParam().board) << "a bump keeps the board";
    // The first bump brought the pursuer to 1. Putting it back to 2 makes the unfinished return
    // the only cause of what follows, as a second stumble with the pursuer near would be the
    // catch, with fallC.
    Modules::distanceEnemy = 2;
    s.Touch(s.Other({6, 1.8f, 30}), CollisionScene::kRight);
    if (GetParam().board) {
        EXPECT_EQ(Modules::statusGame, StatusGame::play);
        EXPECT_FALSE(Modules::useSkis);
    } else {
        EXPECT_EQ(Modules::statusGame, StatusGame::over);
        EXPECT_EQ(s.ctl->statusHero, StatusHero::fallB);
        EXPECT_EQ(s.ctl->mesAniRunNow, TypeAniRun::dieBackScene);
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, HeroSecondSide,
                         ::testing::Values(SecondSideCase{"OnFoot", false}, SecondSideCase{"OnBoard", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HeroBump, BeingPushedIntoARememberedBarrierIsACrash) {
    CollisionScene s;
    const int hero = rw::Layers::NameToLayer("KVR-Hero");
    const int barrierLayer = rw::Layers::NameToLayer("KVR-Barrier");
    // Without this, the hero's body could meet the barrier first and crash by an ordinary contact.
    // The setting is shared by the physics and outlives this test; the constructor of HeroScene
    // resets it, so it has to be made after the scene.
    rw::Physics::IgnoreLayerCollision(hero, barrierLayer);  // only the return's own check counts
    Modules::distanceEnemy = 2;
    s.ctl->MoveRight(false);
    s.Step(6);
    // A barrier standing in the middle lane, where the return leads.
    s.Barrier({0, 1.8f, 0}, TypeFalling::front, {1.0f, 3.6f, 2.0f});
    s.Touch(s.Other({6, 1.8f, 30}), CollisionScene::kRight);
    // The bump notes the barrier in the middle lane, on the way back. The object that was touched,
    // at x = 6, must not be in the list, or the count would be 2.
    ASSERT_EQ(s.ctl->listCollCheck.size(), 1u);
    s.RunUntil([&] { return Modules::statusGame != StatusGame::play; }, 5.0);
    EXPECT_EQ(Modules::statusGame, StatusGame::over);
    EXPECT_EQ(s.ctl->statusHero, StatusHero::fallB);
    EXPECT_FALSE(s.ctl->mesStartBack);
    // The barrier is 1 wide around x = 0, so its edge is at 0.5 and the limit leaves 0.1 of slack.
    // A return that ran through it would end at 0.
    EXPECT_GT(s.pos().x, 0.4f) << "stopped at the barrier's edge";
}

// ---- wall rides ----

struct WallCase {
    const char* name;
    bool left;
    bool magnet;
    // The value expected in handleJumpSkisWall: 1 for a ride on the left wall, 2 for the right; 0
    // means no ride.
    int wall;
    TypeAniRun clip;
    const char* sparks;
};

class HeroWallRide : public ::testing::TestWithParam<WallCase> {};

// Follows a ride from start to end. Touching a supportSkis wall on a board starts a jump and
// blocks lane changes, the apex sets handleJumpSkisWall back to 0 and starts the return, and the
// return ends in the middle lane.
TEST_P(HeroWallRide, ABoardRidesAlongAWallAndReturnsAtTheApex) {
    const WallCase& c = GetParam();
    CollisionScene s;
    Modules::totalSkis = 2;
    Modules::useMagnet = c.magnet;
    s.ctl->UseSkis();
    rw::GameObject* board = s.engine.CreateObject("Board");
    auto* sparks = board->AddComponent<rwtest::HeroMessageLog>();
    // Puts an object with a log in the board's place, so that the spark messages sent to skisNow
    // can be read.
    s.ctl->skisNow = board;
    BarrierInformation* wall = s.Barrier(c.left ? kLeftLane : kRightLane);
    wall->supportSkis = true;
    if (c.left) s.ctl->MoveLeft(false);
    else s.ctl->MoveRight(false);
    s.Step(4);
    s.Touch(wall->gameObject(), c.left ? CollisionScene::kLeft : CollisionScene::kRight);
    EXPECT_EQ(s.ctl->handleJumpSkisWall, c.wall);
    EXPECT_EQ(s.ctl->mesAniRunNow, c.clip);
    EXPECT_EQ(sparks->calls, std::vector<std::string>{c.sparks});
    EXPECT_TRUE(s.ctl->mesStartJump);
    EXPECT_TRUE(s.ctl->stopMoveLeftRight);
    EXPECT_TRUE(Modules::useSkis);
    EXPECT_EQ(Modules::speedAddMoreUse, 1.0f) << "no stumble";
    // Keeps the place of the contact. The later check that x has changed shows that the hero was
    // really off the middle, without which ending at 0 would say little.
    const float x = s.pos().x;
    // The contact can repeat while the hero slides along the wall. A second start would send the
    // sparks again, and the log would hold two entries.
    s.Touch(wall->gameObject(), c.left ? CollisionScene::kLeft : CollisionScene::kRight);
    EXPECT_EQ(sparks->calls.size(), 1u) << "a ride in progress ignores the wall";
    s.RunUntil([&] { return s.ctl->handleJumpSkisWall == 0; }, 5.0);
    EXPECT_TRUE(s.ctl->mesStartBack) << "the apex starts the return";
    // The return from the apex has speedBack 1, half the 2 of a bump or of a ride broken off by a
    // roll.
    EXPECT_FLOAT_EQ(s.ctl->speedBack, 1.0f);
    s.RunUntil([&] { return s.ctl->doneBackHero; }, 10.0);
    EXPECT_NE(s.pos().x, x);
    EXPECT_FLOAT_EQ(s.pos().x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Walls, HeroWallRide,
    ::testing::Values(WallCase{"Left", true, false, 1, TypeAniRun::wallLeftSkis, "PlayParticle left"},
                      WallCase{"Right", false, false, 2, TypeAniRun::wallRightSkis, "PlayParticle right"},
                      WallCase{"LeftMagnet", true, true, 1, TypeAniRun::wallLeftSkisMagnet, "PlayParticle left"},
                      WallCase{"RightMagnet", false, true, 2, TypeAniRun::wallRightSkisMagnet,
                               "PlayParticle right"}),
    [](const auto& info) { return std::string(info.param.name); });

// This plain test can share its name with the parameterized ones, because those run under the
// prefix Walls.
TEST(HeroWallRide, ARollEndsTheRideWithAReturn) {
    CollisionScene s;
    Modules::totalSkis = 2;
    s.ctl->UseSkis();
    BarrierInformation* wall = s.Barrier(kLeftLane);
    wall->supportSkis = true;
    s.ctl->MoveLeft(false);
    s.Step(4);
    s.Touch(wall->gameObject(), CollisionScene::kLeft);
    ASSERT_EQ(s.ctl->handleJumpSkisWall, 1);
    // Rolling in mid-ride does not wait for the apex: the return starts within this call, before
    // another frame has run.
    s.ctl->MoveDown(false);
    EXPECT_TRUE(s.ctl->mesStartBack);
    EXPECT_FLOAT_EQ(s.ctl->speedBack, 2.0f);
}

// The wall has supportSkis set as in the rides, but there is no board. Both are needed for a ride;
// with the wall alone the hero is slowed, sent back, and the pursuer comes near.
TEST(HeroWallRide, OnFootAWallIsAnOrdinaryBump) {
    CollisionScene s;
    Modules::distanceEnemy = 2;
    BarrierInformation* wall = s.Barrier(kLeftLane);
    wall->supportSkis = true;
    s.ctl->MoveLeft(false);
    s.Step(4);
    s.Touch(wall->gameObject(), CollisionScene::kLeft);
    EXPECT_EQ(s.ctl->handleJumpSkisWall, 0);
    EXPECT_TRUE(s.ctl->mesStartBack);
    EXPECT_EQ(Modules::distanceEnemy, 1);
}

}  // namespace
