#pragma once
// The game's shared state: every value more than one component needs, as static
// fields written and read in place, with their initial values; the game state;
// the save and load operations of the persistent fields; and small helpers used
// all over the game. The class is also attachable as a component, which carries
// no state of its own.
//
// Scene references are handles that stay null until a scene sets them. Pictures
// are sprites and sounds are clips, both shared assets.
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/platform/device.h"
#include "engine/render/texture.h"
#include "game/state/mission_kinds.h"
#include "game/state/status_game.h"
#include "game/state/type_items.h"

namespace rw {

using AudioClipPtr = std::shared_ptr<const AudioClip>;

class Modules final : public Component {
    RW_COMPONENT(Modules)

public:
    // ---- player totals and unlocks (persistent) ----
    inline static int totalCoin = 0;
    inline static int totalKey = 10;
    inline static int totalSkis = 5;  // never above maxHoverboard
    inline static int totalHeadStart = 0;
    inline static int totalScoreBooster = 0;
    inline static float totalScore = 100;  // best score, a whole number
    inline static int levelUpgradePower = 0;
    inline static int levelUpgradeMagnet = 0;
    inline static int levelUpgradeRocket = 0;
    inline static int levelUpgradeXPoint = 0;
    inline static int levelUpgradeCable = 0;
    inline static int levelUpgradeSkis = 0;
    inline static std::string codeHeroUse = "001";
    inline static std::string codeSkisUse = "001";
    inline static std::vector<std::string> listHeroUnlock = {"001"};
    inline static std::vector<std::string> listSkisUnlock = {"001"};
    inline static std::string codeSkisReward = "002";
    inline static std::string codeHeroReward = "002";
    inline static std::string bonusFacebook = "No";
    inline static int coinBonusInvite = 300;
    inline static int coinMaxInvite = 5000;
    inline static int bonusFirst = 0;
    inline static int bonusWin = 0;
    inline static int totalWin = 0;
    inline static std::string gameGuide = "YES";
    inline static int clickRate = 0;
    inline static std::string namePlayOnline = "";
    inline static std::string nameRoomOnline = "";
    inline static int totalUseGame = 0;
    inline static int versionCode = 2;  // format of the saved track position

    // ---- settings (persistent) ----
    inline static int indexLanguage = 0;
    inline static int autoCheckLang = 1;
    inline static int volumeBackground = 1;
    inline static int volumeAction = 1;
    inline static int reducedEffect = 0;
    inline static int skyEffect = 0;
    inline static int valueSensitivity = 60;
    inline static int countryEnemy = 1;
    inline static int curvedWorld = 1;
    // Settings of the panel beyond the eight above: reminders to come back
    // (1 on) and the 3D scene's resolution in percent of the screen's (50..100).
    inline static int remindersOn = 1;
    inline static int renderScale = 100;
    // Whether the player lets the game read the device's position to find the
    // country (default off), and a position "LAT,LON" to use where the device
    // has no location service ("" for none).
    inline static int allowLocation = 0;
    inline static std::string positionLocation = "";

    // ---- track resume point (persistent) ----
    inline static int indexTypeTerrain = 0;
    inline static int indexRunTerrain = 0;
    inline static float pointRunTerrain = 0;
    inline static float pointHeroTerrain = 0;
    inline static std::string listCodeTerrain = "";

    // ---- missions and challenges ----
    inline static std::vector<ListMissionsClass> listMissions;
    inline static std::vector<ListChallengeClass> listChallenge;
    inline static bool newMissions = false;
    inline static bool newChallenge = false;
    inline static std::string dataMissionsUse = "";
    inline static std::string dataChallengeUse = "";
    inline static std::string dataMissionsNew = "";
    inline static std::string dataChallengeNew = "";
    inline static std::string dataMissionsOld = "";
    inline static std::string dataChallengeOld = "";
    inline static int indexItemMissions = 0;
    inline static int totalItemMissions = 0;
    inline static int runItemMissions = 0;
    inline static int indexBonusMissions = 0;
    inline static int totalBonusMissions = 0;
    inline static std::vector<std::string> listTextRequire;
    inline static std::vector<std::string> listTextColect;
    inline static int indexBonusChallenge = 0;
    inline static int totalBonusChallenge = 0;
    inline static bool autoGetMissions = true;
    inline static bool autoGetChallenge = true;
    // The run counters of the mission in use and the letters and drawn reward of
    // the challenge in use, restarted at every run reset (game/missions).
    static void ResetMissions();
    static void ResetChallenge();
    // The in-run notices: the mission's icon and count, the challenge's letters
    // (collected ones yellow, the rest dark blue).
    static void UpdateValueMissions();
    static void UpdateValueChallenge();

