// Pick-ups: the decision, the reveal near the hero, hiding behind, the air
// lanes, the effect pools and the magnets.
#include <gtest/gtest.h>

#include "engine/physics/primitive_colliders.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "game/world/high_items_controller.h"
#include "game/world/magnet_controller.h"
#include "game/world/move_to_magnet.h"
#include "game/world/play_particle.h"
#include "world_fixtures.h"

using rw::Modules;
using rw::StatusGame;
using rw::TypeItems;

namespace {

// Gives each test a running game and an effects controller published through Modules::poolOthers,
// the way pick-ups reach it. The helpers make items that have not been started and effects that
// are idle, so each test decides when CallStart or an effect runs.
class ItemsTest : public rwtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Modules::statusGame = StatusGame::play;
        others = engine.CreateObject("PoolOthers");
        effects = others->AddComponent<rw::HighItemsController>();
        Modules::poolOthers = others;
    }
    // A pick-up with one child model, at a depth.
    rw::ItemInformation* Item(const std::string& name, float z, TypeItems kind = TypeItems::coin) {
        // The item is a live object and not a template. CallStart is left to the test, because
        // what it decides depends on the state in Modules at that moment.
        rw::GameObject* go = engine.CreateObject(name);
        go->transform()->SetPosition(glm::vec3(0, 1, z));
        auto* item = go->AddComponent<rw::ItemInformation>();
        item->typeItem = kind;
        item->meshShow = Child(go, "Mesh");
        return item;
    }
    // An effect with one particle child.
    rw::GameObject* Effect(const std::string& name) {
        rw::GameObject* go = Child(others, name);
        go->AddComponent<rw::PlayParticle>();
        // Adding the component to a live object starts it at once, before playOnAwake can be
        // cleared. It is stopped and emptied so that the pool sees a free effect.
        auto* ps = Child(go, "Burst")->AddComponent<rw::ParticleSystem>();
        ps->playOnAwake = false;
        ps->looping = false;
        ps->duration = 0.1f;
        ps->Stop();  // it started when it woke
        ps->Clear();
        return go;
    }
    // Looks at the model and not at the item: an item waiting for its reveal is active itself,
    // with only the model switched off.
    bool Visible(rw::ItemInformation* item) const { return item->meshShow->activeSelf(); }
    rw::GameObject* others = nullptr;
    rw::HighItemsController* effects = nullptr;
};

TEST_F(ItemsTest, ACoinStaysHiddenUntilFiftyAheadAndThenSparkles) {
    effects->listParCoins = {Effect("Sparkle")};
    auto* coin = Item("Coin", 60);
    coin->CallStart();
    EXPECT_TRUE(coin->startNow);
    EXPECT_TRUE(coin->checkShowItems);
    // Two frames at 60 show that the wait lasts, and is not just a first frame without the model.
    Frames(2);
    EXPECT_FALSE(Visible(coin));
    // Exactly 50, so the limit itself counts as near enough.
    coin->transform()->SetPosition(glm::vec3(0, 1, 50));
    Frames(1);
    EXPECT_TRUE(Visible(coin));
    EXPECT_FALSE(coin->checkShowItems);
    // The effect is moved and not copied, so it must have left the pool's children.
    EXPECT_EQ(others->transform()->Find("Sparkle"), nullptr);  // attached to the coin now
    EXPECT_NE(coin->transform()->Find("Sparkle"), nullptr);
}

TEST_F(ItemsTest, RevealNeedsTheCoinAheadOfTheHeroAndNoSparkleOnLowEffects) {
    effects->listParCoins = {Effect("Sparkle")};
    rw::GameObject* hero = engine.CreateObject("Hero");
    hero->transform()->SetPosition(glm::vec3(0, 0, 20));
    Modules::mainCharacter = hero;
    // A sparkle is free in the pool, so its absence at the end can only come from this level.
    Modules::reducedEffect = 2;
    auto* coin = Item("Coin", 10);
    coin->CallStart();
    Frames(1);
    EXPECT_FALSE(Visible(coin));  // behind the hero
    // The coin is now 5 ahead. It also shows that a frame spent behind the hero does not end the
    // wait for the reveal.
    hero->transform()->SetPosition(glm::vec3(0, 0, 5));
    Frames(1);
    EXPECT_TRUE(Visible(coin));
    EXPECT_EQ(coin->transform()->Find("Sparkle"), nullptr);
}

