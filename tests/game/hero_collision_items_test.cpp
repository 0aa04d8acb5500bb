// Pick-up triggers by item kind: coins counted with their effect and sound,
// trampolines and bonus roads placing the hero, the carried balloon, challenge
// letters, gates steering the camera, tunnel markers, and the balloon landing.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "game/world/high_items_controller.h"
#include "game/world/move_to_magnet.h"
#include "game/world/play_particle.h"
#include "tests/game/hero_collision_fixtures.h"

namespace {

using rw::ItemInformation;
using rw::Modules;
using rw::StatusGame;
using rw::TypeAniRun;
using rw::TypeItems;
using rwtest::CollisionScene;

// A collision scene with what a pick-up touches besides the hero: the pool that holds the coin and
// item effects, and the coin label. The Modules pointers are set here because the hero's trigger
// code is given nothing but a collider; the tests read the outcome back through coins, coinEffect
// and itemEffect.
struct PickupScene : CollisionScene {
    PickupScene() {
        rw::GameObject* others = engine.CreateObject("PoolOthers");
        effects = others->AddComponent<rw::HighItemsController>();
        Modules::poolOthers = others;
        coinEffect = Effect(others, "EatCoin");
        itemEffect = Effect(others, "EatItem");
        // One effect per list, so a test knows exactly which object has to play. With several in a
        // list, Played on a single one would not tell whether a pick-up started an effect at all.
        effects->listParEatCoins = {coinEffect};
        effects->listParEatItems = {itemEffect};
        rw::GameObject* label = engine.CreateObject("Coins");
        coins = label->AddComponent<rw::Text>();
        Modules::textCoinPlay = label;
    }
    // Builds a pooled effect as two objects, a PlayParticle on the outside and the particle system
    // on a child. The system is kept from starting by itself, then stopped and cleared, so that
    // Played can turn true only through the code under test.
    rw::GameObject* Effect(rw::GameObject* parent, const std::string& name) {
        rw::GameObject* go = engine.CreateObject(name);
        go->transform()->SetParent(parent->transform(), false);
        go->AddComponent<rw::PlayParticle>();
        rw::GameObject* burst = engine.CreateObject("Burst");
        burst->transform()->SetParent(go->transform(), false);
        auto* ps = burst->AddComponent<rw::ParticleSystem>();
        ps->playOnAwake = false;
        ps->looping = false;
        ps->Stop();
        ps->Clear();
        return go;
    }
    bool Played(rw::GameObject* effect) const { return effect->GetComponent<rw::PlayParticle>()->IsPlay(); }
    // A pick-up with a model child, as the track's pick-ups are.
    ItemInformation* Item(TypeItems kind, glm::vec3 pos) {
        // The model child matters to coins: one whose meshShow is inactive counts as not yet
        // revealed and is not taken. An item made here starts with its mesh active and so can be
        // picked up at once.
        ItemInformation* item = Pickup(kind, pos);
        rw::GameObject* mesh = engine.CreateObject("Mesh");
        mesh->transform()->SetParent(item->transform(), false);
        item->meshShow = mesh;
        return item;
    }
    // Calls the trigger handler directly with the item's box, without a physics step. The item can
    // therefore lie far from the hero, and the handler runs exactly once per call.
    void Enter(ItemInformation* item) { ctl->OnTriggerEnter(*item->gameObject()->GetComponent<rw::BoxCollider>()); }

