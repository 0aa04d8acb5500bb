// The buttons of the main page: the pages and boxes they open, the pause
// button and the record buttons.
#include <algorithm>

#include "engine/core/engine.h"
#include "game/screens/page_main_game.h"
#include "game/services/record_service.h"
#include "game/state/message_box.h"
#include "game/state/modules.h"
#include "game/state/page_switch.h"

namespace rw {

namespace {
void PlayButtonSound() { Modules::PlayAudioClipFree(Modules::audioButton, false); }

// A page the game has carries its component on a child "MainCamera".
bool PageBuilt(const GameObject* page) {
    return page && Modules::GetChildGameObject(const_cast<GameObject*>(page), "MainCamera");
}
}  // namespace

void PageMainGame::OpenPage(const Handle<GameObject>& page) {
    PlayButtonSound();
    if (!PageBuilt(page.get())) return;
    CancelInvoke("ShowRateBox");
    OpenPageOrMenu(page, containMainGame.get());
}

// Shows the box and fills it by name; a box with nothing to fill it (one the
// game does not have yet) is hidden again and does not open.
void PageMainGame::OpenBox(GameObject* box, const char* fill) {
    if (!box) return;
    const bool wasShown = box->activeSelf();
    box->SetActive(true);
    if (!box->SendMessage(fill)) {
        box->SetActive(wasShown);
        return;
    }
    OpenWithTrigger(box);
}

void PageMainGame::ButtonPauseGameClick() {
    PlayButtonSound();
    if (Modules::startViewOnline || Modules::statusGame != StatusGame::play) return;
    OpenBox(mesPauseGame.get(), "ShowMessageBox");
}

void PageMainGame::ButtonRankingClick() { OpenPage(containAchievement); }
void PageMainGame::ButtonHeroClick() { OpenPage(containHeroConstruct); }
void PageMainGame::ButtonShopClick() { OpenPage(containShopItem); }

void PageMainGame::ButtonOnlineClick() {
    PlayButtonSound();
    OpenBox(findOpponentsBox.get(), "CallStart");
}

void PageMainGame::ButtonSettingClick() {
    PlayButtonSound();
    OpenBox(mesSetting.get(), "StartShowMessage");
}

void PageMainGame::ButtonSkisMenuClick() {
    PlayButtonSound();
    OpenBox(getSkisBox.get(), "ShowMessageBox");
}

void PageMainGame::ButtonKeyMenuClick() {
    PlayButtonSound();
    OpenBox(getKeysBox.get(), "ShowMessageBox");
}

// The mission and challenge controllers sit on their boxes; a box opens once
// its texts are refreshed.
void PageMainGame::ButtonMissionsClick() {
    PlayButtonSound();
    OpenBox(missionsBox.get(), "UpdateLanguage");
}

void PageMainGame::ButtonChallengeClick() {
    PlayButtonSound();
    OpenBox(challengeBox.get(), "UpdateLanguage");
}

void PageMainGame::ButtonRateClick() {
    PlayButtonSound();
    OpenBox(rateBox.get(), "StartShowMessage");
}

void PageMainGame::ButtonShareFacebook() {
    PlayButtonSound();
    const auto& unlocked = Modules::listHeroUnlock;
    if (std::find(unlocked.begin(), unlocked.end(), Modules::codeHeroReward) != unlocked.end()) {
        if (GameObject* social = Modules::facebookController.get()) social->SendMessage("ShareWithFriends");
        return;
    }
    OpenBox(shareFBBox.get(), "StartShowMessage");
}

void PageMainGame::ButtonInviteFacebook() {
    PlayButtonSound();
    if (Modules::coinMaxInvite > 0) {
        OpenBox(inviteFBBox.get(), "StartShowMessage");
        return;
    }
    if (GameObject* social = Modules::facebookController.get()) social->SendMessage("InviteFriends");
}

// ---- recording ----

// After every change of the recording: its colour on the record button, and
// the share button usable while a recording is on offer.
void PageMainGame::SetRecordIcon(const glm::vec4& color) {
    if (Text* icon = imgRecordIcon.get()) icon->color = color;
    Modules::SetStatusButShareVideo(butShareVideo.get());
}

void PageMainGame::ButtonRecord() {
    PlayButtonSound();
    RecordService* recorder = RecordService::Current();
    if (!recorder) return;
    if (statusRecord == 1) {
        if (!recorder->PauseRecord()) return;
        statusRecord = 2;
        SetRecordIcon(colorRecordStop);
        return;
    }
    if (!(statusRecord == 2 ? recorder->ResumeRecord() : recorder->StartRecord())) return;
    statusRecord = 1;
    SetRecordIcon(colorRecordStart);
}

// Also called at every reset and crash: the click sounds only when a
// recording was on.
void PageMainGame::ButtonStopRecord() {
    if (statusRecord != 0) PlayButtonSound();
    RecordService* recorder = RecordService::Current();
    if (!recorder || !recorder->StopRecord()) return;
    statusRecord = 0;
    SetRecordIcon(colorRecordStop);
}

void PageMainGame::ButtonUploadVideo(GameObject* myButton) {
    PlayButtonSound();
    RecordService* recorder = RecordService::Current();
    if (recorder && recorder->AvailableVideo()) {
        if (!recorder->ShareRecord()) return;
        statusRecord = 0;
        SetRecordIcon(colorRecordStop);
        return;
    }
    if (myButton) myButton->SendMessage("Disable");
}

void PageMainGame::ButtonUploadVideoAt(const std::string& buttonPath) {
    ButtonUploadVideo(Engine::Current().Find(buttonPath));
}

}  // namespace rw