TEST_F(ItemsTest, FlightsRevealAirPickUpsAndKeepGroundCoinsHidden) {
    // Both items are at 40, inside the reveal distance of 50, so only the flight can keep one of
    // them hidden.
    auto* ground = Item("Ground", 40);
    auto* air = Item("Air", 40);
    air->heightItem = true;
    Modules::useRocket = true;
    ground->CallStart();
    EXPECT_FALSE(ground->gameObject()->activeSelf());  // not even started while flying
    // The refused start switched the object off, so it has to be switched on before it can be
    // started again. This time both items start on the ground and the flight begins afterwards.
    ground->gameObject()->SetActive(true);
    Modules::useRocket = false;
    ground->CallStart();
    air->CallStart();
    Modules::useRocket = true;
    Frames(1);
    EXPECT_FALSE(Visible(ground));
    EXPECT_TRUE(Visible(air));
    Modules::useRocket = false;
    // The ground coin was only held back: it appears in the first frame after the flight, with no
    // new start.
    Frames(1);
    EXPECT_TRUE(Visible(ground));
}

TEST_F(ItemsTest, PickUpsHideOnceBehindAndSpinWhileLive) {
    auto* key = Item("Key", 5, TypeItems::key);
    key->CallStart();
    EXPECT_FALSE(key->checkShowItems);  // only coins and air items wait for the reveal
    Frames(10, 0.02);
    const glm::vec3 angles = key->meshShow->transform()->localEulerAngles();
    // 10 frames of 0.02 s at 50 degrees per second make 10 degrees.
    EXPECT_NEAR(angles.y, 10 * 50.0f * 0.02f, 0.01);
    key->ResetItem();
    EXPECT_FALSE(key->startNow);
    EXPECT_NEAR(key->meshShow->transform()->localEulerAngles().y, 0.0f, 1e-3);
    // ResetItem cleared startNow, so the key must be started again before it can notice that it is
    // behind.
    key->CallStart();
    key->transform()->SetPosition(glm::vec3(0, 1, -10));
    Frames(1);
    // Here the whole object goes off, unlike an item waiting for its reveal, which hides only its
    // model.
    EXPECT_FALSE(key->gameObject()->activeSelf());
}

TEST_F(ItemsTest, MissionAndChallengeItemsNeedARunningSetAndShowItsModel) {
    rw::GameObject* model = engine.CreateObject("Gem", true);
    rw::GameObject* letter = engine.CreateObject("LetterB", true);
    auto* mission = Item("Mission", 45, TypeItems::missions);
    auto* challenge = Item("Challenge", 45, TypeItems::challenge);
    // No set is running yet, so both starts must refuse and switch the items off.
    mission->CallStart();
    challenge->CallStart();
    EXPECT_FALSE(mission->gameObject()->activeSelf());
    EXPECT_FALSE(challenge->gameObject()->activeSelf());
    Modules::dataMissionsUse = "set";
    Modules::dataChallengeUse = "word";
    Modules::listMissions = {rw::ListMissionsClass{nullptr, model, ""}};
    Modules::listChallenge = {rw::ListChallengeClass{"B", letter}};
    // The next letter is the first one not collected: with A in hand it is B, at index 1 of the
    // required word.
    Modules::listTextRequire = {"A", "B", "C"};
    Modules::listTextColect = {"A"};
    for (auto* item : {mission, challenge}) {
        // Undoes the refusal above, which left both objects switched off.
        item->gameObject()->SetActive(true);
        item->CallStart();
        EXPECT_TRUE(item->startNow);
    }
    // The model of the running set replaces the plain mesh, so meshShow now refers to an object
    // with the template's name.
    EXPECT_EQ(mission->meshShow->name(), "Gem");
    EXPECT_EQ(challenge->meshShow->name(), "LetterB");
    EXPECT_EQ(challenge->valueText, "B");
    EXPECT_EQ(challenge->indexText, 1);
    // A letter with no model hides its item.
    Modules::listTextColect = {"A", "B"};
    // With A and B collected the next letter is C, while listChallenge has a model for B only.
    challenge->CallStart();
    EXPECT_FALSE(challenge->gameObject()->activeSelf());
}