    rw::HighItemsController* effects = nullptr;
    rw::GameObject* coinEffect = nullptr;
    rw::GameObject* itemEffect = nullptr;
    rw::Text* coins = nullptr;
};

// 30 units ahead of the hero, so a step of physics does not bring the two together and only Enter
// can trigger the pick-up.
constexpr glm::vec3 kAt{0, 1, 30};

TEST(HeroPickup, ACoinCountsShowsAndPlaysItsEffect) {
    PickupScene s;
    ItemInformation* coin = s.Item(TypeItems::coin, kAt);
    s.Enter(coin);
    EXPECT_EQ(Modules::coinPlayer, 1);
    EXPECT_EQ(s.coins->text, "1");
    EXPECT_TRUE(s.Played(s.coinEffect));
    EXPECT_FALSE(s.Played(s.itemEffect));
    // The effect belongs to the pool and not to the coin, so it has to be moved to where the coin
    // lay. It goes on playing there after the coin is hidden.
    EXPECT_EQ(s.coinEffect->transform()->position(), kAt);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    // A taken coin is hidden and its startNow cleared, but the object lives on, which is why the
    // test may still read it through the old pointer.
    EXPECT_FALSE(coin->startNow);
}

// Two reasons to refuse a touch, each on its own coin: a MoveToMagnet component that is pulling
// it, and an inactive mesh. The counter is checked after each contact, so a failure shows which of
// the two let the coin through.
TEST(HeroPickup, ACoinBeingPulledOrNotRevealedIsNotTakenByTouch) {
    PickupScene s;
    ItemInformation* pulled = s.Item(TypeItems::coin, kAt);
    pulled->gameObject()->AddComponent<rw::MoveToMagnet>()->myMagnet = s.hero;
    ItemInformation* hidden = s.Item(TypeItems::coin, kAt);
    hidden->meshShow->SetActive(false);
    s.ctl->OnTriggerEnter(*hidden->gameObject()->GetComponent<rw::BoxCollider>());
    EXPECT_EQ(Modules::coinPlayer, 0);
    EXPECT_TRUE(hidden->gameObject()->activeSelf());
    rw::Collider& pulledBox = *pulled->gameObject()->GetComponent<rw::BoxCollider>();
    s.ctl->OnTriggerEnter(pulledBox);
    EXPECT_EQ(Modules::coinPlayer, 0);
    EXPECT_FALSE(s.Played(s.coinEffect));
}

// The one pick-up test here that goes through physics instead of Enter. The coins start at z 2, 4
// and 6 and move 0.25 per step, so they reach the hero at z 0 after 8, 16 and 24 steps. After 60
// steps they have travelled 15 units and are well past. A total of exactly 3 also shows that no
// coin counts twice while it overlaps the hero.
TEST(HeroPickup, CoinsFlyingIntoTheHeroAreCollectedByPhysics) {
    PickupScene s;
    std::vector<ItemInformation*> line;
    for (int i = 0; i < 3; ++i) line.push_back(s.Item(TypeItems::coin, {0, 1.5f, 2.0f + 2.0f * i}));
    for (int f = 0; f < 60; ++f) {
        for (ItemInformation* c : line) {
            glm::vec3 p = c->transform()->position();
            p.z -= 0.25f;  // the track comes to the hero
            c->transform()->SetPosition(p);
        }
        s.Step();
    }
    EXPECT_EQ(Modules::coinPlayer, 3);
    EXPECT_EQ(s.coins->text, "3");
}

TEST(HeroPickup, OutsidePlayNothingIsTaken) {
    PickupScene s;
    // The fly scene stands for a state other than play; the same contact in play would count the
    // coin.
    Modules::statusGame = StatusGame::flyScene;
    ItemInformation* coin = s.Item(TypeItems::coin, kAt);
    s.Enter(coin);
    EXPECT_EQ(Modules::coinPlayer, 0);
    EXPECT_TRUE(coin->gameObject()->activeSelf());
}

// The kinds that share one reaction: the hero is put on the item, and the item stays in view.
struct PlacingCase {
    const char* name;
    TypeItems kind;
};

class HeroPlacingPickup : public ::testing::TestWithParam<PlacingCase> {};

TEST_P(HeroPlacingPickup, PutsTheHeroOnTheItemWhichStaysVisible) {
    PickupScene s;
    // The position differs from the hero's on every axis so that the result tells which ones are
    // taken over: x 5 and y 0.5 come from the item, while the item's z of 0.4 is dropped and the
    // hero stays at z 0.
    ItemInformation* item = s.Item(GetParam().kind, {5, 0.5f, 0.4f});
    s.Enter(item);
    EXPECT_EQ(s.pos(), glm::vec3(5, 0.5f, 0));
    EXPECT_TRUE(item->gameObject()->activeSelf());
    // Visible does not mean untouched: startNow is cleared as for a hidden item, only the
    // deactivation is left out.
    EXPECT_FALSE(item->startNow);
    EXPECT_TRUE(s.Played(s.itemEffect));
}

INSTANTIATE_TEST_SUITE_P(Kinds, HeroPlacingPickup,
                         ::testing::Values(PlacingCase{"Trampoline", TypeItems::trampoline},
                                           PlacingCase{"RoadBonus", TypeItems::roadBonus}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HeroPickup, OtherKindsAreHiddenWithTheItemEffect) {
    PickupScene s;
    for (TypeItems kind : {TypeItems::key, TypeItems::magnet, TypeItems::mysteryBox}) {
        ItemInformation* item = s.Item(kind, kAt);
        s.Enter(item);
        EXPECT_FALSE(item->gameObject()->activeSelf()) << static_cast<int>(kind);
        EXPECT_FALSE(item->startNow);
        EXPECT_TRUE(s.Played(s.itemEffect));
        // The effect is shared by the three kinds. Without stopping and clearing it, the first
        // kind would leave it playing and the check would pass for the others even if they started
        // nothing.
        s.itemEffect->GetComponentInChildren<rw::ParticleSystem>()->Stop();
        s.itemEffect->GetComponentInChildren<rw::ParticleSystem>()->Clear();
    }
    EXPECT_EQ(Modules::coinPlayer, 0);
}

TEST(HeroPickup, AChallengeLetterIsHandedOn) {
    PickupScene s;
    ItemInformation* letter = s.Item(TypeItems::challenge, kAt);
    // Text and index are set to values the controller must copy over before the letter is hidden;
    // both are read back from the controller, not from the item.
    letter->valueText = "R";
    letter->indexText = 2;
    s.Enter(letter);
    EXPECT_EQ(s.ctl->valueChallenge, "R");
    EXPECT_EQ(s.ctl->indexChallenge, 2);
    EXPECT_FALSE(letter->gameObject()->activeSelf());
}

// The ride starts by hanging a balloon on the hero with its collider off, so it cannot cause
// contacts of its own. The hero moves to the balloon's x and y but keeps z 0, while the balloon
// keeps its world position at z 0.3.
TEST(HeroPickup, ABalloonIsCarriedAndAnEarlierOneDropped) {
    PickupScene s;
    ItemInformation* first = s.Item(TypeItems::balloon, {-5, 1, 0.3f});
    s.Enter(first);
    // A handle reads as null once its object is destroyed, so it can prove below that the first
    // balloon is gone; a plain pointer would dangle.
    rw::Handle<rw::GameObject> carried = s.ctl->myHotAirBalloon;
    ASSERT_TRUE(carried.get());
    EXPECT_EQ(carried->transform()->parent(), s.hero->transform());
    EXPECT_EQ(carried->transform()->position(), glm::vec3(-5, 1, 0.3f)) << "keeps its world placement";
    EXPECT_FALSE(carried->GetComponent<rw::BoxCollider>()->enabled());
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_FALSE(s.Played(s.itemEffect));
    EXPECT_EQ(s.pos(), glm::vec3(-5, 1, 0));
    EXPECT_EQ(Modules::statusGame, StatusGame::flyScene);
    // The first pick-up switched to the fly scene, in which nothing is taken, so play has to be
    // restored before the second can count.
    Modules::statusGame = StatusGame::play;  // a later balloon, after the first ride
    ItemInformation* second = s.Item(TypeItems::balloon, {0, 1, 0.3f});
    s.Enter(second);
    s.Step();
    EXPECT_FALSE(carried.get()) << "the first balloon is gone";
    ASSERT_TRUE(s.ctl->myHotAirBalloon.get());
    EXPECT_EQ(s.ctl->myHotAirBalloon->transform()->parent(), s.hero->transform());
}

TEST(HeroPickup, AGateTurnsTheCameraToItsPointForTwoSeconds) {
    PickupScene s;
    rw::GameObject* piece = s.engine.CreateObject("Piece");
    ItemInformation* gate = s.Item(TypeItems::nextGate, kAt);
    // The gate starts as a child of a track piece, keeping its world position. Entering it must
    // detach it, so that it does not depend on that piece while the camera follows its point.
    gate->transform()->SetParent(piece->transform(), true);
    rw::GameObject* point = s.engine.CreateObject("Point");
    point->transform()->SetParent(gate->transform(), false);
    gate->pointFllow = point;
    rw::Handle<rw::GameObject> gateHandle(gate->gameObject());
    s.Enter(gate);
    EXPECT_EQ(s.ctl->itemCamera.get(), gate->gameObject());
    EXPECT_EQ(gate->transform()->parent(), nullptr);
    EXPECT_EQ(s.Cam()->objectFollow.get(), point);
    EXPECT_FLOAT_EQ(s.Cam()->timeFollow, 0.5f);
    EXPECT_TRUE(gate->gameObject()->activeSelf());
    EXPECT_TRUE(gate->startNow) << "no reset";
    EXPECT_FALSE(s.Played(s.itemEffect));
    // 1.9 s is just short of the two seconds and 2.1 s just past them. In between the camera
    // returns to the hero, its follow time drops from 0.5 back to 0.25, and the gate is destroyed.
    s.Seconds(1.9);
    EXPECT_EQ(s.Cam()->objectFollow.get(), point);
    s.Seconds(0.2);
    EXPECT_EQ(s.Cam()->objectFollow.get(), s.hero);
    EXPECT_FLOAT_EQ(s.Cam()->timeFollow, 0.25f);
    EXPECT_FALSE(gateHandle.get());
    EXPECT_FALSE(s.ctl->itemCamera.get());
}

// Without pointFllow there is nothing for the camera to follow, so the gate is not even remembered
// in itemCamera and keeps its startNow.
TEST(HeroPickup, AGateWithoutAPointIsLeftAlone) {
    PickupScene s;
    ItemInformation* gate = s.Item(TypeItems::nextGate, kAt);
    s.Enter(gate);
    EXPECT_TRUE(gate->gameObject()->activeSelf());
    EXPECT_TRUE(gate->startNow);
    EXPECT_FALSE(s.ctl->itemCamera.get());
}

// The order matters: the entry first turns the flag off, so the exit's check proves that it was
// turned on again. Both markers stay active and play no effect.
TEST(HeroPickup, TunnelMarkersLockAndUnlockTheHeadStart) {
    PickupScene s;
    ItemInformation* entry = s.Item(TypeItems::startTunner, kAt);
    ItemInformation* exit = s.Item(TypeItems::endTunner, kAt);
    s.Enter(entry);
    EXPECT_FALSE(Modules::allowUseHoverbike);
    EXPECT_TRUE(entry->gameObject()->activeSelf());
    s.Enter(exit);
    EXPECT_TRUE(Modules::allowUseHoverbike);
    EXPECT_TRUE(exit->gameObject()->activeSelf());
    EXPECT_FALSE(s.Played(s.itemEffect));
}

TEST(HeroBalloonLanding, ParksTheBalloonOnTheFloorAndDropsItLater) {
    PickupScene s;
    ItemInformation* balloon = s.Item(TypeItems::balloon, {0, 1, 0.2f});
    s.Enter(balloon);
    rw::Handle<rw::GameObject> carried = s.ctl->myHotAirBalloon;
    ASSERT_TRUE(carried.get());
    // Landing needs all three of these: the fly scene, the balloonDriver clip and checkFalling.
    // They are set by hand instead of playing the flight through.
    Modules::statusGame = StatusGame::flyScene;
    s.ctl->mesAniRunNow = TypeAniRun::balloonDriver;
    s.ctl->checkFalling = true;
    rw::GameObject* floor = s.Other({0, -0.5f, 30});
    s.Touch(floor, CollisionScene::kFeet);
    EXPECT_FALSE(s.ctl->checkFalling);
    EXPECT_EQ(s.ctl->mesAniRunNow, TypeAniRun::balloonDown);
    // Once hung on the floor the balloon moves with it and no longer with the hero. It is removed
    // between 2.9 and 3.1 s after the landing.
    EXPECT_EQ(carried->transform()->parent(), floor->transform());
    s.Seconds(2.9);
    EXPECT_TRUE(carried.get());
    s.Seconds(0.2);
    EXPECT_FALSE(carried.get());
}

// Same contact and same state as in a real landing except for the clip, balloonUp instead of
// balloonDriver. checkFalling staying true shows that the feet contact was passed over and a later
// one can still land the hero.
TEST(HeroBalloonLanding, InAFlightWithoutTheRideClipALandingIsNothing) {
    PickupScene s;
    Modules::statusGame = StatusGame::flyScene;
    s.ctl->mesAniRunNow = TypeAniRun::balloonUp;
    s.ctl->checkFalling = true;
    s.Touch(s.Other({0, -0.5f, 30}), CollisionScene::kFeet);
    EXPECT_TRUE(s.ctl->checkFalling);
}

}  // namespace
