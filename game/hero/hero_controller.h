#pragma once
// The playable hero. It never travels along the track (the track comes to it):
// it changes between three lanes, jumps, hovers at the apex, falls, lands and
// rolls, with x moved towards lane targets each frame, y scripted while
// climbing and left to gravity otherwise. Its definition is split by concern:
//   hero_controller.cpp  lifecycle, per-frame driver, pushes, body modes, restart
//   hero_lanes.cpp       lane changes and the queued move
//   hero_jumps.cpp       jumps, apex hover, fall, landing, roll
//   hero_probes.cpp      ground and ceiling rays
//   hero_contacts.cpp    contact sides, the reaction to each, leaving the floor
//   hero_collision_bump.cpp   side bumps, the return to the old lane, wall rides
//   hero_collision_crash.cpp  stumbles, crashes, the save-me box, the stop
//   hero_collision_board.cpp  the board taking a crash
//   hero_collision_items.cpp  pick-up triggers, gates, the carried balloon
//   hero_power_ups.cpp   the item dispatcher, timed effects and their removal
//   hero_flights.cpp     jetpack, hoverbike and trampoline, the speed effect
//   hero_balloon.cpp     the balloon ride
//   hero_bonus_road.cpp  the bonus road and its boxes
//   hero_guide.cpp       first-run guide steps and the board entry
//   hero_animation.cpp   the clip chosen for each move, form rules, menu clips
//   hero_animation_flow.cpp  the return to running when an action clip ends
//   hero_reflect.cpp     field and method list, state dump section
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/texture.h"
#include "game/hero/status_hero.h"
#include "game/state/type_items.h"
#include "game/world/barrier_information.h"

namespace rw {

class Rigidbody;
class BoxCollider;
class Collider;
class ItemInformation;
struct RaycastHit;

class HeroController final : public Component {
    RW_COMPONENT(HeroController)

public:
    // Downward push after a move ends or a fall starts, before the run speed.
    static constexpr float kFallPush = 7.0f;
    // Ground deeper than this below the ray point means a fall.
    static constexpr float kLedgeDrop = 5.5f;
    // Values of handleJumpSkisWall: the wall the hero rides, if any.
    static constexpr int kWallNone = 0;
    static constexpr int kWallLeft = 1;
    static constexpr int kWallRight = 2;
    // Values of addMoreMove.
    static constexpr int kQueueNone = 0, kQueueLeft = 1, kQueueRight = 2, kQueueUp = 3, kQueueDown = 4;

    // ---- identity in the hero page's catalogue ----
    std::string idHero = "001";  // matched against Modules::codeHeroUse and listHeroUnlock
    float costHero = 10000.0f;   // coins
    int noteHero = 0;            // index of the description in AllLanguages::heroInfoHero
    std::string iconSale;        // sprite of the sale badge; empty: no badge
    Handle<GameObject> pointShowHero;  // where result pages place the hero and the opening of a run starts it

