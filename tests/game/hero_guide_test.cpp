// The first-run guide: each move advances only its own step, the texts come
// from the current language, and the board step ends the guide or hands over
// to the head start.
#include <gtest/gtest.h>

#include "engine/platform/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/hero/button_item_buy.h"
#include "game/world/item_add_hero.h"
#include "game/input/page_main_game_input.h"
#include "game/text/all_languages.h"
#include "tests/game/hero_fixtures.h"

namespace {

using rw::AllLanguages;
using rw::Modules;
using rwtest::HeroScene;

// Used both for Modules::indexLanguage and to index the expected texts, so the two must stay the
// same.
constexpr int kLanguage = 2;

// The hero scene plus the guide's panel and the page input that drives it. Once constructed, the
// guide is already running at step 0, so a test that changes what the guide reads at its start has
// to start it again.
struct GuideScene : HeroScene {
    rw::GameObject* panel;
    rw::Text* text;
    rw::GameObject* arrow;
    rw::GameObject* icon;
    rw::PageMainGameInput* input;

    // The panel, the language and the "YES" have to be in place before StartGuide, which shows the
    // first text at once. Label, arrow and icon are not registered one by one: Modules receives
    // the panel, and they hang below it under their names.
    GuideScene() {
        panel = engine.CreateObject("PanelGameGuide");
        rw::GameObject* label = engine.CreateObject("TextGuide");
        text = label->AddComponent<rw::Text>();
        arrow = engine.CreateObject("ArrowGuide");
        icon = engine.CreateObject("IconItemBuy");
        for (rw::GameObject* part : {label, arrow, icon}) part->transform()->SetParent(panel->transform(), false);
        Modules::panelGameGuide = panel;
        Modules::indexLanguage = kLanguage;
        // The base constructor set this to "NO", which would leave the guide off.
        Modules::gameGuide = "YES";
        input = engine.CreateObject("Page")->AddComponent<rw::PageMainGameInput>();
        input->ResetGuide();
        input->StartGuide();
    }
    // The texts are loaded once per suite and are not part of the state that each scene resets, so
    // the scenes in a suite can share them.
    static void SetUpTexts() { AllLanguages::Load(RW_CONTENT_DIR); }
    // The boost-button column with the head-start button: its count and its
    // lock. Call before the guide starts again.
    rw::GameObject* AddHeadStartButton() {
        // The button is given by name and position in the tree: "headStart" below the column, with
        // "Number" and "IconLock" below it. Modules is handed the column, not the button.
        rw::GameObject* column = engine.CreateObject("ContainButtonBuy");
        rw::GameObject* button = Child(column, "headStart");
        button->AddComponent<rw::ButtonItemBuy>();
        Child(button, "Number")->AddComponent<rw::Text>();
        Child(button, "IconLock")->AddComponent<rw::Image>();
        Modules::containButtonBuy = column;
        return button;
    }
    rw::GameObject* Child(rw::GameObject* parent, const char* name) {
        rw::GameObject* go = engine.CreateObject(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    // Lets the lane change, jump and roll all end, since a gesture made during another may be
    // queued instead of started. Reaching the limit of 3 seconds is not reported here; a move
    // still running would show up in the checks that follow.
    void Finish() { RunUntil([&] { return ctl->doneMoveLeftRight && ctl->doneJumpHero && !ctl->isDown; }, 3.0); }
    float arrowAngle() const { return arrow->transform()->localEulerAngles().z; }
};

class HeroGuide : public ::testing::Test {
protected:
    static void SetUpTestSuite() { GuideScene::SetUpTexts(); }
};

// Makes no move of its own: all that it checks was set by the constructor's ResetGuide and
// StartGuide. The icon points at the head-start button and so stays hidden until that step.
TEST_F(HeroGuide, StartShowsTheFirstInstruction) {
    GuideScene s;
    EXPECT_EQ(Modules::stepGuide, 0);
    EXPECT_EQ(s.text->text, AllLanguages::playSwipeLeft[kLanguage]);
    EXPECT_FALSE(s.icon->activeSelf());
    EXPECT_FALSE(Modules::allowUseHoverbike) << "head starts wait for their step";
}

TEST_F(HeroGuide, EachGestureAdvancesOnlyItsStep) {
    GuideScene s;
    s.ctl->MoveUp(true);  // not asked for yet: moves, but no step
    // The jump has to be over before the loop, so that the first asked-for gesture starts from a
    // running hero.
    s.Finish();
    EXPECT_EQ(Modules::stepGuide, 0);
    struct Step {
        // A pointer to member lets one loop drive the four moves. The `true` passed to each is the
        // same argument the other tests use for a move.
        void (rw::HeroController::*move)(bool);
        const std::vector<std::string>* text;
        float arrow;  // < 0: hidden
    };
    // Text and arrow are those shown after the move, so they belong to the next instruction:
    // MoveLeft at step 0 leads to step 1, "swipe right" and an arrow at 180 degrees. MoveDown
    // leads to the board step, which has no arrow.
    const Step steps[] = {{&rw::HeroController::MoveLeft, &AllLanguages::playSwipeRight, 180},
                          {&rw::HeroController::MoveRight, &AllLanguages::playSwipeUp, 270},
                          {&rw::HeroController::MoveUp, &AllLanguages::playSwipeDown, 90},
                          {&rw::HeroController::MoveDown, &AllLanguages::playUseHoverboard, -1}};
    for (int i = 0; i < 4; ++i) {
        (s.ctl->*steps[i].move)(true);
        EXPECT_EQ(Modules::stepGuide, i + 1);
        EXPECT_EQ(s.text->text, (*steps[i].text)[kLanguage]);
        EXPECT_EQ(s.arrow->activeSelf(), steps[i].arrow >= 0);
        if (steps[i].arrow >= 0) {
            EXPECT_NEAR(s.arrowAngle(), steps[i].arrow, 0.01f);
        }
        s.Finish();
    }
}

// The guide is still at step 0, so the request is refused and must not cost a board: the stock
// stays at the 5 it has after a reset.
TEST_F(HeroGuide, BoardsOnlyAtTheBoardStep) {
    GuideScene s;
    s.ctl->UseSkis();
    EXPECT_FALSE(Modules::useSkis);
    EXPECT_EQ(Modules::totalSkis, 5);
}

TEST_F(HeroGuide, BoardStepEndsTheGuideWithoutHeadStarts) {
    GuideScene s;
    Modules::LoadDataSave();  // as at start-up: saves from here on use the device's key
    // Loading overwrites the values in Modules, so the language, the guide flag and the stock are
    // set again after it.
    Modules::indexLanguage = kLanguage;
    Modules::gameGuide = "YES";
    Modules::totalSkis = 5;
    Modules::stepGuide = 4;
    // The empty stock of head starts decides this case: with nothing to hand over to, using the
    // board ends the guide. The next test differs in having 2.
    Modules::totalHeadStart = 0;
    s.ctl->UseSkis();
    EXPECT_TRUE(Modules::useSkis);
    EXPECT_EQ(Modules::totalSkis, 4);
    EXPECT_EQ(Modules::gameGuide, "NO");
    EXPECT_EQ(s.text->text, AllLanguages::playBeginMove[kLanguage]);
    // Saved: a fresh load sees the guide done.
    Modules::gameGuide = "YES";
    // The flag was put back to "YES" in memory just before, so a "NO" after this load can only
    // come from the store.
    Modules::LoadDataSave();
    EXPECT_EQ(Modules::gameGuide, "NO");
    EXPECT_TRUE(s.panel->activeSelf());
    // Runs 63 frames (1.05 s at 60 per second). The closing text is still up right after the move
    // and must be gone by then.
    s.Seconds(1.05);
    EXPECT_FALSE(s.panel->activeSelf());
}

// The board is used as in the test above, but with head starts in stock the guide goes on: step 5,
// the lock opened, the icon shown and the flag still "YES".
TEST_F(HeroGuide, BoardStepHandsOverToTheHeadStart) {
    GuideScene s;
    Modules::stepGuide = 4;
    Modules::totalHeadStart = 2;
    s.ctl->UseSkis();
    EXPECT_EQ(Modules::stepGuide, 5);
    EXPECT_EQ(Modules::gameGuide, "YES");
    EXPECT_TRUE(Modules::allowUseHoverbike);
    EXPECT_TRUE(s.icon->activeSelf());
    EXPECT_EQ(s.text->text, AllLanguages::playUseHoverbike[kLanguage]);
    EXPECT_TRUE(Modules::useSkis);
}

// The guide stands at the right step, so only the empty stock can stop the move. It waits there
// instead of advancing without a board.
TEST_F(HeroGuide, NoBoardsNoWayPastTheBoardStep) {
    GuideScene s;
    Modules::stepGuide = 4;
    Modules::totalSkis = 0;
    s.ctl->UseSkis();
    EXPECT_EQ(Modules::stepGuide, 4);
    EXPECT_FALSE(Modules::useSkis);
}

TEST_F(HeroGuide, LiveRaceSkipsTheGuideWithoutStoringIt) {
    GuideScene s;
    Modules::LoadDataSave();
    Modules::gameGuide = "YES";
    Modules::startViewOnline = true;
    // Started a second time because the constructor's start ran before startViewOnline was set.
    s.input->StartGuide();
    EXPECT_EQ(Modules::gameGuide, "NO");
    // Reloading tells the two states apart: the "NO" existed in memory only, and the load brings
    // back "YES", so the player still gets the guide in a normal run.
    Modules::LoadDataSave();
    EXPECT_EQ(Modules::gameGuide, "YES");
}

TEST_F(HeroGuide, BoardFromStockOutsideTheGuide) {
    GuideScene s;
    Modules::gameGuide = "NO";
    s.ctl->UseSkis();
    EXPECT_TRUE(Modules::useSkis);
    EXPECT_EQ(s.ctl->typeAniRun, rw::TypeAniRun::runSkis);
    // A second request while riding must change nothing. The stock is checked after both calls, so
    // 5 to 4 means that only the first one took a board.
    s.ctl->UseSkis();
    EXPECT_EQ(Modules::totalSkis, 4) << "one board at a time";
}

// The guide's last step is the head-start button, locked until the board step
// hands over to it.
TEST_F(HeroGuide, GuideLocksTheHeadStartButtonUntilItsStep) {
    GuideScene s;
    rw::GameObject* button = s.AddHeadStartButton();
    Modules::totalHeadStart = 2;
    // Opened on purpose first, so that the closed lock checked below must come from starting the
    // guide again.
    Modules::SetAllowHoverbike(true);
    s.input->ResetGuide();
    s.input->StartGuide();
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FALSE(Modules::allowUseHoverbike);
    EXPECT_TRUE(Modules::GetChildGameObject(button, "IconLock")->GetComponent<rw::Image>()->enabled());
}

// One tap on the head-start button. `ends` is the single expected outcome, from which the step,
// the stock, the icon, the stored flag and the panel are all derived.
struct HeadStartTapCase {
    const char* name;
    int step;
    rw::StatusGame status;
    bool locked;
    bool ends;  // the tap ends the guide
};

class HeroGuideHeadStart : public ::testing::TestWithParam<HeadStartTapCase> {
protected:
    static void SetUpTestSuite() { GuideScene::SetUpTexts(); }
};

TEST_P(HeroGuideHeadStart, TheTapEndsTheGuideOnlyAtItsStep) {
    const HeadStartTapCase& c = GetParam();
    GuideScene s;
    Modules::LoadDataSave();  // as at start-up: the guide's end is stored
    Modules::indexLanguage = kLanguage;
    Modules::gameGuide = "YES";
    rw::GameObject* button = s.AddHeadStartButton();
    Modules::totalHeadStart = 2;
    s.input->ResetGuide();
    s.input->StartGuide();
    Modules::stepGuide = 4;
    // Every row first goes through the real hand-over, which shows the icon and opens the lock.
    // The row's step, lock and status are set after it, so a refused tap is seen to leave that
    // state as it was.
    s.ctl->UseSkis();  // the board step hands over to the head start
    ASSERT_EQ(Modules::stepGuide, 5);
    Modules::stepGuide = c.step;
    Modules::SetAllowHoverbike(!c.locked);
    Modules::statusGame = c.status;

    button->GetComponent<rw::ButtonItemBuy>()->ClickButton();
    // A tap that counts moves step 5 to 6 and takes one of the 2 head starts. A refused tap keeps
    // the row's own step and both head starts.
    EXPECT_EQ(Modules::stepGuide, c.ends ? 6 : c.step);
    EXPECT_EQ(Modules::gameGuide, c.ends ? "NO" : "YES");
    EXPECT_EQ(s.icon->activeSelf(), !c.ends) << "the pointer at the button";
    EXPECT_EQ(Modules::totalHeadStart, c.ends ? 1 : 2) << "the tap that ends the guide spends a head start";
    EXPECT_EQ(Modules::useCable, c.ends) << "and flies it";
    EXPECT_TRUE(button->activeSelf()) << "one is left";
    if (c.ends) {
        EXPECT_EQ(s.text->text, AllLanguages::playBeginMove[kLanguage]);
    }
    // Neither "YES" nor "NO", so the value read after the load cannot be left over from memory.
    Modules::gameGuide = "";
    Modules::LoadDataSave();
    EXPECT_EQ(Modules::gameGuide, c.ends ? "NO" : "YES") << "as stored";
    // The Paused row would otherwise spend these frames in pause. Back in play, the panel goes
    // only where the tap ended the guide.
    Modules::statusGame = rw::StatusGame::play;
    s.Seconds(1.05);
    EXPECT_EQ(s.panel->activeSelf(), !c.ends);
}

// The first row meets all the conditions; each of the others breaks one of them: the step, the
// lock or the running game.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeroGuideHeadStart,
    ::testing::Values(HeadStartTapCase{"AtItsStep", 5, rw::StatusGame::play, false, true},
                      HeadStartTapCase{"BeforeItsStep", 4, rw::StatusGame::play, false, false},
                      HeadStartTapCase{"Locked", 5, rw::StatusGame::play, true, false},
                      HeadStartTapCase{"Paused", 5, rw::StatusGame::pause, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroGuide, ARiddenBoardIsWornUntilItIsLost) {
    GuideScene s;
    Modules::gameGuide = "NO";
    rw::GameObject* bone = s.Child(s.hero, "BoneSkis");
    // The board template, kept hidden in the scene like the game's.
    rw::GameObject* templates = s.engine.CreateObject("Templates");
    // The template's parent is inactive, so the check below that the worn board is active in the
    // hierarchy shows that it left this branch for the hero's.
    templates->SetActive(false);
    rw::GameObject* board = s.Child(templates, "Board001");
    rw::SetupItemBody placement;
    // The placement carries the hero's own codeBody and names the bone to hang from. It is filled
    // in before the board is given to the hero, because UseSkis builds the worn board from it.
    placement.codeBody = s.ctl->codeBody;
    placement.nameBoneAdd = "BoneSkis";
    placement.localPoint = {0, 0.12f, 0};
    board->AddComponent<rw::ItemAddHero>()->setupItem = {placement};
    // A child of the template, looked up again under the worn board to show that the whole tree is
    // there and not just its root.
    s.Child(board, "Deck");
    s.ctl->mySkis = board;

    s.ctl->UseSkis();
    rw::GameObject* worn = s.ctl->skisNow.get();
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->name(), "Skis");
    EXPECT_EQ(worn->transform()->parent(), bone->transform());
    EXPECT_TRUE(worn->activeInHierarchy()) << "seen under the hero";
    EXPECT_NEAR(worn->transform()->localPosition().y, 0.12f, 1e-5f);
    EXPECT_NE(Modules::GetChildGameObject(worn, "Deck"), nullptr);

    s.ctl->RebornSkis();  // the board takes a crash and is lost
    // One frame passes before the checks, so that the removal of the board has taken effect both
    // in the handle and in the hero's children.
    s.Step();
    EXPECT_EQ(s.ctl->skisNow.get(), nullptr);
    EXPECT_EQ(Modules::GetChildGameObject(s.hero, "Skis"), nullptr);
    EXPECT_FALSE(Modules::useSkis);
}

}  // namespace
