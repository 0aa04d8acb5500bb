// The main page: the menu tableau picked by code, the play path from another
// page, the opening sequence, the menu counters' floating gains and falls,
// the buttons of pages and boxes that may not exist yet, the record button
// and the live race's locked pause.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/hero/enemy_controller.h"
#include "game/hero/hero_controller.h"
#include "game/hero/skis_controller.h"
#include "game/input/page_main_game_input.h"
#include "game/screens/page_main_game.h"
#include "game/services/record_service.h"
#include "game/state/button_status.h"
#include "game/state/message_pause_game.h"
#include "game/state/message_save_me.h"
#include "game/state/localized_label.h"
#include "game/state/modules.h"
#include "tests/game/screens_fixtures.h"

namespace {

using rw::GameObject;
using rw::Modules;
using rw::PageMainGame;
using rw::StatusGame;
using Step = rw::PageMainGame::OpeningStep;

// The fixed step of all ticks here. Game time is the number of frames times this, so the timing
// checks do not depend on how fast the machine is.
constexpr double kFrame = 1.0 / 60.0;

// A box that counts the calls of its fill operations.
class BoxProbe final : public rw::Component {
    RW_COMPONENT(BoxProbe)

public:
    int fills = 0;
    void Fill() { ++fills; }
    // Three names lead to one counter, so the probe can stand for a box or a page whichever of
    // these methods opens it. The count tells how often it was filled, not under which name.
    void Reflect(rw::Reflector& r) override {
        for (const char* name : {"StartShowMessage", "ShowMessageBox", "CallStart"}) r.Method(name, &BoxProbe::Fill);
    }
};

// A recorder whose answers the test sets.
struct FakeRecorder final : rw::RecordService {
    bool ready = true;
    bool video = false;
    int calls = 0;
    // Counts each request, refused ones included, so a test can tell "asked and refused" from
    // "never asked".
    bool Answer() {
        ++calls;
        return ready;
    }
    bool StartRecord() override { return Answer(); }
    bool PauseRecord() override { return Answer(); }
    bool ResumeRecord() override { return Answer(); }
    bool StopRecord() override { return Answer(); }
    // A completed share takes the video off offer, as the recorder's does.
    bool ShareRecord() override {
        // The video goes away just when the share was accepted; a refused share leaves it on
        // offer.
        if (Answer()) video = false;
        return ready;
    }
    // A query and not an action, so it does not raise the count. A test expecting 0 calls still
    // allows the page to look whether a video exists.
    bool AvailableVideo() const override { return video; }
};

// The main page on a main camera, with its layers, two hero templates and
// two boards, the pursuer's template, a menu counter and the boxes the tests
// open; every other page and box is absent.
struct MainPageScene {
    // Declared before the engine: components are registered and Modules is reset before any object
    // exists, and the reset at the end runs after the engine is gone.
    rwtest::ScreensState state;
    rw::Engine engine;
    GameObject* camera = nullptr;
    PageMainGame* page = nullptr;
    GameObject* contain = nullptr;
    GameObject* menu = nullptr;
    GameObject* play = nullptr;
    GameObject* rate = nullptr;
    GameObject* pause = nullptr;
    GameObject* templates = nullptr;
    GameObject* parentKey = nullptr;