    // ---- run state ----
    inline static StatusGame statusGame = StatusGame::menu;
    inline static float speedGame = 0.78f;
    inline static float maxSpeedGame = 1.5f;
    inline static float speedAddUseRocket = 2.0f;
    inline static float speedSlowCollider = 0.0f;
    inline static float speedAddMoreUse = 1.0f;
    inline static float moreSpeedAni = 0;
    inline static float maxSpeedAni = 1.75f;
    inline static int coinPlayer = 0;
    inline static float scorePlayer = 0;
    inline static int xPointPlayer = 1;
    inline static int numberXpoint = 1;
    inline static int timeSaveMe = 0;
    inline static int totalMysteryBox = 0;
    inline static bool showScorePlay = false;
    inline static bool autoTapPlay = false;
    inline static std::string nextPageOpenBox = "ShowAchievement";
    inline static bool startBonusRoad = false;
    inline static bool runAffterDownBonus = false;
    inline static bool runGameOverEffect = false;
    inline static bool getPointFirst = false;
    inline static bool allowUseHoverbike = true;
    inline static int distanceEnemy = 1;  // 0 caught, 1 close behind, 2 far behind
    inline static int timeFarEnemy = 5;
    inline static float totalScoreNow = 0;
    inline static bool startViewOnline = false;
    inline static int winNow = 0;
    inline static int loseNow = 0;
    inline static int failNow = 0;
    inline static std::vector<std::string> listNamePlayer;
    inline static int stepGuide = 0;
    inline static int oldTypeMessage = 2;

    // ---- active power-ups ----
    inline static bool useSkis = false;
    inline static bool usePower = false;
    inline static bool useMagnet = false;
    inline static bool useRocket = false;
    inline static bool useJumper = false;
    inline static bool useXPoint = false;
    inline static bool useCable = false;
    inline static bool useBonus = false;

    // ---- power-up durations, (min, max) seconds at level 0, and caps ----
    inline static glm::vec2 timeUseSkis{10, 12};
    inline static glm::vec2 timeUsePower{5, 10};
    inline static glm::vec2 timeUseMagnet{5, 10};
    inline static glm::vec2 timeUseRocket{5, 10};
    inline static glm::vec2 timeUseXPoint{5, 10};
    inline static glm::vec2 timeUseCable{5, 10};
    inline static float timeAddPerLevel = 3.0f;
    inline static int maxLevelItem = 10;
    inline static int maxHoverboard = 9999;
    inline static int maxHeadstart = 10;
    inline static int maxScorebooster = 7;

    // ---- distances and times of the world ----
    inline static float rangeReborn = 100;
    inline static float rangeRunObj = 100;
    inline static float rangeShowCoin = 50;
    inline static float rangeTakeOff = 30;
    inline static float rangeHireBack = 10;
    inline static float timeShowChest = 1.5f;
    inline static glm::vec2 KTCScenes{480, 800};  // reference screen for gesture distances
    // Tint of every other row of the ranking lists (RGBA, 0..1).
    inline static glm::vec4 colorListLine{235 / 255.0f, 235 / 255.0f, 235 / 255.0f, 1.0f};

    // ---- coin-sound state ----
    inline static float maxPitchCoin = 0.95f;
    inline static float minPitchCoin = 0.75f;
    inline static float numChangePith = 0.04f;
    inline static float pitchCoin = 0.95f;
    inline static float oldTime = 0;
    inline static float oldTimePlayCoin = 0;

    // ---- score-server settings (see SetServerAddress) ----
    inline static const std::string kDefaultServerAddress = "http://127.0.0.1:8080/";
    inline static std::string linkPost = kDefaultServerAddress + "PostScoreRW.php";
    inline static std::string linkGet = kDefaultServerAddress + "GetScoreRW.php";
    inline static std::string linkGetCountry = kDefaultServerAddress + "GetScoreCountryRW.php";
    inline static std::string linkGetDataMultiplayer = kDefaultServerAddress + "GetDataMultiplayerRW.php";
    inline static std::string linkGetMissions = kDefaultServerAddress + "GetMissions.php";
    inline static std::string linkGetChallenge = kDefaultServerAddress + "GetChallenge.php";
    // The reverse geocoder the country detection asks (a folder and a script).
    inline static const std::string kGeocodeScript = "geocode/xml";
    inline static std::string linkGeocode = kDefaultServerAddress + kGeocodeScript;
    // The room service of live races, HOST:PORT, and the game version it lets in.
    inline static std::string linkRooms = "127.0.0.1:7410";
    inline static const std::string gameVersionOnline = "v1.0";
    inline static float requestTime = 0.1f;
    inline static float maxTime = 10;
    inline static std::string linkChange = kDefaultServerAddress + "LinkRW.php";
    inline static std::string linkStoreGame = "?index=0";
    inline static std::string linkIconGame = kDefaultServerAddress + "IconRW.png";
    // The social service's address (its paths follow, protocol/social_protocol.h).
    inline static std::string linkSocial = kDefaultServerAddress;
    // The privacy-policy page the settings panel opens.
    inline static std::string linkPrivacyPolicy = kDefaultServerAddress + "PrivacyRW.html";

