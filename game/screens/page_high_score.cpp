/*
 * Runs the new-best page: it fills in the texts, moves a running hero copy in a straight line to a
 * fixed world point and picks the page that follows. CallStart has to come first, since it creates
 * the copy in myHero and sets showAt_; until then Update only answers the back key. OnDisable
 * removes the copy, however the page was left.
 */
#include "game/screens/page_high_score.h"

#include <glm/geometric.hpp>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/input.h"
#include "game/screens/count_up.h"
#include "game/screens/page_hero_display.h"
#include "game/screens/run_display.h"
#include "game/services/ads_controller.h"
#include "game/state/localized_label.h"
#include "game/state/modules.h"
#include "game/state/page_switch.h"
#include "game/text/all_languages.h"

namespace rw {

void PageHighScore::ChangeAllLanguage() {
    SetLocalizedText(textTitleHighScore.get(), InLanguage(AllLanguages::otherNewHighScore), AllLanguages::listFontLangA);
    SetLocalizedText(textTapToContinue.get(), InLanguage(AllLanguages::otherTapContinue), AllLanguages::listFontLangA);
}

void PageHighScore::CallStart() {
    HideRunDisplay();
    ChangeAllLanguage();
    CountUp(textHighScore.get(), Modules::totalScore);
    ShowHeroCopy(myHero, HeroShow::running, {pointBeginHero, angleBeginHero, scaleShowHero}, 1);
    // Worked out once, so a camera that moves later does not drag the stopping point along.
    showAt_ = FromCamera(pointShowHero);
}

void PageHighScore::Update() {
    if (Input::GetKeyDown(KeyCode::Escape) && !ADSController::AdvertOnScreen()) {
        TapToContinue();
        // Stops here because the tap has already sent the player to another page.
        return;
    }
    GameObject* hero = myHero.get();
    if (!hero) return;
    const glm::vec3 at = hero->transform()->position();
    const glm::vec3 to = showAt_ - at;
    const float step = speedMove * Time::deltaTime();
    const float left = glm::length(to);
    // Moves at constant speed and lands exactly. With speedMove 3 and a frame of 0.02 s the step
    // is 0.06: from 1.5 away the hero moves 0.06, from 0.04 away it is put on showAt_. The same
    // test catches a distance of zero, which would otherwise be divided by.
    hero->transform()->SetPosition(left <= step ? showAt_ : at + to / left * step);
}

void PageHighScore::TapToContinue() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    MovePageOver();
}

void PageHighScore::MovePageOver() {
    GameObject* page = Modules::containHighScore.get();
    if (Modules::totalMysteryBox >= 1) {
        // Set before the box page opens, so the page to follow is already known when that page
        // starts.
        Modules::nextPageOpenBox = "ShowAchievement";
        OpenPageOrMenu(Modules::containOpenBox, page);
    } else {
        OpenPageOrMenu(Modules::containAchievement, page);
    }
}

void PageHighScore::OnDisable() { RemoveHeroCopy(myHero); }

void PageHighScore::Reflect(Reflector& r) {
    r.Field("textHighScore", textHighScore);
    r.Field("textTitleHighScore", textTitleHighScore);
    r.Field("textTapToContinue", textTapToContinue);
    r.Field("pointBeginHero", pointBeginHero);
    r.Field("pointShowHero", pointShowHero);
    r.Field("angleBeginHero", angleBeginHero);
    r.Field("scaleShowHero", scaleShowHero);
    r.Field("speedMove", speedMove);
    r.Field("myHero", myHero);
    r.Method("CallStart", &PageHighScore::CallStart);
    r.Method("ChangeAllLanguage", &PageHighScore::ChangeAllLanguage);
    r.Method("TapToContinue", &PageHighScore::TapToContinue);
    r.Method("MovePageOver", &PageHighScore::MovePageOver);
}

}  // namespace rw
