/*
 * Turns down, stay and up events into swipes and double taps for the hero. InputButtonDown records
 * where the touch began and whether it pairs with an earlier tap, InputButtonStay sends one swipe
 * once the finger has moved far enough, and InputButtonUp fires the double tap if no swipe came
 * first. Update wipes the touch while the clock is stopped and opens the pause or settings box.
 * ResetGuide and StartGuide set up the gesture guide, apart from the touch state.
 */
#include "game/input/page_main_game_input.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "game/hero/guide_panel.h"
#include "game/hero/hero_controller.h"
#include "game/state/message_box.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"

namespace rw {

namespace {
// What every reset writes into the guide before the language is applied.
constexpr const char* kGuideResetText = "Swipe left";

}  // namespace

PageMainGameInput* PageMainGameInput::OnMainCamera() {
    Camera* cam = Camera::main();
    return cam ? cam->gameObject()->GetComponent<PageMainGameInput>() : nullptr;
}

void PageMainGameInput::Start() { UpdateValueSensitivity(); }

// Works from the origin distances, so repeated calls never add up. Sensitivity 50 leaves them as
// they are, 0 adds 10 and 100 takes 10 off: with an origin of 50 the thresholds run from 60 down
// to 40.
void PageMainGameInput::UpdateValueSensitivity() {
    const int d = RoundToInt(2.0 * (50 - Modules::valueSensitivity) / 10.0);
    minSwipeDistX = originSwipeDistX + static_cast<float>(d);
    minSwipeDistY = originSwipeDistY + static_cast<float>(d);
}

void PageMainGameInput::InputButtonDown() {
    const glm::vec2 p = Input::mousePosition();
    // Scaled by screen width: on a screen twice the reference width, 10 reference pixels become
    // 20.
    const float tapRange = static_cast<float>(Screen::width()) / Modules::KTCScenes.x * kDoubleTapDistance;
    // Stops the earlier timer first, which could otherwise wipe the tap recorded below before its
    // own 0.25 s are over.
    CancelInvoke("ResetDoubleTap");
    if (glm::length(p - oldTap) <= tapRange) {
        // The second touch of a pair: a double tap once it lifts without
        // becoming a swipe.
        secondTap = true;
        // The pair is used up, so a third quick tap starts a new one.
        oldTap = kNoTap;
    } else {
        secondTap = false;
        oldTap = p;
        Invoke("ResetDoubleTap", kDoubleTapTime);
    }
    startPos = p;
    firstSwipe = true;
}

void PageMainGameInput::InputButtonStay() {
    if (!firstSwipe) return;
    const glm::vec2 p = Input::mousePosition();
    const float dx = std::abs(p.x - startPos.x);
    const float dy = std::abs(p.y - startPos.y);
    const char* swipe = nullptr;
    // The longer axis decides, and a tie counts as vertical. A move still too short returns with
    // firstSwipe set, so later frames of the same touch try again.
    if (dx > dy) {
        if (dx <= minSwipeDistX * static_cast<float>(Screen::width()) / Modules::KTCScenes.x) return;
        const float sx = p.x - startPos.x;
        if (sx == 0.0f) return;
        swipe = sx > 0.0f ? "right" : "left";
    } else {
        if (dy <= minSwipeDistY * static_cast<float>(Screen::height()) / Modules::KTCScenes.y) return;
        const float sy = p.y - startPos.y;
        if (sy == 0.0f) return;
        swipe = sy > 0.0f ? "up" : "down";
    }
    // Read before oldSwipe is overwritten: true when no swipe has been recorded since ClearTouch
    // last ran.
    const bool checkMoreMove = oldSwipe.empty();
    oldSwipe = swipe;
    // One swipe per touch: further movement is ignored until the next InputButtonDown.
    firstSwipe = false;
    // A touch that became a swipe is no tap: it neither completes a pair nor
    // starts one.
    secondTap = false;
    CancelInvoke("ResetDoubleTap");
    ResetDoubleTap();
    HeroController* hero = HeroController::Main();
    if (!hero) return;
    switch (swipe[0]) {
        case 'l': hero->MoveLeft(checkMoreMove); break;
        case 'r': hero->MoveRight(checkMoreMove); break;
        case 'u': hero->MoveUp(checkMoreMove); break;
        default: hero->MoveDown(checkMoreMove); break;
    }
}

void PageMainGameInput::InputButtonUp() {
    const bool doubleTap = secondTap;
    ClearTouch();
    if (!doubleTap) return;
    if (HeroController* hero = HeroController::Main()) hero->UseSkis();
}

// Leaves oldTap and its timer alone, so a lifted first tap can still be paired with a second.
void PageMainGameInput::ClearTouch() {
    oldSwipe.clear();
    firstSwipe = false;
    secondTap = false;
}

void PageMainGameInput::Update() {
    // A controller steers the hero only while the run goes on with nothing on top;
    // otherwise it moves through the menu, pages and boxes.
    Input::SetPadNavigation(Modules::statusGame != StatusGame::play || Time::timeScale() == 0.0f || AnyBoxShown());
    // A finger held through the stop loses its firstSwipe flag, so it does nothing until pressed
    // again.
    if (Time::timeScale() == 0.0f) {
        ClearTouch();
        return;
    }
    // A player who switches away expects the run to wait, as after the back key.
    const bool back = Input::GetKeyDown(KeyCode::Escape);
    if ((!back && !Input::focusLost()) || AnyBoxShown()) return;
    // Losing focus only pauses a run; the settings open from the back key alone. With
    // startViewOnline set, a run in play opens neither.
    if (Modules::statusGame == StatusGame::play && !Modules::startViewOnline) OpenAndStart(mesPauseGame.get(), "ShowMessageBox");
    else if (back && Modules::statusGame == StatusGame::menu) OpenAndStart(mesSetting.get(), "StartShowMessage");
}

bool PageMainGameInput::AnyBoxShown() const {
    for (const auto& h : listMessageBox)
        if (const GameObject* box = h.get(); box && box->activeInHierarchy()) return true;
    return false;
}

void PageMainGameInput::ResetGuide() {
    Modules::stepGuide = 0;
    // This turns the icon on as well, so the line that hides it has to come later.
    for (const char* part : {"TextGuide", "ArrowGuide", "IconItemBuy"})
        if (GameObject* go = GuidePart(part)) go->SetActive(true);
    SetGuideLabel(kGuideResetText, nullptr);
    if (GameObject* arrow = GuidePart("ArrowGuide")) arrow->transform()->SetLocalEulerAngles(glm::vec3(0.0f));
    if (GameObject* icon = GuidePart("IconItemBuy")) icon->SetActive(false);
}

// Leaves stepGuide and the arrow as they are, relying on an earlier ResetGuide for both.
void PageMainGameInput::StartGuide() {
    if (Modules::gameGuide != "YES") return;
    if (Modules::startViewOnline) {
        Modules::gameGuide = "NO";
        return;
    }
    // The guide's last step is a tap on the head-start button, locked until then.
    Modules::SetAllowHoverbike(false);
    if (GameObject* panel = Modules::panelGameGuide.get()) panel->SetActive(true);
    SetGuideText(AllLanguages::playSwipeLeft);
}

void PageMainGameInput::Reflect(Reflector& r) {
    r.Field("startPos", startPos);
    r.Field("oldTap", oldTap);
    r.Field("minSwipeDistY", minSwipeDistY);
    r.Field("minSwipeDistX", minSwipeDistX);
    r.Field("originSwipeDistY", originSwipeDistY);
    r.Field("originSwipeDistX", originSwipeDistX);
    r.Field("firstSwipe", firstSwipe);
    r.Field("oldSwipe", oldSwipe);
    r.Field("secondTap", secondTap);
    r.Field("mesPauseGame", mesPauseGame);
    r.Field("mesSetting", mesSetting);
    r.Field("listMessageBox", listMessageBox);
    r.Method("InputButtonDown", &PageMainGameInput::InputButtonDown);
    r.Method("InputButtonStay", &PageMainGameInput::InputButtonStay);
    r.Method("InputButtonUp", &PageMainGameInput::InputButtonUp);
    // Same string as in Invoke and CancelInvoke above; change them together.
    r.Method("ResetDoubleTap", &PageMainGameInput::ResetDoubleTap);
    r.Method("UpdateValueSensitivity", &PageMainGameInput::UpdateValueSensitivity);
    r.Method("ResetGuide", &PageMainGameInput::ResetGuide);
    r.Method("StartGuide", &PageMainGameInput::StartGuide);
}

}  // namespace rw