    // ---- advertising rewards ----
    inline static std::string itemBonusViewAds = "Skis";
    inline static glm::vec2 numberSkisBonus{1, 3};
    inline static glm::vec2 numberKeyBonus{1, 2};
    inline static int timeShowInterstitial = 2;
    inline static int runTimeShowInterstitial = 0;

    // ---- social-network data ----
    inline static std::string fbID = "Null";
    inline static std::string fbName = "Null";
    inline static std::string fbLinkAvatar = "Null";
    // The device secret sent with every score post (32 hex digits; empty
    // until the score client first needs it).
    inline static std::string deviceSecret;
    // The social service's access token (empty when signed out): kept in the
    // store with its check copy and never logged, dumped or shown.
    inline static std::string socialToken;
    inline static SpritePtr fbMyAvatar;
    inline static SpritePtr fbEnemyAvatar;
    inline static std::vector<std::string> fbAvatarEnemy;
    inline static std::vector<std::string> fbNameEnemy;
    inline static std::vector<float> fbHighScore;
    inline static Handle<GameObject> facebookController;
    inline static Handle<GameObject> networkManager;

    // ---- shared scene references (a label is the object carrying its Text) ----
    inline static Handle<GameObject> mainCharacter;
    inline static Handle<GameObject> mainEnemy;  // the pursuer behind the hero
    inline static std::vector<Handle<GameObject>> listHeroUse;
    inline static std::vector<Handle<GameObject>> listSkisUse;
    inline static Handle<GameObject> itemSkis, itemShoeLeft, itemShoeRight, itemMagnet, itemRocket,
        itemCable;
    inline static Handle<GameObject> textCoinPlay, textScorePlay, textXPointPlay, textHighScore;
    inline static Handle<GameObject> panelShowEatItemsLeft, panelShowEatItemsRight;
    inline static Handle<GameObject> panelEffectAddPoint;
    inline static Handle<GameObject> panelHighScoreNow, panelViewEnemy;
    inline static Handle<GameObject> panelGameGuide;
    inline static Handle<GameObject> panelMissions, panelChallenge, panelBonus;
    inline static Handle<GameObject> panelCrackGlass;
    inline static Handle<GameObject> containMesItems, containButtonBuy, containEffectAddPoint;
    inline static Handle<GameObject> mesSaveMeBox, mesNotEnoughKey, bonusFirstBox, resultOnlineBox;
    inline static Handle<GameObject> panelBGEffectBonus, panelTextEffectBonus, panelTextEffectWinLose,
        parentResultOnline;
    inline static Handle<GameObject> panelFakeCity;
    inline static Handle<GameObject> containMainGame, containHeroConstruct, containAchievement,
        containShopItem, containHighScore, containOpenBox;
    inline static Handle<GameObject> parReborn, parSkisCollider, parSpeedFly;
    inline static Handle<GameObject> listResources;
    inline static Handle<GameObject> poolTerrains, poolOthers;
    inline static std::vector<SpritePtr> listIconItem;
    inline static std::vector<SpritePtr> listIconBonus;  // by reward kind
    inline static SpritePtr iconHeadStart, iconScoreBooster, iconAvatarNull;
    // Emitters for one-shot sounds (the audio sources of the resource object).
    inline static std::vector<Handle<AudioSource>> audioSource;
    inline static AudioClipPtr audioBackgrond, audioRoadBonus, audioButton, audioTapPlay, audioOpenBox,
        audioSwipeMove, audioSwipeUp, audioSwipeDown, audioUpSkis, audioCollider, audioColliderDie,
        audioSurprise, audioShowMessage, audioRocket, audioCable, audioTrapoline, audioBrokenGlass,
        audioParReborn, audioParColSkis, audioBonusText, audioEatBonusBox, audioPoStart, audioPoNear,
        audioPoFar;
    inline static Handle<GameObject> textDebug;

