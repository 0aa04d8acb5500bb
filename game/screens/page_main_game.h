#pragma once
// The main page, on the main camera object next to its touch half
// (PageMainGameInput, which turns finger events into hero commands and keeps
// the gesture guide). This half owns everything else the page shows: the
// menu tableau (hero, board, police car, pursuer), the menu buttons and
// counters, the in-run display with its boost buttons and notices, the reset
// between runs and the opening sequence that turns the menu into a run.
// Other components reach it by name through the main camera.
//
// Its definition is split by concern:
//   page_main_game.cpp           creation, reset, tableau, opening, per frame
//   page_main_game_buttons.cpp   the buttons of the menu and the run
//   page_main_game_labels.cpp    counters, boost buttons, notices, captions
//   page_main_game_reflect.cpp   field and method list, state dump section
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace rw {

class PageMainGame final : public Component {
    RW_COMPONENT(PageMainGame)

public:
    // Steps of the opening, as the state dump shows them.
    enum class OpeningStep { none = 0, playAnimation = 1, walk = 2 };

    // ---- pages and layers ----
    Handle<GameObject> containMainGame, containHeroConstruct, containAchievement, containShopItem,
        containHighScore, containOpenBox;
    Handle<GameObject> containUIMenu, containUIPlay;
    Handle<Text> textTotalSkis, textTotalKeys;
    Handle<GameObject> textCoinPlay, textScorePlay, textXPointPlay, textHighScore;
    Handle<GameObject> containMesItems, containButtonBuy, containEffectAddPoint;
    Handle<GameObject> panelShowEatItemsLeft, panelShowEatItemsRight;
    Handle<GameObject> panelShowBuyItems;
    Handle<GameObject> panelEffectAddPoint, panelHighScoreNow, panelViewEnemy, panelGameGuide, panelMissions,
        panelChallenge, panelBonus, panelCrackGlass, panelFakeCity;
    Handle<GameObject> enemyLeft;
    Handle<GameObject> itemShoeLeft, itemShoeRight, itemMagnet, itemRocket, itemCable;
    glm::vec3 pointStartEnemyLeft{-1.4f, 0.0f, -1.5f};
    glm::vec3 pointStartEnemyRight{1.4f, 0.0f, -1.5f};
    // ---- message boxes ----
    Handle<GameObject> mesSaveMeBox, mesPauseGame, mesCountTime, mesNotEnoughKey, mesSetting, getSkisBox,
        getKeysBox, missionsBox, challengeBox, listLanguageBox, rateBox, shareFBBox, inviteFBBox, networkBox,
        roomBox, bonusFirstBox, findOpponentsBox, resultOnlineBox;
    Handle<GameObject> panelBGEffectBonus, panelTextEffectBonus, panelTextEffectWinLose;
    Handle<GameObject> parSpeedFly, parReborn, parSkisCollider;
    Handle<GameObject> parentResultOnline, parentCam;
    // ---- menu tableau ----
    Handle<GameObject> policeCar;
    glm::vec3 pointPoliceCar{0.0f};
    Handle<GameObject> parentSkis, parentKey;
    Handle<Text> textSkis, textKey;
    Handle<Text> textNeedKeys, textTotalKeySave;
    Handle<GameObject> butShareVideo, buttonPause;
    int oldValueSkis = 0;
    int oldValueKeys = 0;
    // ---- opening sequence ----
    bool mesAniStart = false;
    float timeAniStart = 1.0f;
    float runTimeAniStart = 0.0f;
    Handle<GameObject> createEnemyLeft, carPolice;
    glm::vec3 pointHeroTarget{0.0f};
    glm::vec3 pointEnemyLeftTarget{0.0f};
    // ---- record button (0 idle, 1 recording, 2 paused) ----
    Handle<Text> imgRecordIcon;  // a glyph, tinted
    glm::vec4 colorRecordStop{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 colorRecordStart{0.898f, 0.282f, 0.302f, 1.0f};
    int statusRecord = 0;
    // ---- captions ----
    Handle<Text> textTapToPlay, textButMission, textButChallenge, textButTopRun, textButHero, textButShop,
        textButOnline, textButApply, textButCancel, textButUpVideo, textFindOpponents, textTitleBonusFirst,
        textContentBonusFirst, textButtonBonusFirst, textNoteGetFree;
    // Captions of the menu buttons the caption table leaves out (settings,
    // rate, share, invite), from the text lists of the boxes they open.
    Handle<Text> textButSetting, textButRate, textButShare, textButInvite;

    // Speed of the walk of the opening, units per second.
    static constexpr float kWalkSpeed = 7.5f;
    // Seconds between the menu counters' checks.
    static constexpr float kCounterCheckSeconds = 2.0f;

    // The component on the main camera, or null.
    static PageMainGame* OnMainCamera();

    // ---- reset and tableau ----
    void ResetGame();
    void CreateCharacters();
    void HideCarPolice();
    void CheckTapNow();
    void ShowRateBox();
    // ---- opening ----
    void ClickPlayGame(bool playAudio);
    void StartMainGame();
    void SetupCharacterStart();
    void SetupCharacterPlay();
    OpeningStep openingStep() const { return openingStep_; }
    // The menu shows, with no box open and no opening under way: a tap on
    // "Tap to play" would start a run.
    bool CanTapToPlay() const;
    // ---- in-run display ----
    void CreateButtonItemBuys();
    void CallButtonItemBuy(float pointX, float pointY, const SpritePtr& iconButton, int totalTime,
                           const std::string& codeItem);
    void ReCreateButtonItemBuys();
    void ShowMissionsChallenge();
    void AudoHideChallenge();
    // The challenge notice hides 2 s from now (a letter picked up shows it).
    void HideChallengeLater();
    void UpdateNeedKeys(int total);
    void UpdateKeys();
    // ---- menu counters ----
    void EffectAddSkisKeys();
    void UpdateNewTotalSkis();
    void UpdateNewTotalKey();
    // ---- buttons ----
    void ButtonPauseGameClick();
    void ButtonRankingClick();
    void ButtonHeroClick();
    void ButtonShopClick();
    void ButtonOnlineClick();
    void ButtonSettingClick();
    void ButtonSkisMenuClick();
    void ButtonKeyMenuClick();
    void ButtonMissionsClick();
    void ButtonChallengeClick();
    void ButtonRateClick();
    void ButtonShareFacebook();
    void ButtonInviteFacebook();
    void ButtonRecord();
    void ButtonStopRecord();
    void ButtonUploadVideo(GameObject* myButton);
    // The same for a button written in a scene by its path.
    void ButtonUploadVideoAt(const std::string& buttonPath);
    // ---- captions and the opponent display ----
    void ChangeAllLanguage();
    void CheckAvatarEnemy();
    void UpdateAvatarEnemy();

    // The "mainScreen" section of the state dump.
    static nlohmann::json DumpState();

    void Awake() override;
    void Start() override;
    void Update() override;
    void Reflect(Reflector& r) override;

private:
    void PublishReferences();
    void KeepRunCopies();
    void RunOpening();
    void EndOpening();
    void ShowCounterChange(int& oldValue, int total, GameObject* parent, const char* update);
    void OpenPage(const Handle<GameObject>& page);
    void OpenBox(GameObject* box, const char* fill);
    void SetRecordIcon(const glm::vec4& color);
    // Whether a message box of the touch input's list (or a box of the menu)
    // is shown.
    bool AnyBoxShown() const;

    OpeningStep openingStep_ = OpeningStep::none;
};

}  // namespace rw