    // ---- locomotion ----
    Handle<GameObject> pointCheckRay;  // origin of the ground and ceiling rays
    float moveLeftRight = 5.0f;        // lane width
    float speedMoveLeftRight = 1.0f;
    float speedMoveBack = 1.0f;
    float jumpNormalHeight = 5.0f;
    float speedJumpNormal = 1.0f;
    float jumpPowerHeight = 7.0f;
    float speedJumpPower = 1.0f;
    float jumpRocketHeight = 20.0f;  // absolute heights from here on
    float speedJumpRocket = 1.0f;
    float jumpJumperHeight = 20.0f;
    float speedJumpJumper = 1.0f;
    float jumpCableHeight = 20.0f;
    float speedJumpCable = 1.0f;
    float jumpBonusHeight = 10.0f;
    float speedJumpBonus = 1.0f;
    float balloonHeight = 100.0f;
    float speedBalloonFly = 1.0f;
    // The object whose box is the hero's solid shape; the box's height and
    // centre are halved while rolling.
    Handle<GameObject> myCollider;
    float originScaleY = 1.0f;  // box height, x and centre height at start
    float originScaleX = 1.0f;
    float originPointY = 0.5f;
    StatusHero statusHero = StatusHero::run;
    int onlyShowMenu = 0;  // >= 1: a display copy for the menu pages
    int addMoreMove = 0;   // queued move: 0 none, 1 left, 2 right, 3 up, 4 down
    bool isDown = false;
    bool mesStartMove = false;
    float speedMove = 1.0f;
    bool doneMoveLeftRight = true;
    bool stopMoveLeftRight = false;
    int sightCheckMove = 1;
    bool mesStartJump = false;
    float speedJump = 1.0f;
    bool doneJumpHero = true;
    bool checkFalling = false;
    float timeLerpJump = 100.0f;
    float maxHeightJump = 100.0f;
    float timeBeginJump = 0.0f;
    float timeFallJumper = 2.0f;
    float countTimeFallJumper = 0.0f;
    float timeFallPower = 0.3f;
    float countTimeFallPower = 0.0f;
    float timeFallNormal = 0.2f;
    float countTimeFallNormal = 0.0f;
    bool hideMeshBonus = false;
    bool overBonusRoad = false;
    bool mesStartBack = false;
    float speedBack = 1.0f;
    bool doneBackHero = true;
    int sightCheckBack = 1;
    int handleJumpSkisWall = kWallNone;  // the wall ridden: kWallNone, kWallLeft or kWallRight
    glm::vec3 oldPointBefore{0.0f};
    int numberLaneOld = 0;
    int numberLaneNew = 0;
    bool isFlying = false;
    bool mesFlyBalloon = false;
    float speedFlying = 1.0f;
    float timeFlying = 10.0f;
    float runTimeFlying = 0.0f;
    // World gravity while this hero runs (the only dynamic body of the game).
    glm::vec3 gravityWorld{0.0f, -9.81f, 0.0f};

    // ---- animation ----
    TypeAniRun typeAniRun = TypeAniRun::runNormal;
    TypeAniRun mesAniRunNow = TypeAniRun::runNormal;
    float numSpeedAni = 3.0f;
    float numSpeedAct = 2.0f;  // motion factor of every move
    Handle<Animation> aniHero;
    // Clip names of aniHero; per form in the order normal, magnet, board,
    // board + magnet. Lists pick one clip at random.
    std::string aniIdleMenu, aniRunNormal, aniRunMagnet, aniRunSkis, aniRunSkisMagnet;
    std::vector<std::string> aniJumpNormal, aniJumpPower, aniJumpMagnet, aniJumpMagnetPower,
        aniJumpSkis, aniJumpSkisPower, aniJumpSkisMagnet, aniJumpSkisMagnetPower;
    std::string aniFallNormal, aniFallMagnet, aniFallSkis, aniFallSkisMagnet;
    std::string aniLeftNormal, aniLeftMagnet, aniLeftSkis, aniLeftSkisMagnet;
    std::string aniRightNormal, aniRightMagnet, aniRightSkis, aniRightSkisMagnet;
    std::vector<std::string> aniDownNormal, aniDownMagnet, aniDownSkis, aniDownSkisMagnet;
    std::string aniCallSkis;

    // ---- contacts and items ----
    TypeCollider typeCollider = TypeCollider::top;
    int checkEnterExitCol = 0;   // identity of the floor object, 0 for none
    std::string codeBody = "001";  // row of the worn-model attachment tables
    Handle<GameObject> mySkis;   // board model template worn as "Skis"
    Handle<GameObject> skisNow;  // the board model being ridden

