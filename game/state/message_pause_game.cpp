/*
 * Freezes the game while its box is up and offers two ways out. Resuming hands over to the
 * countdown box, which sets the clock going again, so nothing here does so on that path. Going
 * home restores the clock at once, banks the run's score and coins and has the main page reset.
 * shownFrame_ and closing_ decide when the back key counts as a resume.
 */
#include "game/state/message_pause_game.h"

#include "engine/core/time.h"
#include "game/state/localized_label.h"
#include "game/state/message_box.h"
#include "game/state/message_time_count.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"
#include "game/state/page_switch.h"

namespace rw {

void MessagePauseGame::UpdateLanguages() {
    SetLocalizedText(textSetting.get(), InLanguage(AllLanguages::playSetting), AllLanguages::listFontLangA);
    SetLocalizedText(textGoHome.get(), InLanguage(AllLanguages::playGoHome), AllLanguages::listFontLangA);
    SetLocalizedText(textButUpVideo.get(), InLanguage(AllLanguages::menuUpVideo), AllLanguages::listFontLangA);
}

void MessagePauseGame::ShowMessageBox() {
    Modules::SetStatusButShareVideo(butShareVideo.get());
    UpdateLanguages();
    Time::SetTimeScale(0.0f);
    shownFrame_ = Time::frameCount();
    closing_ = false;
}

void MessagePauseGame::ButtonCloseClick() {
    // Set at once because the box stays active until its closing animation ends, and Update would
    // otherwise let another back key start a second countdown.
    closing_ = true;
    CloseWithTrigger(gameObject());
    if (GameObject* box = countTimeResume.get()) {
        box->SetActive(true);
        if (auto* count = box->GetComponent<MessageTimeCount>()) {
            count->effectTimeShow = effectCount;
            count->StartCount();
        }
    }
    Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void MessagePauseGame::ButtonHomeClick() {
    Modules::CheckShowAds();
    Time::SetTimeScale(1.0f);
    Modules::UpdateIndexRunTerrain();
    // The comparison is strict: with a best of 450, a run of 500 is stored while one of 450 writes
    // no score. Coins are added whatever the score.
    if (Modules::scorePlayer > Modules::totalScore) {
        Modules::totalScore = Modules::scorePlayer;
        Modules::SaveScore();
    }
    Modules::totalCoin += Modules::coinPlayer;
    Modules::SaveCoin();
    gameObject()->SetActive(false);
    Modules::autoTapPlay = false;
    // Sent after the totals are banked, as a reset starts the run values afresh.
    SendToMainPage("ResetGame");
}

void MessagePauseGame::Update() {
    if (!closing_ && BackKeyCloses(shownFrame_)) ButtonCloseClick();
}

void MessagePauseGame::ButShareVideoClick() { Modules::ClickShareVideo(butShareVideo.get()); }

void MessagePauseGame::Reflect(Reflector& r) {
    r.Field("countTimeResume", countTimeResume);
    r.Field("effectCount", effectCount);
    r.Field("butShareVideo", butShareVideo);
    r.Field("textSetting", textSetting);
    r.Field("textGoHome", textGoHome);
    r.Field("textButUpVideo", textButUpVideo);
    r.Method("ButShareVideoClick", &MessagePauseGame::ButShareVideoClick);
    r.Method("ShowMessageBox", &MessagePauseGame::ShowMessageBox);
    r.Method("ButtonCloseClick", &MessagePauseGame::ButtonCloseClick);
    r.Method("ButtonHomeClick", &MessagePauseGame::ButtonHomeClick);
    r.Method("UpdateLanguages", &MessagePauseGame::UpdateLanguages);
    // The interface's language change reaches the box by this name.
    r.Method("ChangeAllLanguage", &MessagePauseGame::UpdateLanguages);
}

}  // namespace rw