    // ---- helpers ----
    // (min, max) seconds of a timed power-up at its current upgrade level; kinds
    // without a pair of their own use the hoverboard's.
    static glm::vec2 GetTimeItemUse(TypeItems codeItem);
    // Seconds as physics steps, rounded up.
    static int SecondsToTimePerFrame(int seconds);
    // Digits to a number with no sign, check or overflow handling ("" is 0);
    // callers strip a minus sign first.
    static int IntParseFast(const std::string& value);
    // First descendant (depth first, children in order) with that name; the
    // object itself is not compared.
    static GameObject* GetChildGameObject(GameObject* obj, const std::string& name);
    // Destroys the hero's descendant of that name, if any.
    static void RemoveModelUseItem(Transform* tran, const std::string& nameItem);
    // Hides the hero's descendant of that name and returns it (or null).
    static GameObject* HideModelUseItem(Transform* tran, const std::string& nameItem);
    // Attaches a copy of the item template, named nameItem, to the hero's bone
    // that the template's ItemAddHero table gives for the body codeBody, placed
    // (and with autoScale scaled) as the table says; null when the table has no
    // entry for the body or the hero has no such bone.
    static GameObject* SetModelUseItem(Transform* tran, const std::string& codeBody,
                                       const GameObject* itemAdd, const std::string& nameItem,
                                       bool autoScale);
    // Room on the bone SetModelUseItem would wear the model on for one more
    // child, so that wearing it during a run allocates nothing.
    static void ReserveModelRoom(Transform* tran, const std::string& codeBody, const GameObject* itemAdd);
    // Switches the renderer of this object and, recursively, of every child not
    // named in nameStop (a skipped child keeps its whole subtree as it is).
    static void SetAllRenderer(Transform* tran, const std::vector<std::string>& nameStop, bool status);
    // A one-shot sound on the first free emitter of audioSource; with typeCoin
    // the pitch rises along a quick streak of coins and coins closer than 0.1 s
    // are dropped.
    static void PlayAudioClipFree(const std::shared_ptr<const AudioClip>& audio, bool typeCoin);
    // Looping music on an emitter of the object (added when it has none).
    static void PlayAudioClipLoop(const std::shared_ptr<const AudioClip>& audio, Transform* tran);
    // Whether the head-start button may be used; its lock icon follows.
    static void SetAllowHoverbike(bool valueSet);
    // One more coin of this run, shown on textCoinPlay.
    static void AddCoinPlayer();

    // ---- run flow: reset, continuation, game over and the in-run notices ----
    // Puts the run state back for a new run (the menu shows again).
    static void ResetGame();
    // Buys a continuation for 2^timeSaveMe keys, clears the road ahead and
    // restarts hero and pursuer; false (and nothing changed) when the keys
    // owned do not reach the price.
    static bool HandleReborn();
    // The shared-state part of a continuation; the next one costs double.
    static void RebornGame();
    // Price of the next continuation in keys.
    static int PriceSaveMe();
    // Ends the run: counts the interstitial, stores the track position and the
    // totals, then opens the new-best, mystery-box or results page.
    static void HandleGameOver();
    // The end of a run with no continuation: the one-time gift first, else
    // game over.
    static void EndRunNoReborn();
    // The one-time gift of the first game over: coins, a board, its box.
    static void ShowBonusFirst();
    // Counts ends of runs; every timeShowInterstitial-th shows an interstitial.
    static void CheckShowAds();
    // Stores the terrain sequencer's track position unless it is not storable.
    static void UpdateIndexRunTerrain();
    // A run left early (home from the pause box, OK on a race's result) keeps a
    // new best score and the run's coins, both saved.
    static void KeepRunTotals();
    // Pays a mission or challenge reward (coins rounded to hundreds) and shows
    // the reward banner; pointShow is not used.
    static void BonusMissionsChallenge(int indexBonus, const std::string& title, int valueBonus,
                                       const glm::vec3& pointShow);
    // Coins as a reward pays them: at least 100, rounded to the nearest
    // hundred, halves to the even hundred.
    static int RoundCoinReward(int valueBonus);
    // Shows the road message of the bonus road.
    static void ShowMessageBonusRoad(int typeMessage);
    // Shows the result of a live race (0 won, 1 lost), paying a coin bonus
    // when it has a title and a value.
    static void ShowMessageWinLose(int typeMessage, const std::string& textTitle, int valueBonus);
    // A floating "+N" label under `parent` ("−N" in the colour of losses
    // for a fall), destroyed after timeDestroy seconds.
    static void ShowPanelEffectAddPoint(int pointAdd, const glm::vec3& location, GameObject* parent,
                                        float timeDestroy);
    // Opens the timer panel of a power-up in the first free slot of the two
    // columns, or refreshes the panel already showing it.
    static void SetPanelShowItem(TypeItems codeItem, const SpritePtr& icon);
    // The slot the next timer panel takes, given the slots in use and whether
    // the boost buttons hold the left column.
    static int ChooseItemSlot(const std::vector<int>& used, bool boosts);
    // Pays a watched rewarded video: boards or a key, by itemBonusViewAds.
    static void RewardKeysSkis();
    // The video-share button is usable only when a recorded video exists.
    static void SetStatusButShareVideo(GameObject* objButton);
    // A box's video-share button pressed: the main page's upload button
    // (PageMainGame.ButtonUploadVideo) shares the recording for it.
    static void ClickShareVideo(GameObject* objButton);
    // The object (and with includeChildren its whole subtree) goes to the named
    // layer; an unknown layer name changes nothing.
    static void SetLayer(GameObject* parent, const std::string& layerName, bool includeChildren);
    // Points every score-server link at the server address `base`, keeping
    // each link's script name, and the reverse geocoder there too.
    static void SetServerAddress(const std::string& base);
    // Recomputes the swipe thresholds of the main page's input from
    // valueSensitivity.
    static void UpdateValueSensitivity();