    // ---- collisions: bumps, wall rides, stumbles, crashes, pick-ups ----
    // Barriers near the hero when a side bump starts; overlapping one during
    // the return is a crash.
    std::vector<Handle<Collider>> listCollCheck;
    Handle<GameObject> itemCamera;       // gate object the camera follows for a moment
    Handle<GameObject> myHotAirBalloon;  // balloon carried during a balloon flight
    std::string valueChallenge;          // letter of the last challenge pick-up
    int indexChallenge = -1;             // and its place in the word
    // Clip names of aniHero for the contact reactions.
    std::string aniMoveDown;                 // balloon landing
    std::string aniSideLeft, aniSideRight;   // look back after a bump
    std::string aniLeftSkisWall, aniRightSkisWall, aniLeftSkisWallMagnet, aniRightSkisWallMagnet;
    std::string aniDieFront, aniDieBack, aniDieBackScene, aniDieCatch;

    // Crash of the given kind: the run is over and the save-me box follows.
    void ColliderWithBarrier(TypeFalling typeDie);
    // Stumble: the pursuer closes in and the track stands still until the
    // next completed move, or until the pursuer's time near runs out.
    void ColliderObjectSlowSpeed();
    // The board takes the crash: nearby barriers and pick-ups are cleared.
    void RebornSkis();
    // Return to the lane the hero came from after a side bump.
    void BackHero(float timeMore);
    void HandleBackHero(float timeMore);
    void GetCollWhenBack();
    void SetDoneBackHero();
    void ShowBoxSaveMe();
    void ShowPanelCrack();
    // A live race has been won: the hero stops and idles.
    void SetStopGame();
    // The camera follows the hero again; a followed gate object goes away.
    void SetBackObjectFollow();
    // Applies a picked or spent item by kind.
    void RunFunctionItem(TypeItems codeItem, float pointXItems, bool useBuy);
    void DestroyBalloon();

    // ---- power-ups: ending the timed effects ----
    // Expires every timer panel of a kind, ending its effect.
    void RemoveProgress(TypeItems codeItem);
    void RemoveSkisItem(bool setAni);
    void RemovePowerItem();
    void RemoveMagnetItem(bool setAni);
    void RemoveXPointItem();
    // The multiplier label shows xPointPlayer.
    void UpdateXPoint();

    // ---- flights, balloon and bonus road ----
    // The track runs faster, the speed lines play and the catch area widens.
    void CreateEffectItemFly(float speedMore);
    void RemoveEffectItemFly();
    void RemoveRocketItem(bool setAni);
    void RemoveCableItem(bool setAni);
    void RemoveJumperItem(bool setAni);
    void SetAniAddBalloon();
    // Per frame during a balloon ride: up to its height, held there for
    // timeFlying seconds, then the fall.
    void RunFlyBalloon();
    void SetFallBalloon();
    // The bonus road ends: 1 crash clip, 0 fall clip, else the idle pose.
    void SetDownBonusRoad(int typeAni);
    void CheckEffectBonusDone();
    void OnTriggerEnter(Collider& other) override;

    // ---- animation: the clips of every form, menu poses and play rules ----
    // (the clip fields of the contact reactions are listed with the collisions)
    std::string aniRunRocket, aniRunRocketMagnet, aniRunCable, aniRunCableMagnet, aniRunJumper, aniRunBonus;
    std::string aniFallRocket, aniFallCable, aniFallJumper;
    std::string aniLeftRocket, aniLeftRocketMagnet, aniRightRocket, aniRightRocketMagnet;
    std::vector<std::string> aniLeftCable, aniLeftCableMagnet, aniRightCable, aniRightCableMagnet;
    std::string aniMoveUp, aniDriver;         // balloon rise and ride
    std::string aniActionMenu, aniOhNoMenu;   // menu pages
    // Posed copies of the hero shown by the result pages, and the parts hidden
    // in the board preview; the run never touches them.
    Handle<GameObject> modelIdelStun, modelIdelWin, modelIdelLose;
    std::vector<Handle<GameObject>> listObjectHide;
    Handle<GameObject> skisHide;  // the ridden board model, hidden while flying