    explicit MainPageScene(const std::string& heroCode = "001", const std::string& boardCode = "001",
                           bool introAnimation = false) {
        // Set after the reset done by state and before the page wakes, which picks its hero and
        // board by these codes.
        Modules::codeHeroUse = heroCode;
        Modules::codeSkisUse = boardCode;
        templates = engine.CreateObject("Templates");
        // The templates' parent is hidden before anything is put under it, so heroes, boards and
        // the pursuer kept here do not act in the scene themselves; the page shows copies of them.
        templates->SetActive(false);
        Modules::listHeroUse = {Template("prefabs/hero_001.json", "HeroA"), Template("prefabs/hero_001.json", "HeroB")};
        // Both heroes come from the same prefab. The changed id is what the code is matched
        // against, and the changed name lets a test see which template was copied. The boards are
        // set up the same way.
        Modules::listHeroUse[1]->GetComponent<rw::HeroController>()->idHero = "007";
        Modules::listSkisUse = {Template("prefabs/board_001.json", "BoardA"),
                                Template("prefabs/board_001.json", "BoardB")};
        Modules::listSkisUse[1]->GetComponent<rw::SkisController>()->idSkis = "002";
        contain = engine.CreateObject("ContainMainGame");
        menu = Child(contain, "Menu");
        play = Child(contain, "Play");
        parentKey = Child(menu, "ParentKey");
        rate = Box("RateBox");
        pause = Box("PauseBox");
        GameObject* effect = Child(templates, "EffectAddPoint");
        Child(effect, "TextXPoint")->AddComponent<rw::Text>();
        Modules::panelEffectAddPoint = effect;

        camera = engine.CreateObject("Main Camera");
        // The camera stays hidden while its components are added and wired, and is shown as the
        // last step. The page then wakes with its containers, boxes and templates in place.
        camera->SetActive(false);
        camera->SetTag("MainCamera");
        camera->AddComponent<rw::Camera>();
        // Without an animator there is no flight to wait for, and the opening goes from the tap to
        // the walk within a frame. Tests that are not about the intro leave it out.
        if (introAnimation)
            camera->AddComponent<rw::Animator>()->SetController(rw::ControllerLibrary::Get("camera_intro"));
        auto* input = camera->AddComponent<rw::PageMainGameInput>();
        // The pause box is the one box known to the input component, and the same object is handed
        // to the page, so the back key and the pause button open the same thing.
        input->listMessageBox = {pause};
        input->mesPauseGame = pause;
        page = camera->AddComponent<PageMainGame>();
        page->containMainGame = contain;
        page->containUIMenu = menu;
        page->containUIPlay = play;
        page->rateBox = rate;
        page->mesPauseGame = pause;
        page->parentKey = parentKey;
        page->panelEffectAddPoint = effect;
        page->enemyLeft = Template("prefabs/enemy.json", "Enemy");
        camera->SetActive(true);
    }

    GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* go = engine.CreateObject(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    // Instantiated straight under the hidden parent, so the object is never active, not even for
    // the moment before it is renamed or given another id.
    GameObject* Template(const char* prefab, const std::string& name) {
        GameObject* go = engine.Instantiate(*rw::Content::LoadPrefab(prefab), templates->transform());
        go->SetName(name);
        return go;
    }
    GameObject* Box(const std::string& name) {
        GameObject* box = engine.CreateObject(name);
        box->AddComponent<BoxProbe>();
        box->SetActive(false);
        return box;
    }
    int Fills(const GameObject* box) const { return box->GetComponent<BoxProbe>()->fills; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(kFrame);
    }
    // Rounds to the nearest frame: 0.9 s is 54 frames. The added 0.5 matters because the division
    // may come out just below a whole number, and the cast alone would then lose a frame.
    void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
    // Frames until the opening has handed the run over, at most `limit` s.
    double SecondsUntilPlay(double limit) {
        // If play never comes, the loop ends at the limit and returns about that value, so the
        // caller's comparison fails and the test does not hang.
        int frames = 0;
        while (Modules::statusGame != StatusGame::play && frames * kFrame < limit) {
            engine.Tick(kFrame);
            ++frames;
        }
        return frames * kFrame;
    }
    // Lists the texts now floating over the key counter, in child order. Children without a
    // "TextXPoint" are passed over, and an empty result means that no label is alive.
    std::vector<std::string> EffectLabels() const {
        std::vector<std::string> out;
        for (rw::Transform* t : parentKey->transform()->children())
            if (GameObject* label = Modules::GetChildGameObject(t->gameObject(), "TextXPoint"))
                out.push_back(label->GetComponent<rw::Text>()->text);
        return out;
    }
};

// ---- the menu tableau ----

struct PickCase {
    const char* name;
    const char* hero;
    const char* board;
    const char* heroTemplate;  // the name the copy carries
    const char* boardWorn;     // the board template the hero wears
};

class TableauPick : public ::testing::TestWithParam<PickCase> {};

TEST_P(TableauPick, TheHeroAndBoardInUseArePickedByTheirCodes) {
    const PickCase& c = GetParam();
    MainPageScene s(c.hero, c.board);
    // The tableau is looked at after one frame, when the page has had its start.
    s.Frames(1);
    GameObject* hero = Modules::mainCharacter.get();
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->name(), c.heroTemplate);
    EXPECT_EQ(hero->transform()->parent(), s.contain->transform()) << "the tableau belongs to the main page";
    auto* ctl = hero->GetComponent<rw::HeroController>();
    EXPECT_EQ(ctl->idHero, c.hero);
    ASSERT_TRUE(ctl->mySkis);
    // mySkis refers to the template, so its name identifies the board chosen; what is seen on the
    // menu is the child "Skis" of the hero.
    EXPECT_EQ(ctl->mySkis->name(), c.boardWorn);
    EXPECT_TRUE(Modules::GetChildGameObject(hero, "Skis")) << "the board is worn on the menu";
    ASSERT_TRUE(Modules::mainEnemy);
    EXPECT_EQ(Modules::mainEnemy->transform()->parent(), s.contain->transform());
}

// The mixed case takes the second hero with the first board. It would fail if one index, found for
// the hero, were used for both lists.
INSTANTIATE_TEST_SUITE_P(Codes, TableauPick,
                         ::testing::Values(PickCase{"FirstOfEach", "001", "001", "HeroA", "BoardA"},
                                           PickCase{"SecondOfEach", "007", "002", "HeroB", "BoardB"},
                                           PickCase{"MixedOrder", "007", "001", "HeroB", "BoardA"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Tableau, EveryResetReplacesTheHeroAndThePursuer) {
    MainPageScene s;
    s.Frames(1);
    const GameObject* firstHero = Modules::mainCharacter.get();
    s.page->ResetGame();
    s.Frames(1);
    EXPECT_NE(Modules::mainCharacter.get(), firstHero);
    int heroes = 0;
    // The tableau hangs directly under the main page, so going through its direct children finds
    // each hero. Two would mean that a reset added a copy and kept the old one.
    for (rw::Transform* t : s.contain->transform()->children())
        if (t->gameObject()->GetComponent<rw::HeroController>()) ++heroes;
    EXPECT_EQ(heroes, 1) << "the old copy is gone";
}

// ---- the way into a run ----

TEST(PlayPath, APlayFromAnotherPageSkipsTheMenuLayerAndTheRateBox) {
    MainPageScene s;
    s.Frames(1);
    // Set by another page to ask for a run at once. The reset consumes it; if it stayed set, the
    // next return to the menu would start a run as well.
    Modules::autoTapPlay = true;
    s.page->ResetGame();
    EXPECT_FALSE(Modules::autoTapPlay) << "used once";
    EXPECT_FALSE(s.menu->activeSelf());
    EXPECT_NE(s.page->openingStep(), Step::none) << "the opening has begun";
    // Twice the second after which the rate box opens on the menu, so a box still due would have
    // shown itself by now.
    s.Seconds(2.0);
    EXPECT_EQ(s.Fills(s.rate), 0);
    EXPECT_FALSE(s.rate->activeSelf());
    EXPECT_FALSE(s.menu->activeSelf());
}

TEST(PlayPath, BackOnTheMenuTheRateBoxOpensASecondLater) {
    MainPageScene s;
    s.Frames(1);
    EXPECT_TRUE(s.menu->activeSelf());
    EXPECT_FALSE(s.play->activeSelf());
    // The two waits bracket the delay: still hidden about 0.9 s after the start, open by about 1.1
    // s. The count then shows that it was filled once and not on each frame since.
    s.Seconds(0.9);
    EXPECT_FALSE(s.rate->activeSelf());
    s.Seconds(0.2);
    EXPECT_TRUE(s.rate->activeSelf());
    EXPECT_EQ(s.Fills(s.rate), 1);
}

TEST(PlayPath, TheRateBoxWaitsWhileAnotherBoxIsOpen) {
    MainPageScene s;
    s.Frames(1);
    // Opened before the second is over and kept open past it, so the rate box comes due while
    // another box has the screen.
    s.pause->SetActive(true);
    s.Seconds(1.2);
    EXPECT_FALSE(s.rate->activeSelf());
}

TEST(Opening, TheIntroThenTheSurpriseThenPlay) {
    MainPageScene s("001", "001", true);
    s.Frames(1);
    s.page->ClickPlayGame(false);
    EXPECT_EQ(s.page->openingStep(), Step::playAnimation);
    EXPECT_EQ(Modules::statusGame, StatusGame::menu) << "the camera's flight first";
    EXPECT_FALSE(s.menu->activeSelf());
    s.page->ClickPlayGame(false);  // a second tap changes nothing
    EXPECT_EQ(s.page->openingStep(), Step::playAnimation);
    int introFrames = 0;
    // Counts the frames of the camera's flight. The limit of 600 frames, 10 s, keeps a stuck
    // opening from looping forever; the length check after it would then fail.
    while (s.page->openingStep() == Step::playAnimation && introFrames < 600) {
        s.Frames(1);
        ++introFrames;
    }
    EXPECT_NEAR(introFrames * kFrame, 1.2, 2 * kFrame) << "the camera intro's length";
    EXPECT_EQ(Modules::statusGame, StatusGame::start);
    EXPECT_EQ(s.page->openingStep(), Step::walk);
    EXPECT_TRUE(s.page->mesAniStart);
    // Copied as the walk begins, so the length measured below is compared with the value the
    // opening started from.
    const float surprise = s.page->timeAniStart;
    EXPECT_GT(surprise, 0.5f) << "as long as the hero's surprised clip";
    EXPECT_FALSE(Modules::GetChildGameObject(Modules::mainCharacter.get(), "Skis")) << "the board goes";
    const double walk = s.SecondsUntilPlay(5.0);
    // Both clocks begin at the same frame, so the time until play should equal the surprised
    // clip's length, give or take two frames for the change of step.
    EXPECT_NEAR(walk, surprise, 2 * kFrame);
    EXPECT_EQ(s.page->openingStep(), Step::none);
    EXPECT_FALSE(s.page->mesAniStart);
    EXPECT_TRUE(s.play->activeSelf());
    // An exact comparison: the hero has to end on the target point itself, not merely near it.
    EXPECT_EQ(Modules::mainCharacter->transform()->position(), s.page->pointHeroTarget);
    EXPECT_EQ(Modules::mainCharacter->GetComponent<rw::HeroController>()->onlyShowMenu, 0);
}

TEST(Opening, TheWalkMovesAtMostItsSpeedPerFrame) {
    MainPageScene s;
    s.Frames(1);
    s.page->ClickPlayGame(false);
    s.Frames(1);
    ASSERT_EQ(s.page->openingStep(), Step::walk);
    GameObject* pursuer = s.page->createEnemyLeft.get();
    ASSERT_TRUE(pursuer);
    const glm::vec3 before = pursuer->transform()->position();
    // The distance still to go is taken before the step, because the last step is shorter: a
    // pursuer nearer than one frame's walk stops at the target and does not run past it.
    const float left = glm::length(s.page->pointEnemyLeftTarget - before);
    s.Frames(1);
    const float moved = glm::length(pursuer->transform()->position() - before);
    EXPECT_NEAR(moved, std::min(left, static_cast<float>(PageMainGame::kWalkSpeed * kFrame)), 1e-3f);
}

// ---- live race ----

TEST(LiveRace, PauseAndTheBackKeyDoNothing) {
    // The offline pass is the control: there the button and the key do open the box, which shows
    // that the same checks would notice it opening in a live race. Each pass builds its own scene,
    // so no flag carries over.
    for (const bool online : {false, true}) {
        MainPageScene s;
        s.Frames(1);
        Modules::statusGame = StatusGame::play;
        Modules::startViewOnline = online;
        s.page->ButtonPauseGameClick();
        EXPECT_EQ(s.pause->activeSelf(), !online) << "pause button, online " << online;
        // Closed between the two parts, as offline the button has just opened it and the key's
        // effect could not be seen.
        s.pause->SetActive(false);
        rw::Input::Reset(540, 960);
        rw::InputEvent back;
        // Stamped with the engine's current time, and the input frame begins at that same time, so
        // the key press belongs to the frame that the next tick handles.
        back.time = s.engine.time().time;
        back.kind = rw::InputEventKind::KeyBack;
        rw::Input::Push(back);
        rw::Input::BeginFrame(back.time);
        s.Frames(1);
        EXPECT_EQ(s.pause->activeSelf(), !online) << "back key, online " << online;
    }
}

// ---- menu counters ----

TEST(MenuCounters, TheFirstCheckShowsTheWholeTotalsAsGainsAndAFallAsALoss) {
    MainPageScene s;
    Modules::totalKey = 12;
    s.Frames(1);
    // Just past the first comparison, at about 2 s. The remembered value starts at 0, so a total
    // of 12 appears as a gain of 12 and is then remembered.
    s.Seconds(2.05);
    EXPECT_EQ(s.EffectLabels(), std::vector<std::string>{"+12"});
    EXPECT_EQ(s.page->oldValueKeys, 12);
    s.Seconds(0.4);
    EXPECT_TRUE(s.EffectLabels().empty()) << "the label lives 0.3 s";
    Modules::totalKey = 4;
    // Brings the clock to about 4.3 s, soon after the next comparison, while its label is still
    // alive. The total fell from 12 to 4, hence a loss of 8.
    s.Seconds(1.8);
    // The literal is split on purpose: a hex escape takes in all hex digits that follow, so
    // without the break the 8 would be read as part of the last escape.
    EXPECT_EQ(s.EffectLabels(), std::vector<std::string>{"\xE2\x88\x92" "8"});
    const GameObject* label = Modules::GetChildGameObject(s.parentKey->transform()->children()[0]->gameObject(),
                                                           "TextXPoint");
    EXPECT_GT(label->GetComponent<rw::Text>()->color.x, 0.8f) << "in the loss colour";
    EXPECT_LT(label->GetComponent<rw::Text>()->color.y, 0.4f);
}

TEST(MenuCounters, NothingCountsDuringARun) {
    MainPageScene s;
    s.Frames(1);
    Modules::statusGame = StatusGame::play;
    Modules::totalKey = 30;
    // Longer than the 2 s after which the menu would have compared. The remembered value stays 0
    // too, so the change is not swallowed unseen during the run.
    s.Seconds(2.1);
    EXPECT_TRUE(s.EffectLabels().empty());
    EXPECT_EQ(s.page->oldValueKeys, 0);
}

TEST(SignedPointsLabel, GainsAndFalls) {
    // Zero counts as a gain and gets a plus. A fall shows its sign followed by the amount without
    // a second one.
    const std::pair<int, const char*> cases[] = {{5, "+5"}, {0, "+0"}, {-3, "\xE2\x88\x92" "3"}};
    for (const auto& [points, text] : cases) EXPECT_EQ(rw::SignedPoints(points), text) << points;
}

// ---- buttons of pages and boxes ----

TEST(MenuButtons, AButtonOfAnAbsentPageOrBoxChangesNothing) {
    MainPageScene s;
    s.Frames(1);
    // Absence takes several forms here: a hidden shop container with no page inside, a settings
    // box with no component to fill it, and hero and online pages that were never assigned. In
    // each case the main page must not give way, or the player would face an empty screen.
    GameObject* standIn = s.engine.CreateObject("ContainShopItem");
    standIn->SetActive(false);
    s.page->containShopItem = standIn;
    GameObject* emptyBox = s.engine.CreateObject("MesSetting");
    emptyBox->SetActive(false);
    s.page->mesSetting = emptyBox;
    s.page->ButtonShopClick();
    s.page->ButtonHeroClick();
    s.page->ButtonSettingClick();
    s.page->ButtonOnlineClick();
    EXPECT_TRUE(s.contain->activeSelf()) << "the main page stays";
    EXPECT_FALSE(standIn->activeSelf());
    EXPECT_FALSE(emptyBox->activeSelf());
}

TEST(MenuButtons, APageThatExistsTakesOverFromTheMainPage) {
    MainPageScene s;
    s.Frames(1);
    GameObject* shop = s.engine.CreateObject("ContainShopItem");
    GameObject* shopCamera = s.Child(shop, "MainCamera");
    shopCamera->AddComponent<BoxProbe>();
    shop->SetActive(false);
    s.page->containShopItem = shop;
    s.page->ButtonShopClick();
    EXPECT_FALSE(s.contain->activeSelf());
    EXPECT_TRUE(shop->activeSelf());
    EXPECT_EQ(shopCamera->GetComponent<BoxProbe>()->fills, 1) << "started with CallStart";
}

// ---- recording ----

TEST(RecordButton, StatesFollowTheRecordersAnswers) {
    MainPageScene s;
    s.Frames(1);
    GameObject* icon = s.engine.CreateObject("RecordIcon");
    s.page->imgRecordIcon = icon->AddComponent<rw::Text>();
    s.page->ButtonRecord();
    EXPECT_EQ(s.page->statusRecord, 0) << "no recorder";
    FakeRecorder recorder;
    // The service is given the address of a local object, so each test that registers a recorder
    // takes it out again before the object goes out of scope.
    rw::RecordService::Register(&recorder);
    struct Press {
        bool ready;
        bool stop;
        int status;
        bool startColour;
    };
    // In order: a refused start stays at 0, start gives 1, pause 2, resume 1, a refused stop stays
    // at 1 and an accepted stop returns to 0. The state moves just when the recorder agrees, and
    // the start colour is shown exactly in state 1.
    const Press presses[] = {{false, false, 0, false}, {true, false, 1, true}, {true, false, 2, false},
                             {true, false, 1, true},   {false, true, 1, true}, {true, true, 0, false}};
    for (const Press& p : presses) {
        recorder.ready = p.ready;
        if (p.stop) s.page->ButtonStopRecord();
        else s.page->ButtonRecord();
        EXPECT_EQ(s.page->statusRecord, p.status);
        EXPECT_EQ(s.page->imgRecordIcon->color == s.page->colorRecordStart, p.startColour);
    }
    rw::RecordService::Unregister(&recorder);
}

TEST(RecordButton, UploadSharesAnAvailableVideoOrDisablesTheButton) {
    MainPageScene s;
    s.Frames(1);
    FakeRecorder recorder;
    rw::RecordService::Register(&recorder);
    // Set by hand to the paused state, so the fall to 0 can be seen as an effect of the share. The
    // single call counted means that the recorder was asked to share and nothing else.
    s.page->statusRecord = 2;
    recorder.video = true;
    s.page->ButtonUploadVideo(nullptr);
    EXPECT_EQ(s.page->statusRecord, 0);
    EXPECT_EQ(recorder.calls, 1);
    recorder.video = false;
    s.page->statusRecord = 1;
    s.page->ButtonUploadVideo(nullptr);
    EXPECT_EQ(s.page->statusRecord, 1) << "nothing to share";
    // Still 1 from the first share: with no video the recorder is not asked at all, and the
    // running state is left alone.
    EXPECT_EQ(recorder.calls, 1);
    rw::RecordService::Unregister(&recorder);
}

// The menu's share button is usable exactly while the recorder offers a
// video, after every change the record buttons make.
TEST(RecordButton, TheShareButtonFollowsEachChange) {
    MainPageScene s;
    s.Frames(1);
    FakeRecorder recorder;
    rw::RecordService::Register(&recorder);
    GameObject* share = s.engine.CreateObject("ButtonUploadVideo");
    auto* button = share->AddComponent<rw::Button>();
    share->AddComponent<rw::ButtonStatus>();
    s.page->butShareVideo = share;
    // Hides the file's Step alias inside this test, where a step is one button press and what is
    // expected after it.
    struct Step {
        const char* press;
        bool video, usable;
    };
    // The recorder's offer is set before each press, and the button should match it afterwards.
    // The last row starts with a video and still expects an unusable button, because sharing takes
    // the video away: the button has to be updated after the share, not before.
    const Step steps[] = {{"record", true, true}, {"stop", false, false}, {"record", true, true},
                          {"upload", true, false}};
    for (const Step& st : steps) {
        recorder.video = st.video;
        const std::string press = st.press;
        if (press == "record") s.page->ButtonRecord();
        else if (press == "stop") s.page->ButtonStopRecord();
        else s.page->ButtonUploadVideo(share);
        EXPECT_EQ(button->interactable, st.usable) << "after " << press;
    }
    rw::RecordService::Unregister(&recorder);
}

// The save-me and pause boxes' video-share buttons press the main page's
// upload button for themselves: nothing to share disables them, a video is
// shared.
template <class Box>
void ShareThroughTheUploadButton() {
    // Box can be any component that has a butShareVideo handle and ButShareVideoClick. The main
    // page's scene is needed because the click is passed on to its upload button handler.
    MainPageScene s;
    s.Frames(1);
    FakeRecorder recorder;
    rw::RecordService::Register(&recorder);
    Box* box = s.engine.CreateObject("Box")->AddComponent<Box>();
    GameObject* share = s.engine.CreateObject("ButShareVideo");
    share->transform()->SetParent(box->gameObject()->transform());
    auto* button = share->AddComponent<rw::Button>();
    share->AddComponent<rw::ButtonStatus>();
    box->butShareVideo = share;

    box->ButShareVideoClick();
    EXPECT_FALSE(button->interactable) << "nothing to share";
    // The recorder was not asked: the box's own button is disabled on the strength of the missing
    // video alone.
    EXPECT_EQ(recorder.calls, 0);
    recorder.video = true;
    s.page->statusRecord = 2;
    // The handler is called directly, so the button disabled by the first click does not get in
    // the way of the second.
    box->ButShareVideoClick();
    EXPECT_EQ(recorder.calls, 1) << "shared";
    EXPECT_EQ(s.page->statusRecord, 0);
    rw::RecordService::Unregister(&recorder);
}

TEST(RecordButton, TheSaveMeBoxSharesThroughTheUploadButton) { ShareThroughTheUploadButton<rw::MessageSaveMe>(); }
TEST(RecordButton, ThePauseBoxSharesThroughTheUploadButton) { ShareThroughTheUploadButton<rw::MessagePauseGame>(); }

}  // namespace
