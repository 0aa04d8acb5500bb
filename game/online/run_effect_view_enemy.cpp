/*
 * Takes the opponent panel of a live race from its reset to the result box. ResetView puts it into
 * the waiting state, Update uncovers the live picture, StartView records the outcome and fires the
 * matching animation, and HideEffect swaps the panel for the result box. StartView leaves mesWin,
 * stringTitle and bonusCoins for HideEffect, so it has to run first. The statusRun flag admits one
 * outcome until the next ResetView.
 */
#include "game/online/run_effect_view_enemy.h"

#include "engine/audio/sound_library.h"
#include "engine/core/engine.h"
#include "game/hero/hero_controller.h"
#include "game/online/win_milestones.h"
#include "game/online/network_magnager.h"
#include "game/screens/page_main_game.h"
#include "game/state/localized_label.h"
#include "game/state/message_box.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"

namespace rw {

namespace {
// An empty handle is passed over, so a widget that is not set does not stop the caller.
void SetShown(const Handle<GameObject>& h, bool on) {
    if (GameObject* go = h.get()) go->SetActive(on);
}

std::string WinTitle(int wins) {
    std::string title = InLanguage(AllLanguages::playWinXTimes);
    // Only the first question mark becomes the count: "Win ? times" with 10 gives "Win 10 times".
    // A text without one is returned unchanged.
    if (const auto at = title.find('?'); at != std::string::npos) title.replace(at, 1, std::to_string(wins));
    return title;
}
}  // namespace

void RunEffectViewEnemy::ResetView() {
    if (Image* avatar = avatarEnemy.get())
        avatar->SetSprite(Modules::fbEnemyAvatar ? Modules::fbEnemyAvatar : Modules::iconAvatarNull);
    if (Animator* ani = myAni.get()) {
        // An outcome trigger still pending from the last race is dropped, so that it cannot play
        // its effect in the new one.
        ani->ResetTrigger("TriWin");
        ani->ResetTrigger("TriLose");
        ani->SetTrigger("TriClose");
    }
    if (Image* live = imageCheck.get()) {
        // Update takes any sprite here as the first frame, so a picture left from the last race
        // would be shown at once as the new opponent's.
        live->SetSprite(SpritePtr{});
        live->gameObject()->SetActive(false);
    }
    SetShown(imageLoading, true);
    if (Text* t = textMessage.get()) t->text.clear();
    statusRun = false;
}

// The live view shows from its first frame on.
void RunEffectViewEnemy::Update() {
    Image* live = imageCheck.get();
    // Returns early once the picture is active, so the switch happens once per reset; the inactive
    // object and empty sprite left by ResetView arm it again.
    if (!live || live->gameObject()->activeSelf() || !live->sprite()) return;
    live->gameObject()->SetActive(true);
    SetShown(imageLoading, false);
}

void RunEffectViewEnemy::SetTriggers(const char* fire, const char* reset1, const char* reset2) {
    Animator* ani = myAni.get();
    if (!ani) return;
    ani->ResetTrigger(reset1);
    ani->ResetTrigger(reset2);
    ani->SetTrigger(fire);
}

void RunEffectViewEnemy::StartView(bool gameWin) {
    // The first outcome stands. Without this guard a second call for the same race would count it
    // again in winNow or loseNow and could pay the coins twice.
    if (statusRun) return;
    statusRun = true;
    Text* message = textMessage.get();
    if (gameWin) {
        SetTriggers("TriWin", "TriLose", "TriClose");
        if (message) {
            message->text = "YOU\nWIN";
            message->color = colorWin;
        }
        ++Modules::winNow;
        mesWin = true;
        // PayWin may return early or find no title for this win, so the values of an earlier win
        // are cleared before it runs.
        stringTitle.clear();
        bonusCoins = 0;
        PayWin();
    } else {
        SetTriggers("TriLose", "TriWin", "TriClose");
        if (message) {
            message->text = "YOU\nLOSE";
            message->color = colorLose;
        }
        ++Modules::loseNow;
        mesWin = false;
    }
    NetworkMagnager::record.result = gameWin ? "win" : "lose";
    if (!audioEffect.empty()) Modules::PlayAudioClipFree(SoundLibrary::Get(audioEffect), false);
}

// Wins past the hundredth count for the score post only.
void RunEffectViewEnemy::PayWin() {
    if (Modules::totalWin >= kMaxTotalWin) return;
    Modules::totalWin += 1;
    // The lookup uses the count already raised by this win. The bonusWin it returns is stored and
    // goes into the lookup of the next win, so both values have to be updated before the save.
    const WinMilestone m = WinMilestoneFor(Modules::totalWin, Modules::bonusWin);
    Modules::bonusWin = m.bonusWin;
    bonusCoins = m.bonusCoins;
    if (m.titleWins > 0) stringTitle = WinTitle(m.titleWins);
    Modules::SaveBonusWinFirst();
}

void RunEffectViewEnemy::HideEffect() {
    gameObject()->SetActive(false);
    SetShown(Modules::panelHighScoreNow, true);
    PageMainGame* page = PageMainGame::OnMainCamera();
    if (page) SetShown(page->containUIPlay, false);
    DestroyChildren(Modules::containButtonBuy.get());  // the boost buttons of the run
    HeroController* hero = HeroController::Main();
    if (mesWin) {
        if (hero) hero->SetStopGame();
        Modules::ShowMessageWinLose(0, stringTitle, bonusCoins);
    } else {
        // The title and coins fields may still hold an earlier win's values, as StartView does not
        // clear them on a loss; a loss therefore passes its own empty ones.
        Modules::ShowMessageWinLose(1, "", 0);
    }
    // The pose of the previous race goes first, or the models would pile up under the same parent.
    if (GameObject* old = modelResultOnline.get()) Engine::Current().Destroy(old);
    modelResultOnline = {};
    GameObject* parent = Modules::parentResultOnline.get();
    // Without a hero there is no pose to copy, but the result box below still opens.
    const GameObject* pose = hero ? (mesWin ? hero->modelIdelWin : hero->modelIdelLose).get() : nullptr;
    if (parent && pose) {
        GameObject* model = Engine::Current().Instantiate(*pose, parent->transform(), false);
        model->transform()->SetLocalPosition(glm::vec3(0.0f));
        model->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
        model->transform()->SetLocalScale(glm::vec3(1.0f));
        model->SetActive(true);
        modelResultOnline = Handle<GameObject>(model);
    }
    if (parent) {
        parent->SendMessage("SetColor", mesWin);
        parent->SetActive(true);
    }
    if (GameObject* box = Modules::resultOnlineBox.get()) {
        box->SetActive(true);
        box->SendMessage("ShowMessageBox");
    }
    // From here on PanelHighScoreNow treats the next setup as an ordinary run and shows its own
    // panel again.
    Modules::startViewOnline = false;
}

void RunEffectViewEnemy::Reflect(Reflector& r) {
    r.Field("textMessage", textMessage);
    r.Field("colorWin", colorWin);
    r.Field("colorLose", colorLose);
    r.Field("audioEffect", audioEffect);
    r.Field("avatarEnemy", avatarEnemy);
    r.Field("imageCheck", imageCheck);
    r.Field("imageLoading", imageLoading);
    r.Field("myAni", myAni);
    r.Field("statusRun", statusRun);
    r.Field("modelResultOnline", modelResultOnline);
    r.Field("mesWin", mesWin);
    r.Field("stringTitle", stringTitle);
    r.Field("bonusCoins", bonusCoins);
    r.Method("ResetView", &RunEffectViewEnemy::ResetView);
    r.Method("HideEffect", &RunEffectViewEnemy::HideEffect);
}

}  // namespace rw