    // Plays the clip of `kind` as its kind is played in a run (a list picks
    // one clip at random); false when the clip is missing.
    bool PlayKind(TypeAniRun kind);
    // Plays a clip on a menu page; returns its length divided by the speed
    // (0 when there is no clip player or no such clip).
    float CallAniMenu(const std::string& aniClip, float speedAni, bool loopAni);
    // Run-form rules: the new form and its clip (the power-ups set up their
    // own effects around them).
    void SetAniAddMagnet();
    void SetAniRemoveMagnet();
    void SetAniRemoveSkis();
    void SetAniAfterFall();
    void SetAniRemoveJumperRocketCable();
    void SetAniAddRocket();
    void SetAniAddCable();
    void SetAniAddJumper();
    void SetAniAddBonus();
    // The look back after a side bump, on foot in play only.
    void PlayAniSeeSide();
    // The balloon ride after the rise: the hero hangs still and flies.
    void FlyBalloon();
    // The clip started last and whether it is still playing (state dump).
    const std::string& ClipNow() const { return aniNow_; }
    bool ClipFinished() const;

    // ---- commands (do nothing unless the game is in play) ----
    void MoveLeft(bool checkMoreMove);
    void MoveRight(bool checkMoreMove);
    void MoveUp(bool checkMoreMove);
    void MoveDown(bool checkMoreMove);
    void UseSkis();

    // ---- run control ----
    void ReStart();
    // Between lives: the worn power-up models go and a running score
    // multiplier is undone (the run flow clears the flags).
    void ResetItemUse();
    // Back on the menu: at rest at the ground height, idling, nothing pending.
    void ShowOnMenu();
    void ResetStatus();
    void SetupShowMenu(int indexValue);

    // ---- queries and helpers ----
    // A jetpack, hoverbike or trampoline flight is on.
    bool AnyFlight() const;
    glm::vec3 GetOldPoint() const { return oldPointBefore; }
    float GetGroundNear() const;
    bool CheckNearGround(float heightCheck) const;
    void AddForceHero(float value);
    void RemoveForceHero(bool sleep);
    void SetRigibodyNormal();
    bool SetFallingAfterAction(bool addFore, bool checkDown);
    bool ResetDown(bool addFore, bool checkDown);
    void HandleOnTerrain();
    void SetLaneFollowItem(float pointItems);
    void AutoControlLast();
    void MoveHero(bool moveLeft);
    void JumpHero();
    void SetDoneMoveLeftRight();
    void SetFallJumpHero();
    void CheckCeintBlock();
    // The pursuer's time near is over: it falls back a step, or reaches a
    // hero still held at a hurdle.
    void UpdateFarEnemy();
    void RemoveGuide();
    // The head-start button's tap during the guide: at its last step it ends
    // the guide (true; the button removes the panel); otherwise nothing
    // happens (false).
    bool GuideHeadStartTap();
    void RemoveSpeedSlow();

    // ---- animation ----
    void CallAniNew(const std::string& aniClip, TypeAniRun typeAni, bool loopAni, float speedMore,
                    float speedAdd, float maxSpeed);
    bool CheckAniRunBasic() const;
    bool CheckAniAllowReturnRun() const;
    bool CheckAniAllowJump() const;
    bool CheckAniAllowDown() const;
    bool CheckAniAllowSkis() const;
    void ReturnRunBasic();
    void SetReturnRunBasic(bool autoReturn);
    void SetAniFalling();