// Adds forty hidden air coins to the pool. In the lane tests they are used in list order, so
// Coin(i) is the i-th one placed, and a coin that is still inactive has not been used.
class AirLaneTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        for (int i = 0; i < 40; ++i) {
            rw::GameObject* c = Child(others, "AirCoin" + std::to_string(i));
            c->AddComponent<rw::ItemInformation>()->heightItem = true;
            c->SetActive(false);
            effects->listCoins.emplace_back(c);
        }
        effects->percentItems = 0;
    }
    rw::GameObject* Coin(int i) const { return effects->listCoins[i].get(); }
};

TEST_F(AirLaneTest, LanesChangeWithOneCoinHalfwayBetween) {
    Modules::useRocket = true;
    // Both lanes are equal, so the first coin is laid without a change of lane. Lanes lie 5 apart
    // in x, with lane 0 at x = 0.
    effects->indexLane = 0;
    effects->oldLane = 0;
    Frames(1);
    EXPECT_TRUE(Coin(0)->activeSelf());
    EXPECT_FLOAT_EQ(Coin(0)->transform()->position().y, 27.0f);
    EXPECT_FLOAT_EQ(Coin(0)->transform()->position().z, 50.0f);
    EXPECT_FALSE(effects->lockAllItem);
    // Spaced 5 apart: nothing new until the last coin has moved on.
    Frames(1);
    EXPECT_FALSE(Coin(1)->activeSelf());
    // A lane change from the middle to the right.
    effects->indexLane = 1;
    // New coins appear at depth 50. Moving the last one to 45 leaves the gap of 5 that lets the
    // next one be placed, and the same step is repeated below for every coin.
    Coin(0)->transform()->SetPosition(glm::vec3(0, 27, 45));
    Frames(1);
    // Halfway between lane 0 at x = 0 and lane 1 at x = 5. This one coin completes the change, so
    // oldLane already matches and the next coin lies at the full 5.
    EXPECT_FLOAT_EQ(Coin(1)->transform()->position().x, 2.5f);
    EXPECT_EQ(effects->oldLane, 1);
    Coin(1)->transform()->SetPosition(glm::vec3(2.5f, 27, 45));
    Frames(1);
    EXPECT_FLOAT_EQ(Coin(2)->transform()->position().x, 5.0f);
    // From the right back to the middle the marker is at 2.5 again.
    effects->indexLane = 0;
    Coin(2)->transform()->SetPosition(glm::vec3(5, 27, 45));
    Frames(1);
    EXPECT_FLOAT_EQ(Coin(3)->transform()->position().x, 2.5f);
    // The flight ends: every air pick-up goes.
    Modules::useRocket = false;
    Frames(1);
    EXPECT_TRUE(effects->lockAllItem);
    // These four are all the coins the flight has placed.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Coin(i)->activeSelf());
}

TEST_F(AirLaneTest, TheJumperPlacesTwoPowerUpsBesideTheLane) {
    // Three power-ups are on offer but only two lanes are free, so one of them must stay hidden.
    for (TypeItems kind : {TypeItems::magnet, TypeItems::jetpack, TypeItems::sneaker}) {
        rw::GameObject* go = Child(others, "Item");
        go->AddComponent<rw::ItemInformation>()->typeItem = kind;
        go->SetActive(false);
        effects->listItems.emplace_back(go);
    }
    effects->rangeChange = {4, 5};  // power-ups after 2 coins
    Modules::useJumper = true;
    // The coins run in the left lane at x = -5, which leaves the middle and the right lane for the
    // power-ups.
    effects->indexLane = -1;
    effects->oldLane = -1;
    Frames(1);
    Coin(0)->transform()->SetPosition(glm::vec3(-5, 27, 40));
    Frames(1);  // second coin: runCoinLane 2
    std::vector<float> lanes;
    for (const auto& h : effects->listItems)
        if (h->activeSelf()) lanes.push_back(h->transform()->position().x);
    // Sorted, so the result does not depend on which power-up went to which lane.
    std::sort(lanes.begin(), lanes.end());
    EXPECT_EQ(lanes, (std::vector<float>{0.0f, 5.0f}));
}

