// The run flow of the shared state: the reset before a run, the shared part of
// a continuation, the end of a run with its totals and the page that follows,
// the first-game-over gift, the interstitial count and the rewarded-video
// payout.
#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "game/services/ads_controller.h"
#include "game/services/record_service.h"
#include "game/state/localized_label.h"
#include "game/state/message_box.h"
#include "game/state/modules.h"
#include "game/state/page_switch.h"
#include "game/state/run_flow_record.h"

namespace rw {

namespace {

void Hide(const Handle<GameObject>& h) {
    if (GameObject* go = h.get()) go->SetActive(false);
}

void SetPowerUpsOff() {
    for (bool* flag : {&Modules::useSkis, &Modules::usePower, &Modules::useMagnet, &Modules::useRocket,
                       &Modules::useJumper, &Modules::useXPoint, &Modules::useCable, &Modules::useBonus})
        *flag = false;
}

// A whole number n with x <= n < y of a pair rounded to whole numbers.
int RandomIn(const glm::vec2& range) {
    return Random::Range(static_cast<int>(std::lround(range.x)), static_cast<int>(std::lround(range.y)));
}

// Shows a page after the run, or, while the game has no such page yet, goes
// back to the menu; the record says which page it was.
void OpenPageAfterRun(const Handle<GameObject>& page, const char* pageName) {
    RunFlowRecord::pageGameOver = pageName;
    OpenPageOrMenu(page, Modules::containMainGame.get());
}

}  // namespace

void Modules::ResetGame() {
    statusGame = StatusGame::menu;
    ResetMissions();
    ResetChallenge();
    startBonusRoad = false;
    speedGame = 0.78f;
    speedAddMoreUse = 1.0f;
    coinPlayer = 0;
    scorePlayer = 0;
    xPointPlayer = 1;
    numberXpoint = 1;
    SetPowerUpsOff();
    allowUseHoverbike = true;
    distanceEnemy = 1;
    timeSaveMe = 0;
    totalMysteryBox = 0;
    pitchCoin = 0.95f;
    oldTime = 0;
    showScorePlay = false;
    runGameOverEffect = false;
    getPointFirst = false;
    Hide(panelCrackGlass);
    if (GameObject* resources = listResources.get()) resources->SendMessage("LoadListEnemy");
    for (const Handle<GameObject>* panel : {&panelHighScoreNow, &panelViewEnemy, &panelBonus, &panelBGEffectBonus,
                                            &panelTextEffectBonus, &panelTextEffectWinLose, &parentResultOnline})
        Hide(*panel);
    // The guide panel's reset belongs to the touch input on the main camera.
    if (gameGuide == "YES")
        if (Camera* cam = Camera::main()) cam->gameObject()->SendMessage("ResetGuide");
    DestroyChildren(containButtonBuy.get());
    DestroyChildren(containMesItems.get());
    SetLabelText(textXPointPlay.get(), "x" + std::to_string(xPointPlayer));
    if (GameObject* pool = poolOthers.get()) pool->SendMessage("ResetAllItems");
    startViewOnline = false;
}

int Modules::PriceSaveMe() { return 1 << std::clamp(timeSaveMe, 0, 30); }

void Modules::RebornGame() {
    statusGame = StatusGame::play;
    speedAddMoreUse = 1.0f;
    SetPowerUpsOff();
    distanceEnemy = 2;
    timeSaveMe += 1;
    Hide(panelCrackGlass);
    runGameOverEffect = false;
    getPointFirst = false;
}

void Modules::EndRunNoReborn() {
    if (bonusFirst < 1) ShowBonusFirst();
    else HandleGameOver();
}

void Modules::ShowBonusFirst() {
    totalCoin += 5000;
    SaveCoin();
    if (std::find(listSkisUnlock.begin(), listSkisUnlock.end(), codeSkisReward) == listSkisUnlock.end()) {
        listSkisUnlock.push_back(codeSkisReward);
        SaveListSkisUnlock();
    }
    bonusFirst = 1;
    SaveBonusWinFirst();
    OpenWithTrigger(bonusFirstBox.get());
}

void Modules::HandleGameOver() {
    CheckShowAds();
    UpdateIndexRunTerrain();
    showScorePlay = true;
    totalCoin += coinPlayer;
    SaveCoin();
    if (scorePlayer > totalScore) {
        totalScore = scorePlayer;
        SaveScore();
        OpenPageAfterRun(containHighScore, "HighScore");
    } else if (totalMysteryBox > 0) {
        nextPageOpenBox = "ShowAchievement";
        OpenPageAfterRun(containOpenBox, "OpenBox");
    } else {
        OpenPageAfterRun(containAchievement, "Achievement");
    }
}

void Modules::CheckShowAds() {
    if (runTimeShowInterstitial < timeShowInterstitial - 1) {
        runTimeShowInterstitial += 1;
        return;
    }
    // The advertising gateway shows its preloaded interstitial, if one is ready.
    RunFlowRecord::interstitialsDue += 1;
    if (ADSController* ads = ADSController::Instance.get()) ads->ShowInterstitial();
    runTimeShowInterstitial = 0;
}

void Modules::RewardKeysSkis() {
    if (itemBonusViewAds == "Skis") {
        totalSkis = std::min(totalSkis + RandomIn(numberSkisBonus), maxHoverboard);
        SaveSkis();
    } else if (itemBonusViewAds == "Key") {
        totalKey += RandomIn(numberKeyBonus);
        SaveKey();
    }
}

void Modules::SetStatusButShareVideo(GameObject* objButton) {
    if (!objButton) return;
    const RecordService* recorder = RecordService::Current();
    objButton->SendMessage(recorder && recorder->AvailableVideo() ? "Enable" : "Disable");
}

void Modules::ClickShareVideo(GameObject* objButton) {
    SendToMainPage("ButtonUploadVideo", objButton ? objButton->transform()->Path() : std::string());
}

}  // namespace rw