    // The playable hero's controller (on Modules::mainCharacter), or null.
    static HeroController* Main();
    // The "hero" section of the state dump: every field of the playable hero
    // and the camera's follow state.
    static void AddDumpSection();
    // The "powerUps" section: timer panels, worn models, flight state.
    static void AddPowerUpsDumpSection();

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& c) override;
    void OnCollisionExit(const Collision& c) override;
    void Reflect(Reflector& r) override;

private:
    Rigidbody* Body() const;
    BoxCollider* HeroBox() const;
    // Sets the box's height and centre height.
    void SetBoxHeight(float height, float centerY) const;
    glm::vec3 RayOrigin() const;
    // The nearest solid hit straight up or down from the ray point, ignoring
    // the hero itself and pick-up triggers.
    bool CastFromPoint(const glm::vec3& dir, RaycastHit& hit) const;
    void SetClimbBody(bool kinematic);
    void SetCameraFollowTime(float value) const;
    void ResetCameraFollowTime() const;
    void LowerCameraPitch() const;
    void RefreshOldPoint();
    bool BusyMoving() const { return !(doneBackHero && doneMoveLeftRight); }
    void MoveSide(bool moveLeft, bool checkMoreMove);
    void RunMoveHero();
    void RunJumpHero();
    void StartFall();
    void EndFlightItems();
    void CheckOutOfBounds();
    // A world point in units of the hero's box, from its centre (the box
    // spans -0.5..0.5 on each axis).
    glm::vec3 BoxLocal(const glm::vec3& p) const;
    // The side of a contact; records a floor in checkEnterExitCol.
    TypeCollider ClassifyContact(const Collision& c);
    // Tutorial: advances from `step` to the next one with its text and arrow.
    void AdvanceGuide(int step);
    void EndGuide();
    // Animation helpers.
    const std::string& PickClip(const std::vector<std::string>& list) const;
    const std::string& ClipOfKind(TypeAniRun kind) const;
    const std::string& RunClip() const;  // the run clip of typeAniRun
    void PlayRunClip();
    // Changes the run form to `form` (none keeps it) and plays its run clip.
    void ChangeForm(TypeAniRun form);
    void PlaySideClip(bool moveLeft);
    void PlayJumpClip();
    void PlayDownClip();

    // Collision helpers.
    void ReactToContact(const Collision& c, const BarrierInformation* barrier);
    void ReactToSideContact(const BarrierInformation* barrier);
    void LandBalloon(GameObject* floor);
    void StartWallRide(bool leftWall);
    void RunBackHero();
    void LoseBoard();
    // The track stands still since a stumble and no move under way will
    // free the hero (a completed move restores the speed).
    bool HeldByStumble() const;
    // The fall state, clip and extras of a crash kind; returns the delay
    // before the save-me box.
    float SetCrashState(TypeFalling typeDie);
    void PickUpItem(ItemInformation& item);

    // Power-up helpers.
    static SpritePtr ItemIcon(int index);  // entry of Modules::listIconItem or null
    void WearModel(const Handle<GameObject>& model, const char* name);
    void AddXPoint(int amount);
    void CountMissionItem();
    void CountChallengeLetter();
    // Flight helpers.
    void StartFlight(TypeItems kind, float pointXItems);  // jetpack or hoverbike
    void StartTrampoline(float pointXItems);
    void StartBalloon(float pointXItems);
    void StartBonusRoad(float pointXItems);
    void EatBonusBox();
    void SetBoxWidth(float width) const;
    void HideBoardWhileFlying();
    // Clears a flight's flag and drops its model, if the flight is on.
    void DropFlightModel(bool& flag, const char* model);
    // Jetpack or hoverbike: the other one (its panel, flag and model) and the
    // trampoline end, the board hides, the run form is the flight's.
    void SetAniAddFlight(TypeItems other, bool& otherFlag, const char* otherModel, TypeAniRun form);
    void EndFlight(bool& flag, const char* model, TypeAniRun fall, bool setAni);
    void EndBalloonFog();
    // The hero's shadow and its parts other than its solid box.
    void ShowHeroParts(bool show);
    // The top of the bonus-road launch: the transition, then the drop.
    void HoldBonusLaunch();
    // On the bonus road, a fall below it ends it (true).
    bool CheckBonusFall();

    std::string aniNow_;  // name of the clip playing now
};

}  // namespace rw