TEST_F(ItemsTest, EffectPoolsUseTheFirstFreeEffect) {
    rw::GameObject* a = Effect("EatA");
    rw::GameObject* b = Effect("EatB");
    effects->listParEatCoins = {a, b};
    effects->PlayEffectEatCoins(glm::vec3(1, 2, 3));
    EXPECT_TRUE(a->GetComponent<rw::PlayParticle>()->IsPlay());
    EXPECT_EQ(a->transform()->position(), glm::vec3(1, 2, 3));
    // The first effect is still playing, so the second one is taken.
    effects->PlayEffectEatCoins(glm::vec3(4, 5, 6));
    EXPECT_EQ(b->transform()->position(), glm::vec3(4, 5, 6));
    effects->PlayEffectEatCoins(glm::vec3(7, 8, 9));  // both busy: no effect
    EXPECT_EQ(a->transform()->position(), glm::vec3(1, 2, 3));
    // 1.6 s, long after bursts of 0.1 s, so the first effect is free to be used again.
    Frames(80);  // the bursts are over
    EXPECT_FALSE(a->GetComponent<rw::PlayParticle>()->IsPlay());
}

TEST_F(ItemsTest, MagnetPullsRevealedCoinsAndCountsThemOnArrival) {
    rw::GameObject* label = engine.CreateObject("Coins");
    auto* text = label->AddComponent<rw::Text>();
    Modules::textCoinPlay = label;
    rw::GameObject* piece = engine.CreateObject("Piece");
    auto* coin = Item("Coin", 3);
    // Keeps its world position, so the coin is still 3 ahead. The piece is remembered as the
    // parent it must return to.
    coin->transform()->SetParent(piece->transform(), true);
    auto* box = coin->gameObject()->AddComponent<rw::BoxCollider>();
    box->isTrigger = true;
    auto* hidden = Item("Hidden", 4);
    hidden->gameObject()->AddComponent<rw::BoxCollider>()->isTrigger = true;
    // Its object and its trigger stay on, so the hidden model is what keeps the magnet from taking
    // it.
    hidden->meshShow->SetActive(false);  // not revealed yet
    rw::GameObject* holder = engine.CreateObject("Magnet");
    auto* magnet = holder->AddComponent<rw::MagnetController>();
    magnet->speedMove = 0.5f;
    // 6 frames are 0.12 s, just enough for one scan.
    Frames(6);  // first scan after 0.1 s
    ASSERT_TRUE(rw::MoveToMagnet::Pulling(*coin->gameObject()));
    EXPECT_FALSE(rw::MoveToMagnet::Pulling(*hidden->gameObject()));
    // During the pull the coin belongs to no piece and its collider is off. Both must be put back
    // at the end, or the piece would lose a coin for its next use.
    EXPECT_EQ(coin->transform()->parent(), nullptr);
    EXPECT_FALSE(box->enabled());
    Frames(10);
    // The count and the label change on arrival and not when the pull begins.
    EXPECT_EQ(Modules::coinPlayer, 1);
    EXPECT_EQ(text->text, "1");
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_EQ(coin->transform()->parent(), piece->transform());
    EXPECT_TRUE(box->enabled());
    EXPECT_FALSE(coin->startNow);
    // The coin shows again on a later piece: the same pull starts over, from
    // leaving the piece to the count.
    EXPECT_FALSE(rw::MoveToMagnet::Pulling(*coin->gameObject()));
    // Position, object and model are put back by hand, as a later use of the piece would need. The
    // coin is not started, so the pull depends on the visible model and not on startNow.
    coin->transform()->SetPosition(glm::vec3(0, 1, 3));
    coin->gameObject()->SetActive(true);
    coin->meshShow->SetActive(true);
    Frames(6);
    ASSERT_TRUE(rw::MoveToMagnet::Pulling(*coin->gameObject()));
    EXPECT_EQ(coin->transform()->parent(), nullptr);
    EXPECT_FALSE(box->enabled());
    Frames(10);
    // One more and not two: the second pull counts once, just like the first.
    EXPECT_EQ(Modules::coinPlayer, 2);
    EXPECT_EQ(coin->transform()->parent(), piece->transform());
}