    // ---- loading and saving (every save writes through and is durable) ----
    static void LoadDataSave();
    static void SaveScore();
    static void SaveCoin();
    static void SaveKey();
    static void SaveSkis();
    static void SaveHeadStart();
    static void SaveScoreBooster();
    static void SaveBodyHero();
    static void SaveSkisHero();
    static void SaveLevelRocket();
    static void SaveLevelPower();
    static void SaveLevelMagnet();
    static void SaveLevelXPoint();
    static void SaveLevelCable();
    static void SaveLevelSkis();
    static void SaveSettingValue();
    static void SaveReminders();
    static void SaveRenderScale();
    static void SaveListHeroUnlock();
    static void SaveListSkisUnlock();
    static void SaveGameGuide();
    static void SaveDataMissions();
    static void SaveDataChallenge();
    static void SaveDataMissionsOld();
    static void SaveDataChallengeOld();
    static void SaveRateGame();
    static void SaveCheckLanguage();
    static void SaveCheckInviteFB();
    static void SaveIndexTypeTerrain();
    static void SaveIndexRunTerrain();
    static void SavePointRunTerrain();
    static void SavePointHeroTerrain();
    static void SaveCodeRunTerrain();
    static void SaveNetworkNamePlay();
    static void SaveNetworkNameRoom();
    static void SaveBonusFacebook();
    static void SaveBonusWinFirst();
    static void SaveDeviceSecret();
    static void SaveSocialToken();
    // ---- sharing (game/services/modules_share.cpp) ----
    // Shares the game's link with the player's score; the answer goes to RewardShareFB.
    static void ClickShareFB();
    // Unlocks the share hero codeHeroReward once.
    static void RewardShareFB();
    // True when the share hero is unlocked.
    static bool CheckReceivedFB();
    // The prefixes of the clock stamps of the free board and the free key.
    static constexpr const char* kStampFreeSkis = "GetSkis";
    static constexpr const char* kStampFreeKey = "GetKey";
    // True for one of the integer entries of those stamps, e.g. "GetKeyHour".
    static bool IsClockStampKey(std::string_view key);
    // Stamps the six clock entries firstSave + "Year" ... "Second" with the
    // current local time.
    static void SaveNewDateTime(const std::string& firstSave);
    // Reads them back; each missing one is the current time's component.
    static LocalDateTime LoadOldDateTime(const std::string& firstSave);

    // ---- reflection, state dump and tests ----
    // Lists every field that is a value, text, list or scene reference.
    static void ReflectShared(Reflector& r);
    // Every field as JSON: names as declared, enumerations as integers, scene
    // references as paths or null, pictures and sounds by name or null.
    static nlohmann::json DumpState();
    // Registers DumpState as the "Modules" section of the state dump.
    static void AddDumpSection();
    // Puts every field back to its initial value.
    static void ResetForTests();
};

}  // namespace rw
