/*
 * Lists the reflected static fields of Modules once, by name, and uses that list both to write
 * them to JSON and to read them back. Before anything runs, a snapshot of the fields goes into
 * kInitialFields; ResetForTests later feeds it through the same list to restore them. DumpState
 * takes a fresh snapshot and adds the pictures and sounds, which have a visitor of their own
 * because they appear by asset name and are reset by clearing, not by reading. The registered dump
 * section hides secrets in its copy just before handing it over.
 */
#include <nlohmann/json.hpp>

#include "engine/core/json_fields.h"
#include "engine/core/state_dump.h"
#include "game/state/modules.h"
#include "game/state/run_flow_record.h"
#include "game/state/saved_fields.h"
#include "game/state/sound_clips.h"

namespace rw {

using nlohmann::json;

// The Reflector decides the direction: JsonFieldWriter copies the fields out, JsonFieldReader puts
// them back. A field left out of this list is therefore absent from the dump and also keeps its
// value across ResetForTests, unless that method clears it by hand.
void Modules::ReflectShared(Reflector& r) {
    // The saved fields, from the saved-field table.
    ReflectSavedFields(r);
    // LoadDataSave likewise fills this one through LoadRenderScalePercent, not through LoadFields.
    r.Field("renderScale", renderScale);  // a plain integer entry of its own
    r.Field("codeSkisReward", codeSkisReward);
    r.Field("codeHeroReward", codeHeroReward);
    r.Field("coinBonusInvite", coinBonusInvite);
    // LoadDataSave compares this with the stored SaveVersionCode, and any difference, up or down,
    // drops the saved track position.
    r.Field("versionCode", versionCode);
    r.Field("listMissions", listMissions);
    r.Field("listChallenge", listChallenge);
    // Set together with newChallenge by LoadDataSave: true when the stored day stamp differs from
    // today's date, false otherwise.
    r.Field("newMissions", newMissions);
    r.Field("newChallenge", newChallenge);
    r.Field("dataMissionsNew", dataMissionsNew);
    r.Field("dataChallengeNew", dataChallengeNew);
    r.Field("indexItemMissions", indexItemMissions);
    r.Field("totalItemMissions", totalItemMissions);
    r.Field("runItemMissions", runItemMissions);
    r.Field("indexBonusMissions", indexBonusMissions);
    r.Field("totalBonusMissions", totalBonusMissions);
    r.Field("listTextRequire", listTextRequire);
    r.Field("listTextColect", listTextColect);
    r.Field("indexBonusChallenge", indexBonusChallenge);
    r.Field("totalBonusChallenge", totalBonusChallenge);
    r.Field("autoGetMissions", autoGetMissions);
    r.Field("autoGetChallenge", autoGetChallenge);
    r.Field("statusGame", statusGame);
    r.Field("speedGame", speedGame);
    r.Field("maxSpeedGame", maxSpeedGame);
    r.Field("speedAddUseRocket", speedAddUseRocket);
    r.Field("speedSlowCollider", speedSlowCollider);
    r.Field("speedAddMoreUse", speedAddMoreUse);
    r.Field("moreSpeedAni", moreSpeedAni);
    r.Field("maxSpeedAni", maxSpeedAni);
    r.Field("coinPlayer", coinPlayer);
    r.Field("scorePlayer", scorePlayer);
    r.Field("xPointPlayer", xPointPlayer);
    r.Field("numberXpoint", numberXpoint);
    r.Field("timeSaveMe", timeSaveMe);
    r.Field("totalMysteryBox", totalMysteryBox);
    r.Field("showScorePlay", showScorePlay);
    r.Field("autoTapPlay", autoTapPlay);
    r.Field("nextPageOpenBox", nextPageOpenBox);
    r.Field("startBonusRoad", startBonusRoad);
    r.Field("runAffterDownBonus", runAffterDownBonus);
    r.Field("runGameOverEffect", runGameOverEffect);
    r.Field("getPointFirst", getPointFirst);
    r.Field("allowUseHoverbike", allowUseHoverbike);
    r.Field("distanceEnemy", distanceEnemy);
    r.Field("timeFarEnemy", timeFarEnemy);
    r.Field("totalScoreNow", totalScoreNow);
    r.Field("startViewOnline", startViewOnline);
    r.Field("winNow", winNow);
    r.Field("loseNow", loseNow);
    r.Field("failNow", failNow);
    r.Field("listNamePlayer", listNamePlayer);
    r.Field("stepGuide", stepGuide);
    r.Field("oldTypeMessage", oldTypeMessage);
    r.Field("useSkis", useSkis);
    r.Field("usePower", usePower);
    r.Field("useMagnet", useMagnet);
    r.Field("useRocket", useRocket);
    r.Field("useJumper", useJumper);
    r.Field("useXPoint", useXPoint);
    r.Field("useCable", useCable);
    r.Field("useBonus", useBonus);
    r.Field("timeUseSkis", timeUseSkis);
    r.Field("timeUsePower", timeUsePower);
    r.Field("timeUseMagnet", timeUseMagnet);
    r.Field("timeUseRocket", timeUseRocket);
    r.Field("timeUseXPoint", timeUseXPoint);
    r.Field("timeUseCable", timeUseCable);
    r.Field("timeAddPerLevel", timeAddPerLevel);
    r.Field("maxLevelItem", maxLevelItem);
    // These three limits cap the totals in BonusMissionsChallenge after the bonus is added: with 8
    // held, a bonus of 5 and a limit of 10, the total becomes 10.
    r.Field("maxHoverboard", maxHoverboard);
    r.Field("maxHeadstart", maxHeadstart);
    r.Field("maxScorebooster", maxScorebooster);
    r.Field("rangeReborn", rangeReborn);
    r.Field("rangeRunObj", rangeRunObj);
    r.Field("rangeShowCoin", rangeShowCoin);
    r.Field("rangeTakeOff", rangeTakeOff);
    r.Field("rangeHireBack", rangeHireBack);
    r.Field("timeShowChest", timeShowChest);
    r.Field("KTCScenes", KTCScenes);
    r.Field("colorListLine", colorListLine);
    // The coin pitch starts a streak at minPitchCoin and climbs by numChangePith up to
    // maxPitchCoin. Coins at 2.0 s and 2.3 s are one streak, so the second sounds a step higher;
    // one at 2.9 s comes 0.6 s later and starts again at the minimum.
    r.Field("maxPitchCoin", maxPitchCoin);
    r.Field("minPitchCoin", minPitchCoin);
    r.Field("numChangePith", numChangePith);
    r.Field("pitchCoin", pitchCoin);
    // Zero means no coin has sounded yet, which makes the next one start a streak whatever the
    // clock says.
    r.Field("oldTime", oldTime);
    // Moves only when a free emitter took the coin sound, whereas oldTime moves for each coin that
    // passes the gap check. With the whole pool busy the pitch thus still climbs, though nothing
    // is heard.
    r.Field("oldTimePlayCoin", oldTimePlayCoin);
    r.Field("linkPost", linkPost);
    r.Field("linkGet", linkGet);
    r.Field("linkGetCountry", linkGetCountry);
    r.Field("linkGetDataMultiplayer", linkGetDataMultiplayer);
    r.Field("linkGetMissions", linkGetMissions);
    r.Field("linkGetChallenge", linkGetChallenge);
    r.Field("linkGeocode", linkGeocode);
    r.Field("linkRooms", linkRooms);
    r.Field("requestTime", requestTime);
    r.Field("maxTime", maxTime);
    r.Field("linkChange", linkChange);
    r.Field("linkStoreGame", linkStoreGame);
    r.Field("linkIconGame", linkIconGame);
    r.Field("linkPrivacyPolicy", linkPrivacyPolicy);
    r.Field("itemBonusViewAds", itemBonusViewAds);
    r.Field("numberSkisBonus", numberSkisBonus);
    r.Field("numberKeyBonus", numberKeyBonus);
    r.Field("timeShowInterstitial", timeShowInterstitial);
    r.Field("runTimeShowInterstitial", runTimeShowInterstitial);
    r.Field("fbID", fbID);
    r.Field("fbName", fbName);
    r.Field("fbLinkAvatar", fbLinkAvatar);
    r.Field("fbAvatarEnemy", fbAvatarEnemy);
    r.Field("fbNameEnemy", fbNameEnemy);
    r.Field("fbHighScore", fbHighScore);
    r.Field("facebookController", facebookController);
    r.Field("networkManager", networkManager);
    r.Field("mainCharacter", mainCharacter);
    r.Field("mainEnemy", mainEnemy);
    r.Field("listHeroUse", listHeroUse);
    r.Field("listSkisUse", listSkisUse);
    r.Field("itemSkis", itemSkis);
    r.Field("itemShoeLeft", itemShoeLeft);
    r.Field("itemShoeRight", itemShoeRight);
    r.Field("itemMagnet", itemMagnet);
    r.Field("itemRocket", itemRocket);
    r.Field("itemCable", itemCable);
    r.Field("textCoinPlay", textCoinPlay);
    r.Field("textScorePlay", textScorePlay);
    r.Field("textXPointPlay", textXPointPlay);
    r.Field("textHighScore", textHighScore);
    // SetPanelShowItem copies the left template for even slots and the right one for odd slots.
    // While boosts hold the left column, a used slot 1 leads to slot 3, since 0 and 2 are skipped.
    r.Field("panelShowEatItemsLeft", panelShowEatItemsLeft);
    r.Field("panelShowEatItemsRight", panelShowEatItemsRight);
    r.Field("panelEffectAddPoint", panelEffectAddPoint);
    r.Field("panelHighScoreNow", panelHighScoreNow);
    r.Field("panelViewEnemy", panelViewEnemy);
    r.Field("panelGameGuide", panelGameGuide);
    r.Field("panelMissions", panelMissions);
    r.Field("panelChallenge", panelChallenge);
    r.Field("panelBonus", panelBonus);
    r.Field("panelCrackGlass", panelCrackGlass);
    // The children of this object are the record of which slots are taken, so a panel placed
    // elsewhere would not count as using one.
    r.Field("containMesItems", containMesItems);
    r.Field("containButtonBuy", containButtonBuy);
    r.Field("containEffectAddPoint", containEffectAddPoint);
    r.Field("mesSaveMeBox", mesSaveMeBox);
    r.Field("mesNotEnoughKey", mesNotEnoughKey);
    r.Field("bonusFirstBox", bonusFirstBox);
    r.Field("resultOnlineBox", resultOnlineBox);
    r.Field("panelBGEffectBonus", panelBGEffectBonus);
    r.Field("panelTextEffectBonus", panelTextEffectBonus);
    r.Field("panelTextEffectWinLose", panelTextEffectWinLose);
    r.Field("parentResultOnline", parentResultOnline);
    r.Field("panelFakeCity", panelFakeCity);
    r.Field("containMainGame", containMainGame);
    r.Field("containHeroConstruct", containHeroConstruct);
    r.Field("containAchievement", containAchievement);
    r.Field("containShopItem", containShopItem);
    r.Field("containHighScore", containHighScore);
    r.Field("containOpenBox", containOpenBox);
    r.Field("parReborn", parReborn);
    r.Field("parSkisCollider", parSkisCollider);
    r.Field("parSpeedFly", parSpeedFly);
    r.Field("listResources", listResources);
    r.Field("poolTerrains", poolTerrains);
    r.Field("poolOthers", poolOthers);
    // PlayAudioClipFree walks this pool from the front and takes the first emitter that is not
    // playing; when none is free the sound is dropped.
    r.Field("audioSource", audioSource);
    r.Field("textDebug", textDebug);
}

namespace {

// The pictures and sounds: shared assets, outside the reflected fields.
template <class F>
void ForEachAsset(F&& f) {
    // Each asset is passed as the static member itself, not a copy, so the same visitor can read
    // it for the dump or assign to it in the reset.
    f("fbMyAvatar", Modules::fbMyAvatar);
    f("fbEnemyAvatar", Modules::fbEnemyAvatar);
    f("listIconItem", Modules::listIconItem);
    f("listIconBonus", Modules::listIconBonus);
    f("iconHeadStart", Modules::iconHeadStart);
    f("iconScoreBooster", Modules::iconScoreBooster);
    f("iconAvatarNull", Modules::iconAvatarNull);
// The stringised name becomes the JSON key, so a clip added to the table joins both the dump and
// the reset without another line here.
#define RW_VISIT_CLIP(name) f(#name, Modules::name);
    RW_SOUND_CLIP_TABLE(RW_VISIT_CLIP)
#undef RW_VISIT_CLIP
}

// An unset picture gives null, so its key stays in the dump. This overload has to stand before the
// list one, which calls it for each element.
json AssetJson(const SpritePtr& s) { return s ? json(s->name) : json(nullptr); }
// Unset entries are kept as null so that positions still match the list: a picture, a gap and a
// picture give three elements, and an empty list gives an empty array.
json AssetJson(const std::vector<SpritePtr>& list) {
    json out = json::array();
    for (const SpritePtr& s : list) out.push_back(AssetJson(s));
    return out;
}
json AssetJson(const AudioClipPtr& c) { return c ? json(c->name) : json(nullptr); }

// The values are taken as they are, secrets included, because kInitialFields is built from this
// and has to restore the real ones. Hiding is left to the dump section.
json ReflectedFields() {
    json out = json::object();
    JsonFieldWriter w(out);
    Modules::ReflectShared(w);
    return out;
}

// The reflected fields as they stand before anything runs. Defined after the
// fields (in modules.h), so it is initialised after them.
const json kInitialFields = ReflectedFields();

}  // namespace

// The assets are written after the fields into the same object, so an asset sharing a field's name
// would replace that field's entry.
json Modules::DumpState() {
    json out = ReflectedFields();
    ForEachAsset([&](const char* name, const auto& asset) { out[name] = AssetJson(asset); });
    return out;
}

// The lambda captures nothing and builds the state each time it is run, so a dump shows the fields
// as they are then, not as they were at registration.
void Modules::AddDumpSection() {
    StateDump::AddSection("Modules", [] {
        json out = DumpState();
        // Works on the local JSON copy, so the game keeps using the real values.
        HideSecretFields(out);
        return out;
    });
}

// Goes back to the values captured at program start, not to those LoadDataSave read from the
// settings store.
void Modules::ResetForTests() {
    JsonFieldReader reader(kInitialFields);
    ReflectShared(reader);
    // Every picture and sound starts unset.
    ForEachAsset([](const char*, auto& asset) { asset = {}; });
    // The run flow record keeps its state outside the reflected list, so reading the snapshot back
    // does not reach it.
    RunFlowRecord::Reset();
    socialToken.clear();  // not a listed field: a secret
}

}  // namespace rw