// A piece's coins get room for their pull components when the pool is made:
// one per coin, none for other pick-ups, and a coin's first pull takes it.
TEST_F(ItemsTest, APiecesCoinsKeepRoomForTheirFirstPull) {
    rw::GameObject* piece = engine.CreateObject("Piece");
    rw::ItemInformation* coin = nullptr;
    for (TypeItems kind : {TypeItems::coin, TypeItems::magnet, TypeItems::coin}) {
        auto* item = Item("Item", 3, kind);
        item->transform()->SetParent(piece->transform(), true);
        if (kind == TypeItems::coin) coin = item;
    }
    // The room is shared by all coins and may not be empty when the test begins, so the checks are
    // relative to this value.
    const size_t before = rw::MoveToMagnet::keptRoom();
    rw::MoveToMagnet::KeepRoomForCoins(*piece);
    // Of the three items two are coins, and the magnet adds nothing.
    EXPECT_EQ(rw::MoveToMagnet::keptRoom(), before + 2);
    // Only this coin gets a collider, so the scan finds it alone. One pull starts and one of the
    // two places is used up.
    coin->gameObject()->AddComponent<rw::BoxCollider>()->isTrigger = true;
    engine.CreateObject("Magnet")->AddComponent<rw::MagnetController>();
    Frames(6);  // first scan after 0.1 s
    ASSERT_TRUE(rw::MoveToMagnet::Pulling(*coin->gameObject()));
    EXPECT_EQ(rw::MoveToMagnet::keptRoom(), before + 1);
}

TEST_F(ItemsTest, ShoesPullOnlyCoinsPassedInTheHerosLane) {
    rw::GameObject* hero = engine.CreateObject("Hero");
    hero->transform()->SetPosition(glm::vec3(0, 5, 0));
    Modules::mainCharacter = hero;
    struct Case {
        glm::vec3 coin;
        bool pulled;
    };
    // The hero stands at x = 0, height 5 and z = 0. The first coin meets all conditions, and each
    // of the others breaks just one: side distance, height or having been passed.
    const Case cases[] = {
        {{0.4f, 1, -2}, true},
        {{1.0f, 1, -2}, false},  // another lane
        {{0, 6, -2}, false},     // above the hero
        {{0, 1, 2}, false},      // ahead
    };
    std::vector<rw::ItemInformation*> coins;
    for (const Case& c : cases) {
        auto* coin = Item("Coin", 0);
        coin->transform()->SetPosition(c.coin);
        coin->gameObject()->AddComponent<rw::SphereCollider>()->isTrigger = true;
        coins.push_back(coin);
    }
    // A child of the hero with no offset, so the shoes measure from the hero's own position.
    auto* shoes = Child(hero, "Shoes")->AddComponent<rw::MagnetController>();
    shoes->typeMagnet = rw::TypeMagnet::sneaker;
    shoes->speedMove = 0;  // stay put, so the decision is what is seen
    Frames(6);
    for (size_t i = 0; i < coins.size(); ++i)
        EXPECT_EQ(rw::MoveToMagnet::Pulling(*coins[i]->gameObject()), cases[i].pulled) << i;
    // The magnet power-up takes over from the shoes.
    for (auto* c : coins)
        if (auto* m = c->gameObject()->GetComponent<rw::MoveToMagnet>()) m->DestroyMe();
    // Gives the ended pull a frame to finish before the coins are shown again.
    Frames(1);
    // Switched on again so that a hidden object cannot be the reason why nothing is pulled.
    for (auto* c : coins) c->gameObject()->SetActive(true);
    Modules::useMagnet = true;
    // 0.2 s, longer than the 6 frames in which the shoes took the first coin, so without the
    // power-up it would be pulled again.
    Frames(10);
    for (auto* c : coins) EXPECT_FALSE(rw::MoveToMagnet::Pulling(*c->gameObject()));
}

}  // namespace
