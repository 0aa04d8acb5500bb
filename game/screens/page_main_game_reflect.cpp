// The main page's field and method list and its state dump section.
#include "game/hero/button_item_buy.h"
#include "game/screens/page_main_game.h"
#include "game/state/modules.h"

namespace rw {

// Publishes the main page to the rest of the engine by text name and reports its live state as
// JSON. Reflect hands the Reflector a name paired with each listed member, so code holding only a
// string can reach fields and methods; the strings are therefore a contract, and a renamed member
// needs its callers' strings checked too. DumpState is independent of that list: it finds the
// component through OnMainCamera, reads handles from it and from Modules, and uses two small
// helpers to keep only what is shown. The dump changes nothing on the page.
void PageMainGame::Reflect(Reflector& r) {
    r.Field("containMainGame", containMainGame);
    r.Field("containHeroConstruct", containHeroConstruct);
    r.Field("containAchievement", containAchievement);
    r.Field("containShopItem", containShopItem);
    r.Field("containHighScore", containHighScore);
    r.Field("containOpenBox", containOpenBox);
    r.Field("containUIMenu", containUIMenu);
    r.Field("containUIPlay", containUIPlay);
    r.Field("textTotalSkis", textTotalSkis);
    r.Field("textTotalKeys", textTotalKeys);
    // From here to textHighScore the handles are to GameObjects, while the two totals above are to
    // Text components, so the shared prefix does not tell the type.
    r.Field("textCoinPlay", textCoinPlay);
    r.Field("textScorePlay", textScorePlay);
    r.Field("textXPointPlay", textXPointPlay);
    r.Field("textHighScore", textHighScore);
    r.Field("containMesItems", containMesItems);
    r.Field("containButtonBuy", containButtonBuy);
    r.Field("containEffectAddPoint", containEffectAddPoint);
    r.Field("panelShowEatItemsLeft", panelShowEatItemsLeft);
    r.Field("panelShowEatItemsRight", panelShowEatItemsRight);
    // The template that CallButtonItemBuy copies once per boost button. With this handle empty
    // that method returns early and no boost button appears.
    r.Field("panelShowBuyItems", panelShowBuyItems);
    r.Field("panelEffectAddPoint", panelEffectAddPoint);
    r.Field("panelHighScoreNow", panelHighScoreNow);
    r.Field("panelViewEnemy", panelViewEnemy);
    r.Field("panelGameGuide", panelGameGuide);
    r.Field("panelMissions", panelMissions);
    r.Field("panelChallenge", panelChallenge);
    r.Field("panelBonus", panelBonus);
    r.Field("panelCrackGlass", panelCrackGlass);
    r.Field("panelFakeCity", panelFakeCity);
    r.Field("enemyLeft", enemyLeft);
    r.Field("itemShoeLeft", itemShoeLeft);
    r.Field("itemShoeRight", itemShoeRight);
    r.Field("itemMagnet", itemMagnet);
    r.Field("itemRocket", itemRocket);
    r.Field("itemCable", itemCable);
    r.Field("pointStartEnemyLeft", pointStartEnemyLeft);
    r.Field("pointStartEnemyRight", pointStartEnemyRight);
    r.Field("mesSaveMeBox", mesSaveMeBox);
    r.Field("mesPauseGame", mesPauseGame);
    r.Field("mesCountTime", mesCountTime);
    r.Field("mesNotEnoughKey", mesNotEnoughKey);
    r.Field("mesSetting", mesSetting);
    r.Field("getSkisBox", getSkisBox);
    r.Field("getKeysBox", getKeysBox);
    r.Field("missionsBox", missionsBox);
    r.Field("challengeBox", challengeBox);
    r.Field("listLanguageBox", listLanguageBox);
    r.Field("rateBox", rateBox);
    r.Field("shareFBBox", shareFBBox);
    r.Field("inviteFBBox", inviteFBBox);
    r.Field("networkBox", networkBox);
    r.Field("roomBox", roomBox);
    r.Field("bonusFirstBox", bonusFirstBox);
    r.Field("findOpponentsBox", findOpponentsBox);
    r.Field("resultOnlineBox", resultOnlineBox);
    r.Field("panelBGEffectBonus", panelBGEffectBonus);
    r.Field("panelTextEffectBonus", panelTextEffectBonus);
    r.Field("panelTextEffectWinLose", panelTextEffectWinLose);
    r.Field("parSpeedFly", parSpeedFly);
    r.Field("parReborn", parReborn);
    r.Field("parSkisCollider", parSkisCollider);
    r.Field("parentResultOnline", parentResultOnline);
    r.Field("parentCam", parentCam);
    r.Field("policeCar", policeCar);
    r.Field("pointPoliceCar", pointPoliceCar);
    r.Field("parentSkis", parentSkis);
    r.Field("parentKey", parentKey);
    r.Field("textSkis", textSkis);
    r.Field("textKey", textKey);
    r.Field("textNeedKeys", textNeedKeys);
    r.Field("textTotalKeySave", textTotalKeySave);
    r.Field("butShareVideo", butShareVideo);
    r.Field("buttonPause", buttonPause);
    // The totals the menu counters last accounted for. ShowCounterChange compares them with the
    // totals in Modules, shows the difference and then stores the new total: with 120 here and a
    // total of 150 it shows a gain of 30 and stores 150, so a second call shows nothing.
    r.Field("oldValueSkis", oldValueSkis);
    r.Field("oldValueKeys", oldValueKeys);
    r.Field("mesAniStart", mesAniStart);
    r.Field("timeAniStart", timeAniStart);
    r.Field("runTimeAniStart", runTimeAniStart);
    r.Field("createEnemyLeft", createEnemyLeft);
    r.Field("carPolice", carPolice);
    r.Field("pointHeroTarget", pointHeroTarget);
    r.Field("pointEnemyLeftTarget", pointEnemyLeftTarget);
    r.Field("imgRecordIcon", imgRecordIcon);
    r.Field("colorRecordStop", colorRecordStop);
    r.Field("colorRecordStart", colorRecordStart);
    // Moves only after the recorder reports success: ButtonRecord takes 0 or 2 to 1 and 1 to 2,
    // while stopping or sharing returns it to 0. A refused request leaves both the number and the
    // icon colour as they were.
    r.Field("statusRecord", statusRecord);
    // Each caption from here to textButInvite also has a row in the table of ChangeAllLanguage,
    // which gives it its text and font. A new caption needs both entries, or it keeps its old text
    // when the language changes.
    r.Field("textTapToPlay", textTapToPlay);
    r.Field("textButMission", textButMission);
    r.Field("textButChallenge", textButChallenge);
    r.Field("textButTopRun", textButTopRun);
    r.Field("textButHero", textButHero);
    r.Field("textButShop", textButShop);
    r.Field("textButOnline", textButOnline);
    r.Field("textButApply", textButApply);
    r.Field("textButCancel", textButCancel);
    r.Field("textButUpVideo", textButUpVideo);
    r.Field("textFindOpponents", textFindOpponents);
    r.Field("textTitleBonusFirst", textTitleBonusFirst);
    r.Field("textContentBonusFirst", textContentBonusFirst);
    r.Field("textButtonBonusFirst", textButtonBonusFirst);
    r.Field("textNoteGetFree", textNoteGetFree);
    r.Field("textButSetting", textButSetting);
    r.Field("textButRate", textButRate);
    r.Field("textButShare", textButShare);
    r.Field("textButInvite", textButInvite);
    r.Method("ResetGame", &PageMainGame::ResetGame);
    r.Method("CreateCharacters", &PageMainGame::CreateCharacters);
    r.Method("HideCarPolice", &PageMainGame::HideCarPolice);
    r.Method("CheckTapNow", &PageMainGame::CheckTapNow);
    // OpenPage cancels a pending call under exactly this name before it switches page.
    r.Method("ShowRateBox", &PageMainGame::ShowRateBox);
    r.Method("ClickPlayGame", &PageMainGame::ClickPlayGame);
    r.Method("StartMainGame", &PageMainGame::StartMainGame);
    r.Method("CreateButtonItemBuys", &PageMainGame::CreateButtonItemBuys);
    r.Method("ReCreateButtonItemBuys", &PageMainGame::ReCreateButtonItemBuys);
    r.Method("ShowMissionsChallenge", &PageMainGame::ShowMissionsChallenge);
    // HideChallengeLater passes this exact spelling to Invoke, so the name must change in both
    // places or in neither.
    r.Method("AudoHideChallenge", &PageMainGame::AudoHideChallenge);
    r.Method("HideChallengeLater", &PageMainGame::HideChallengeLater);
    r.Method("UpdateNeedKeys", &PageMainGame::UpdateNeedKeys);
    r.Method("UpdateKeys", &PageMainGame::UpdateKeys);
    r.Method("EffectAddSkisKeys", &PageMainGame::EffectAddSkisKeys);
    // This name and the next reach Invoke through ShowCounterChange as plain text, so the compiler
    // will not notice a mismatch.
    r.Method("UpdateNewTotalSkis", &PageMainGame::UpdateNewTotalSkis);
    r.Method("UpdateNewTotalKey", &PageMainGame::UpdateNewTotalKey);
    r.Method("ButtonPauseGameClick", &PageMainGame::ButtonPauseGameClick);
    r.Method("ButtonRankingClick", &PageMainGame::ButtonRankingClick);
    r.Method("ButtonHeroClick", &PageMainGame::ButtonHeroClick);
    r.Method("ButtonShopClick", &PageMainGame::ButtonShopClick);
    r.Method("ButtonOnlineClick", &PageMainGame::ButtonOnlineClick);
    r.Method("ButtonSettingClick", &PageMainGame::ButtonSettingClick);
    r.Method("ButtonSkisMenuClick", &PageMainGame::ButtonSkisMenuClick);
    r.Method("ButtonKeyMenuClick", &PageMainGame::ButtonKeyMenuClick);
    r.Method("ButtonMissionsClick", &PageMainGame::ButtonMissionsClick);
    r.Method("ButtonChallengeClick", &PageMainGame::ButtonChallengeClick);
    r.Method("ButtonRateClick", &PageMainGame::ButtonRateClick);
    r.Method("ButtonShareFacebook", &PageMainGame::ButtonShareFacebook);
    r.Method("ButtonInviteFacebook", &PageMainGame::ButtonInviteFacebook);
    r.Method("ButtonRecord", &PageMainGame::ButtonRecord);
    r.Method("ButtonStopRecord", &PageMainGame::ButtonStopRecord);
    // Bound to the variant that takes a path, under the shorter name: a caller by name can supply
    // text but not a GameObject pointer. ButtonUploadVideoAt looks the object up and passes it on
    // to ButtonUploadVideo.
    r.Method("ButtonUploadVideo", &PageMainGame::ButtonUploadVideoAt);
    r.Method("ChangeAllLanguage", &PageMainGame::ChangeAllLanguage);
    r.Method("CheckAvatarEnemy", &PageMainGame::CheckAvatarEnemy);
    r.Method("UpdateAvatarEnemy", &PageMainGame::UpdateAvatarEnemy);
}

namespace {
// Returns the names of the active objects in the order of the list. It takes pointers to the
// handles because an initializer list cannot hold references; empty handles are skipped.
nlohmann::json NameIfShown(const std::initializer_list<const Handle<GameObject>*> objects) {
    // Made an array explicitly, since a default json value is null and the dump would then show
    // null instead of [] when nothing is shown.
    nlohmann::json shown = nlohmann::json::array();
    for (const Handle<GameObject>* h : objects)
        if (const GameObject* go = h->get(); go && go->activeInHierarchy()) shown.push_back(go->name());
    return shown;
}

// The handle is tested before it is dereferenced, so an unset one counts as not shown.
bool ShownNow(const Handle<GameObject>& h) { return h && h->activeInHierarchy(); }
}  // namespace

// Static, so the caller needs no page of its own; without a component on the main camera the whole
// section is a JSON null.
nlohmann::json PageMainGame::DumpState() {
    const PageMainGame* p = OnMainCamera();
    if (!p) return nullptr;
    // The order matters, because only the first name found goes into the dump: if the main page
    // and the shop were both active, the main page would be reported. These handles come from
    // Modules, unlike the boxes below, which come from the component.
    nlohmann::json pages = NameIfShown({&Modules::containMainGame, &Modules::containHeroConstruct,
                                        &Modules::containAchievement, &Modules::containShopItem,
                                        &Modules::containHighScore, &Modules::containOpenBox});
    // All shown boxes are reported, not just one. A new message box has to be added here by hand
    // to appear in the dump.
    nlohmann::json boxes = NameIfShown(
        {&p->mesSaveMeBox, &p->mesPauseGame, &p->mesCountTime, &p->mesNotEnoughKey, &p->mesSetting, &p->getSkisBox,
         &p->getKeysBox, &p->missionsBox, &p->challengeBox, &p->listLanguageBox, &p->rateBox, &p->shareFBBox,
         &p->inviteFBBox, &p->networkBox, &p->roomBox, &p->bonusFirstBox, &p->findOpponentsBox,
         &p->resultOnlineBox});
    // Read from the buttons that exist in the column rather than from the boost totals, so it
    // shows what was really created. CreateButtonItemBuys asks for y 0 for the score booster when
    // it stands alone and kRowStep when a head start is above it. Children without a ButtonItemBuy
    // are left out.
    nlohmann::json boosts = nlohmann::json::array();
    if (const GameObject* column = Modules::containButtonBuy.get())
        for (const Transform* t : column->transform()->children())
            if (const auto* b = t->gameObject()->GetComponent<ButtonItemBuy>())
                boosts.push_back({{"codeItem", b->codeItem}, {"y", t->localPosition().y}});
    // The empty check must come first, as front() on an empty array is undefined. The opening step
    // is cast to its number, so the walk appears as 2 and renumbering the enum would change the
    // dump. The json type sorts object keys, so the order written here does not show in the
    // output.
    return {{"page", pages.empty() ? nlohmann::json(nullptr) : pages.front()},
            {"boxes", boxes},
            {"menuShown", ShownNow(p->containUIMenu)},
            {"playShown", ShownNow(p->containUIPlay)},
            {"boostButtons", boosts},
            {"openingStep", static_cast<int>(p->openingStep())},
            {"mesAniStart", p->mesAniStart},
            {"runTimeAniStart", p->runTimeAniStart},
            {"timeAniStart", p->timeAniStart},
            {"statusRecord", p->statusRecord},
            {"oldValueSkis", p->oldValueSkis},
            {"oldValueKeys", p->oldValueKeys},
            {"carPolice", static_cast<bool>(p->carPolice) && p->carPolice->activeInHierarchy()}};
}

}  // namespace rw
