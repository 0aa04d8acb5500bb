/*
 * Picks the score to beat in a run and logs the targets passed. StartCheckAvatarEnemy clears the
 * run's flags and arms a timer, CheckAvatarEnemy re-arms it until there is something to show or
 * its checks run out, and UpdateAvatarEnemy then fills the panel and sets Modules::totalScoreNow.
 * Opponents are read from the back of the Modules lists fbHighScore, fbNameEnemy and
 * fbAvatarEnemy. The setUp_ and ownBest_ flags tell OpponentsArrived whether a late list may still
 * replace the own best.
 */
#include "game/online/panel_high_score_now.h"

#include <nlohmann/json.hpp>

#include "engine/core/state_dump.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/online/ghost_widgets.h"
#include "game/online/score_service.h"
#include "game/state/localized_label.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"

namespace rw {

namespace {
Image* AvatarOf(GameObject* panel) { return ChildImage(panel, "Avatar"); }
Text* NameOf(GameObject* panel) { return ChildText(panel, "TextHighScore"); }
}  // namespace

void PanelHighScoreNow::Awake() {
    Modules::panelHighScoreNow = gameObject();
    if (textGap) Modules::textHighScore = textGap;
    StateDump::AddSection("ghost", &PanelHighScoreNow::DumpState);
    // Shown only once a run has set it up; a panel first woken by being shown
    // for a run stays shown.
    if (!setUp_) gameObject()->SetActive(false);
}

void PanelHighScoreNow::StartCheckAvatarEnemy() {
    // Dropping a check still pending keeps a restart from leaving two timers, which would both
    // count Runtime up.
    CancelInvoke("CheckAvatarEnemy");
    Runtime = 0;
    setUp_ = ownBest_ = false;
    Invoke("CheckAvatarEnemy", kCheckSeconds);
}

void PanelHighScoreNow::CheckAvatarEnemy() {
    // A live race's opponent is known: its panel shows at once.
    if (Modules::fbHighScore.empty() && !Modules::startViewOnline) {
        // With maxTime 5 and no opponents, the first five checks re-arm the timer; the sixth
        // raises Runtime to 6 and goes on to set up the own best.
        Runtime += 1;
        if (Runtime <= maxTime) {
            Invoke("CheckAvatarEnemy", kCheckSeconds);
            return;
        }
    }
    Runtime = 0;
    UpdateAvatarEnemy();
}

void PanelHighScoreNow::UpdateAvatarEnemy() {
    setUp_ = true;
    ownBest_ = Modules::fbHighScore.empty();
    if (Modules::startViewOnline) {
        if (GameObject* view = Modules::panelViewEnemy.get()) {
            view->SetActive(true);
            view->SendMessage("ResetView");
        }
    } else {
        gameObject()->SetActive(true);
    }
    // The own score is the target by default; the last line of this method replaces it when there
    // is an opponent.
    Modules::totalScoreNow = Modules::totalScore;
    Image* avatar = AvatarOf(gameObject());
    Text* name = NameOf(gameObject());
    if (Modules::fbHighScore.empty()) {
        // Picture and label go together: without an own picture the label is the playHighScore
        // text, even when fbName is set.
        const bool own = Modules::fbMyAvatar != nullptr;
        if (avatar) avatar->SetSprite(own ? Modules::fbMyAvatar : Modules::iconAvatarNull);
        const std::string label = own ? UpperName(Modules::fbName) : InLanguage(AllLanguages::playHighScore);
        SetLocalizedText(name, label, AllLanguages::listFontLangA);
        return;
    }
    // The lists are tested one by one because back() needs an entry; a missing picture or name
    // leaves that widget as it was.
    if (!Modules::fbAvatarEnemy.empty()) LoadImage(Modules::fbAvatarEnemy.back());
    if (!Modules::fbNameEnemy.empty())
        SetLocalizedText(name, UpperName(Modules::fbNameEnemy.back()), AllLanguages::listFontLangA);
    Modules::totalScoreNow = Modules::fbHighScore.back();
}

// Acts once at most per setup: with entries in the list, UpdateAvatarEnemy clears ownBest_, so a
// further call does nothing. Before the setup it also does nothing, since the pending check will
// find the list itself.
void PanelHighScoreNow::OpponentsArrived() {
    if (setUp_ && ownBest_ && !Modules::fbHighScore.empty() && Modules::statusGame == StatusGame::play)
        UpdateAvatarEnemy();
}

void PanelHighScoreNow::LoadImage(const std::string& url) {
    GameObject* avatar = Modules::GetChildGameObject(gameObject(), "Avatar");
    if (!avatar) return;
    // Slot 0 is reused for each target, so the panel keeps one downloaded picture. The coroutine
    // writes into pictures_ by reference and therefore runs on this component, which owns it.
    StartCoroutine(ScoreService::LoadAvatar(url, 0, avatar, pictures_));
}

void PanelHighScoreNow::NoteOvertaking(const std::string& name, float score) {
    overtaken.push_back({name, score, Time::time()});
}

nlohmann::json PanelHighScoreNow::DumpState() {
    nlohmann::json passed = nlohmann::json::array();
    for (const Overtaking& o : overtaken) passed.push_back({{"name", o.name}, {"score", o.score}, {"time", o.time}});
    GameObject* panel = Modules::panelHighScoreNow.get();
    const Text* name = NameOf(panel);
    const Image* avatar = AvatarOf(panel);
    const Text* gap = Modules::textHighScore ? Modules::textHighScore->GetComponent<Text>() : nullptr;
    // The placeholder icon counts as no picture.
    const bool picture = avatar && avatar->sprite() && avatar->sprite() != Modules::iconAvatarNull;
    return {{"shown", panel && panel->activeInHierarchy()},
            {"target", Modules::totalScoreNow},
            {"name", name ? name->text : ""},
            {"gap", gap ? gap->text : ""},
            {"picture", picture},
            {"opponents", Modules::fbNameEnemy},
            {"overtaken", passed}};
}

void PanelHighScoreNow::Reflect(Reflector& r) {
    r.Field("Runtime", Runtime);
    r.Field("maxTime", maxTime);
    r.Field("textGap", textGap);
    r.Method("StartCheckAvatarEnemy", &PanelHighScoreNow::StartCheckAvatarEnemy);
    r.Method("CheckAvatarEnemy", &PanelHighScoreNow::CheckAvatarEnemy);
    r.Method("UpdateAvatarEnemy", &PanelHighScoreNow::UpdateAvatarEnemy);
    r.Method("LoadImage", &PanelHighScoreNow::LoadImage);
    r.Method("OpponentsArrived", &PanelHighScoreNow::OpponentsArrived);
}

}  // namespace rw
