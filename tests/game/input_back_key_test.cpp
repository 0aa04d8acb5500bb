// The back key on the main page: the pause box in a run, the settings on the
// menu, nothing while another box is shown or in other states. The window
// losing its focus pauses a run too, and does nothing on the menu.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/input.h"
#include "game/input/page_main_game_input.h"
#include "game/state/modules.h"

namespace {

using rw::Modules;
using rw::StatusGame;

using rw::InputEventKind;

// One event in one state of the game, and which box it should open. With pauseOpens and
// settingsOpen both false the event has to leave both boxes closed.
struct BackCase {
    const char* name;
    InputEventKind event;
    StatusGame state;
    bool liveRace;
    bool otherBoxShown;
    bool pauseOpens;
    bool settingsOpen;
};

class InputBackKey : public ::testing::TestWithParam<BackCase> {};

TEST_P(InputBackKey, OpensTheRightBox) {
    const BackCase& c = GetParam();
    Modules::ResetForTests();
    rw::Input::Reset(540, 960);
    rw::Engine engine;
    auto* input = engine.CreateObject("Page")->AddComponent<rw::PageMainGameInput>();
    rw::GameObject* pause = engine.CreateObject("PauseBox");
    rw::GameObject* settings = engine.CreateObject("SettingsBox");
    rw::GameObject* other = engine.CreateObject("RateBox");
    // Every box starts hidden and goes into the page's list, the unrelated one too. That one is
    // shown only after this loop, which would otherwise hide it again.
    for (rw::GameObject* box : {pause, settings, other}) {
        box->SetActive(false);
        input->listMessageBox.push_back(box);
    }
    input->mesPauseGame = pause;
    input->mesSetting = settings;
    other->SetActive(c.otherBoxShown);
    Modules::statusGame = c.state;
    Modules::startViewOnline = c.liveRace;
    // One frame passes with the state already set; the event is then stamped with the engine's
    // time after that frame.
    engine.Tick(1.0 / 60);
    rw::InputEvent back;
    back.time = engine.time().time;
    back.kind = c.event;
    rw::Input::Push(back);
    // Beginning the input frame at the event's own time makes the event due, so the page can react
    // to it in the tick that follows.
    rw::Input::BeginFrame(back.time);
    engine.Tick(1.0 / 60);
    // Both boxes are checked in each case, so a wrong box that opens fails the test just as a
    // missing one does.
    EXPECT_EQ(pause->activeSelf(), c.pauseOpens);
    EXPECT_EQ(settings->activeSelf(), c.settingsOpen);
    Modules::ResetForTests();
}

// RunPauses is the base case: a live race, another shown box or the over state each turn its
// result into nothing. The focus cases repeat the run, the menu and the live race with the other
// event, and differ from the key only on the menu, where no settings open.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputBackKey,
    ::testing::Values(BackCase{"RunPauses", InputEventKind::KeyBack, StatusGame::play, false, false, true, false},
                      BackCase{"MenuSettings", InputEventKind::KeyBack, StatusGame::menu, false, false, false, true},
                      BackCase{"LiveRaceNoPause", InputEventKind::KeyBack, StatusGame::play, true, false, false, false},
                      BackCase{"BoxAlreadyShown", InputEventKind::KeyBack, StatusGame::play, false, true, false, false},
                      BackCase{"AfterACrash", InputEventKind::KeyBack, StatusGame::over, false, false, false, false},
                      BackCase{"FocusLostPausesARun", InputEventKind::FocusLost, StatusGame::play, false, false, true,
                               false},
                      BackCase{"FocusLostOnTheMenu", InputEventKind::FocusLost, StatusGame::menu, false, false, false,
                               false},
                      BackCase{"FocusLostInALiveRace", InputEventKind::FocusLost, StatusGame::play, true, false, false,
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
