/*
 * Takes the game from the menu through the opening into a run, and back. ResetGame rebuilds the
 * menu scene with a fresh hero, police car and pursuing enemy. ClickPlayGame then starts the
 * camera flight, Update waits for the flight's end state, RunOpening walks the characters to their
 * places, and EndOpening hands over to play. The steps are kept apart by openingStep_, mesAniStart
 * and Modules::statusGame, so a change to one of these has to be checked against the guards that
 * read the others.
 */
#include "game/screens/page_main_game.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/hero/camera_controller.h"
#include "game/hero/enemy_controller.h"
#include "game/hero/hero_controller.h"
#include "game/input/page_main_game_input.h"
#include "game/services/ads_controller.h"
#include "game/state/button_status.h"
#include "game/hero/skis_controller.h"
#include "game/state/localized_label.h"
#include "game/state/modules.h"
#include "game/state/panel_show_use_item.h"
#include "game/world/effects/change_height_fog.h"
#include "game/world/terrain_controller.h"

namespace rw {

namespace {
// The main camera's animator: "TriReset" back to the menu pose, "TriPlay"
// the flight down behind the hero; the state after the flight.
constexpr const char* kResetTrigger = "TriReset";
constexpr const char* kPlayTrigger = "TriPlay";
constexpr const char* kRunPoseState = "CameraMenuRun";
constexpr float kHeroMenuLift = 0.3f;
constexpr float kRateBoxDelay = 1.0f;
constexpr float kHideCarPoliceDelay = 5.0f;

// An empty handle is skipped, so callers can pass optional boxes and panels unchecked.
void SetShown(const Handle<GameObject>& h, bool on) {
    if (GameObject* go = h.get()) go->SetActive(on);
}

// Asks about the whole hierarchy: a box that is active itself but sits under a hidden parent
// counts as not shown.
bool Shown(const Handle<GameObject>& h) {
    const GameObject* go = h.get();
    return go && go->activeInHierarchy();
}

Animator* CameraAnimator(GameObject* self) { return self->GetComponent<Animator>(); }
}  // namespace

// Null without a main camera, or when that camera does not carry this page.
PageMainGame* PageMainGame::OnMainCamera() {
    Camera* cam = Camera::main();
    return cam ? cam->gameObject()->GetComponent<PageMainGame>() : nullptr;
}

// ---- creation and first frame ----

void PageMainGame::Awake() {
    Modules::UpdateValueSensitivity();
    // Done in Awake so that the shared references are in place before Start runs.
    PublishReferences();
    SetShown(containUIPlay, false);
}

// The language is known once the saved state has loaded (every Awake has run).
void PageMainGame::Start() {
    // Before ResetGame, which can start a run at once when autoTapPlay is set.
    KeepRunCopies();
    ChangeAllLanguage();
    InvokeRepeating("EffectAddSkisKeys", kCounterCheckSeconds, kCounterCheckSeconds);
    ResetGame();
}

// Copies this page's scene references into Modules, where code without access to the page reads
// them. The assignments are plain, so an empty field here also empties the shared one, except
// where a check guards it.
void PageMainGame::PublishReferences() {
    Modules::containMainGame = containMainGame;
    Modules::containHeroConstruct = containHeroConstruct;
    Modules::containAchievement = containAchievement;
    Modules::containShopItem = containShopItem;
    Modules::containHighScore = containHighScore;
    Modules::containOpenBox = containOpenBox;
    Modules::textCoinPlay = textCoinPlay;
    Modules::textScorePlay = textScorePlay;
    Modules::textXPointPlay = textXPointPlay;
    Modules::textHighScore = textHighScore;
    Modules::containMesItems = containMesItems;
    Modules::containButtonBuy = containButtonBuy;
    Modules::containEffectAddPoint = containEffectAddPoint;
    Modules::panelShowEatItemsLeft = panelShowEatItemsLeft;
    Modules::panelShowEatItemsRight = panelShowEatItemsRight;
    Modules::panelEffectAddPoint = panelEffectAddPoint;
    Modules::panelHighScoreNow = panelHighScoreNow;
    Modules::panelViewEnemy = panelViewEnemy;
    Modules::panelGameGuide = panelGameGuide;
    Modules::panelMissions = panelMissions;
    Modules::panelChallenge = panelChallenge;
    Modules::panelBonus = panelBonus;
    Modules::panelCrackGlass = panelCrackGlass;
    // Guarded, so a page without its own panel leaves the shared reference as it was.
    if (panelFakeCity) Modules::panelFakeCity = panelFakeCity;
    Modules::itemShoeLeft = itemShoeLeft;
    Modules::itemShoeRight = itemShoeRight;
    Modules::itemMagnet = itemMagnet;
    Modules::itemRocket = itemRocket;
    Modules::itemCable = itemCable;
    Modules::mesSaveMeBox = mesSaveMeBox;
    Modules::mesNotEnoughKey = mesNotEnoughKey;
    Modules::bonusFirstBox = bonusFirstBox;
    Modules::resultOnlineBox = resultOnlineBox;
    Modules::panelBGEffectBonus = panelBGEffectBonus;
    Modules::panelTextEffectBonus = panelTextEffectBonus;
    Modules::panelTextEffectWinLose = panelTextEffectWinLose;
    Modules::parentResultOnline = parentResultOnline;
    Modules::parReborn = parReborn;
    Modules::parSkisCollider = parSkisCollider;
    Modules::parSpeedFly = parSpeedFly;
}

// The worn models, timer panels and "+N" labels a run shows and takes away
// again and again: made now, so showing them during play allocates nothing.
void PageMainGame::KeepRunCopies() {
    struct Kept {
        const Handle<GameObject>& source;
        size_t count;
    };
    // Every timed power-up's panel may show at once, in either column.
    constexpr size_t kPanels = 6;
    // Labels kept ready, and also the extra room reserved in their container below.
    constexpr size_t kPointLabels = 3;
    const Kept kept[] = {{itemShoeLeft, 1}, {itemShoeRight, 1}, {itemMagnet, 1},
                         {itemRocket, 1}, {itemCable, 1}, {panelShowEatItemsLeft, kPanels},
                         {panelShowEatItemsRight, kPanels}, {panelEffectAddPoint, kPointLabels}};
    for (const Kept& k : kept)
        if (const GameObject* source = k.source.get()) Engine::Current().KeepCopies(*source, k.count);
    // Both columns together: 2 * 6 = 12 panels.
    PanelShowUseItem::KeepRoom(2 * kPanels);
    // The panels and labels are shown inside these: room for all of them at once.
    const struct {
        const Handle<GameObject>& container;
        size_t count;
    } shownIn[] = {{containMesItems, 2 * kPanels}, {containEffectAddPoint, kPointLabels}};
    // ReserveChildren is given a total, not an increase: a container that already has 2 children
    // and is to take 12 panels asks for 14.
    for (const auto& in : shownIn)
        if (GameObject* c = in.container.get()) c->transform()->ReserveChildren(c->transform()->childCount() + in.count);
}

// ---- back to the menu ----

void PageMainGame::ResetGame() {
    // A time scale left over from the last run would otherwise carry into the menu.
    Time::SetTimeScale(1.0f);
    if (ADSController* ads = ADSController::Instance.get()) ads->RequestInterstitial(false);
    if (GameObject* fly = parSpeedFly.get()) fly->SendMessage("Stop");
    Modules::SetStatusButShareVideo(butShareVideo.get());
    ButtonStopRecord();
    SetShown(rateBox, false);
    SetShown(containUIMenu, true);
    SetShown(containUIPlay, false);
    SetLabelText(Modules::textCoinPlay.get(), "0");
    Modules::PlayAudioClipLoop(Modules::audioBackgrond, transform());
    if (Animator* animator = CameraAnimator(gameObject())) {
        // Enabled before the trigger is set, in case the animator was switched off during the run.
        animator->SetEnabled(true);
        animator->SetTrigger(kResetTrigger);
    }
    SetShown(containMainGame, true);
    for (const Handle<GameObject>* page :
         {&containHeroConstruct, &containAchievement, &containShopItem, &containHighScore, &containOpenBox})
        SetShown(*page, false);
    // The mission and challenge boxes refresh themselves (the missions box
    // first; false: no new language to set); each fetches when it has no
    // definition in use.
    for (const Handle<GameObject>* box : {&missionsBox, &challengeBox})
        if (GameObject* b = box->get()) b->SendMessage("StartShowMessage", false);
    if (Text* t = textTotalSkis.get()) t->text = std::to_string(Modules::totalSkis);
    if (Text* t = textTotalKeys.get()) t->text = std::to_string(Modules::totalKey);
    Modules::ResetGame();
    // Has to come before CreateCharacters, which hangs the police car on the first terrain piece;
    // a car made earlier would hang on a piece of the old track.
    if (TerrainController* track = TerrainController::OnMainCamera()) track->ResetTerrain();
    if (CameraController* cam = CameraController::OnMainCamera()) cam->CallStart();
    gameObject()->SendMessage("ResetValue");
    ChangeHeightFog::SetFlying(false);
    mesAniStart = false;
    // Cleared before CheckTapNow, because ClickPlayGame refuses to start while an opening step is
    // set.
    openingStep_ = OpeningStep::none;
    CreateCharacters();
    // Last, since it may start a run right away and the characters must exist by then.
    CheckTapNow();
}

// Replaces the hero, board, police car and enemy by copies that match the current choice. Old
// objects go first and their handles are emptied, so where nothing can be made the handle stays
// empty instead of pointing at the last run's object. The hero comes before the board, which is
// worn on it.
void PageMainGame::CreateCharacters() {
    if (GameObject* rig = parentCam.get()) rig->transform()->SetPosition({0.0f, Modules::pointHeroTerrain, 0.0f});
    Engine& engine = Engine::Current();
    if (GameObject* old = Modules::mainCharacter.get()) {
        // The shadow is dropped while the old hero can still take the message.
        old->SendMessage("RemoveShadow");
        old->SetActive(false);
        engine.Destroy(old);
        Modules::mainCharacter = {};
    }
    Transform* page = containMainGame ? containMainGame->transform() : nullptr;
    for (const Handle<GameObject>& h : Modules::listHeroUse) {
        const GameObject* source = h.get();
        const HeroController* ctl = source ? source->GetComponent<HeroController>() : nullptr;
        // The first template with the chosen code wins, and entries without a controller are
        // passed over. With no match mainCharacter stays empty, which is why the uses of `hero`
        // below are guarded.
        if (!ctl || ctl->idHero != Modules::codeHeroUse) continue;
        GameObject* hero = engine.Instantiate(
            *source, glm::vec3(0.0f, Modules::pointHeroTerrain + kHeroMenuLift, 0.0f), glm::quat(1, 0, 0, 0), page);
        hero->SetName(source->name());
        hero->SetActive(true);
        Modules::mainCharacter = hero;
        break;
    }
    HeroController* hero = HeroController::Main();
    if (hero) {
        // The power-ups' models are worn on its bones during a run.
        for (const Handle<GameObject>* worn : {&itemShoeLeft, &itemShoeRight, &itemMagnet, &itemRocket, &itemCable})
            Modules::ReserveModelRoom(hero->transform(), hero->codeBody, worn->get());
        hero->ShowOnMenu();
        // Set again after ShowOnMenu, so the hero stands at the lifted menu spot whatever that
        // call did. SetupCharacterStart later reads this position as the end of the walk.
        hero->transform()->SetPosition({0.0f, Modules::pointHeroTerrain + kHeroMenuLift, 0.0f});
        hero->CallAniMenu(hero->aniActionMenu, 1.0f, true);
    }
    for (const Handle<GameObject>& h : Modules::listSkisUse) {
        const GameObject* board = h.get();
        if (!board || !hero) continue;
        const auto* info = board->GetComponent<SkisController>();
        if (!info || info->idSkis != Modules::codeSkisUse) continue;
        // Holds the template itself, not a copy; the model the hero wears is put on further down.
        hero->mySkis = h;
        break;
    }
    // A hide still pending from the last run would otherwise hide the new car up to five seconds
    // later.
    CancelInvoke("HideCarPolice");
    if (const GameObject* car = policeCar.get()) {
        if (GameObject* old = carPolice.get()) engine.Destroy(old);
        carPolice = {};
        const TerrainController* track = TerrainController::OnMainCamera();
        GameObject* first = track && !track->listShowTerrain.empty() ? track->listShowTerrain.front().get() : nullptr;
        // Without a terrain piece there is no car, and carPolice stays empty.
        if (first) {
            GameObject* copy = engine.Instantiate(*car, first->transform());
            copy->SetName(car->name());
            // pointPoliceCar is a world point measured from the track's height: with y 0.5 and a
            // height of 2 the car stands at y 2.5.
            copy->transform()->SetPosition(pointPoliceCar + glm::vec3(0.0f, Modules::pointHeroTerrain, 0.0f));
            copy->SetActive(true);
            carPolice = copy;
        }
    }
    // Worn for the menu only; SetupCharacterStart takes it off again under the same name, "Skis".
    if (hero && hero->mySkis)
        Modules::SetModelUseItem(hero->transform(), hero->codeBody, hero->mySkis.get(), "Skis", true);
    if (GameObject* old = createEnemyLeft.get()) {
        old->SetActive(false);
        engine.Destroy(old);
    }
    createEnemyLeft = {};
    Modules::mainEnemy = {};
    if (const GameObject* source = enemyLeft.get()) {
        GameObject* enemy = engine.Instantiate(
            *source, pointStartEnemyLeft + glm::vec3(0.0f, Modules::pointHeroTerrain, 0.0f), glm::quat(1, 0, 0, 0), page);
        enemy->SetName(source->name());
        enemy->SetActive(true);
        createEnemyLeft = enemy;
        // Same object as createEnemyLeft: this page walks it through that handle, while mainEnemy
        // is the shared one.
        Modules::mainEnemy = enemy;
        if (EnemyController* pursuer = enemy->GetComponent<EnemyController>())
            pursuer->CallAniMenu(pursuer->aniIdleStart, 1.0f);
    }
}

// Run by name through Invoke, so renaming it means changing the strings in SetupCharacterStart and
// CreateCharacters too.
void PageMainGame::HideCarPolice() { SetShown(carPolice, false); }

void PageMainGame::CheckTapNow() {
    if (Modules::autoTapPlay) {
        // Cleared before the start, so one request starts one run and the next return to the menu
        // waits for a tap.
        Modules::autoTapPlay = false;
        ClickPlayGame(false);
        return;
    }
    Invoke("ShowRateBox", kRateBoxDelay);
}

// Checks the input component's own list first, then this page's boxes. A new box has to be in one
// of the two, or a tap meant for it can start the run.
bool PageMainGame::AnyBoxShown() const {
    if (const PageMainGameInput* input = gameObject()->GetComponent<PageMainGameInput>())
        for (const Handle<GameObject>& box : input->listMessageBox)
            if (Shown(box)) return true;
    for (const Handle<GameObject>* box : {&mesSetting, &getSkisBox, &getKeysBox, &missionsBox, &challengeBox,
                                          &listLanguageBox, &rateBox, &shareFBBox, &inviteFBBox, &networkBox,
                                          &roomBox, &findOpponentsBox, &resultOnlineBox})
        if (Shown(*box)) return true;
    return false;
}

// The openingStep_ test matters because statusGame is still `menu` during the camera flight.
bool PageMainGame::CanTapToPlay() const {
    return Modules::statusGame == StatusGame::menu && openingStep_ == OpeningStep::none && Shown(containMainGame) &&
           Shown(containUIMenu) && !AnyBoxShown();
}

void PageMainGame::ShowRateBox() {
    // Checked again because the call comes a second after it was scheduled, and the player may
    // have started a run or opened another page or box by then.
    if (Modules::statusGame != StatusGame::menu || !Shown(containMainGame) || !Shown(containUIMenu)) return;
    if (!rateBox || AnyBoxShown()) return;
    ButtonRateClick();
}

// ---- the opening ----

void PageMainGame::ClickPlayGame(bool playAudio) {
    // Drops a second tap during the flight: statusGame has not changed yet, but openingStep_ has.
    if (openingStep_ != OpeningStep::none || Modules::statusGame != StatusGame::menu) return;
    if (playAudio) Modules::PlayAudioClipFree(Modules::audioTapPlay, false);
    Modules::PlayAudioClipFree(Modules::audioPoStart, false);
    CancelInvoke("ShowRateBox");
    if (Animator* animator = CameraAnimator(gameObject())) {
        animator->SetEnabled(true);
        animator->SetTrigger(kPlayTrigger);
    }
    SetShown(rateBox, false);
    SetShown(containUIMenu, false);
    // From here Update watches the animator and calls StartMainGame when the flight is over.
    openingStep_ = OpeningStep::playAnimation;
}

void PageMainGame::StartMainGame() {
    Modules::statusGame = StatusGame::start;
    SetupCharacterStart();
}

void PageMainGame::SetupCharacterStart() {
    Modules::PlayAudioClipFree(Modules::audioSurprise, false);
    openingStep_ = OpeningStep::walk;
    HeroController* hero = HeroController::Main();
    if (!hero) {
        // Without a hero there is no clip to wait for: a length of zero makes RunOpening go
        // straight to EndOpening on the next frame.
        timeAniStart = 0.0f;
        runTimeAniStart = 0.0f;
        mesAniStart = true;
        return;
    }
    Modules::RemoveModelUseItem(hero->transform(), "Skis");
    // Read before the hero is moved below; this menu spot is where the walk ends and the run
    // begins.
    pointHeroTarget = hero->transform()->position();
    // Without a marker the walk starts at world x 0, z 0.
    const glm::vec3 marker = hero->pointShowHero ? hero->pointShowHero->transform()->position() : glm::vec3(0.0f);
    hero->transform()->SetPosition({marker.x, Modules::pointHeroTerrain, marker.z});
    for (const Handle<GameObject>& part : hero->listObjectHide) SetShown(part, false);
    // The returned value is used as the length of the walk: for 1.5, RunOpening moves the
    // characters for 1.5 seconds of scaled time.
    timeAniStart = hero->CallAniMenu(hero->aniOhNoMenu, 1.0f, false);
    runTimeAniStart = 0.0f;
    mesAniStart = true;
    if (EnemyController* pursuer = EnemyController::Main()) {
        pursuer->CallAniMenu(pursuer->aniRun, 1.0f);
        const glm::vec3 at = pursuer->transform()->position();
        // The enemy changes lane and distance but keeps its height.
        pointEnemyLeftTarget = {pursuer->pointX, at.y, pursuer->pointZNear};
    }
    // Counted from the start of the walk, so the car may still be visible when play begins.
    Invoke("HideCarPolice", kHideCarPoliceDelay);
}

void PageMainGame::Update() {
    if (openingStep_ == OpeningStep::playAnimation) {
        const Animator* animator = CameraAnimator(gameObject());
        // Without an animator the flight counts as finished, since its end state would never be
        // reached.
        if (!animator || animator->IsInState(kRunPoseState)) StartMainGame();
        return;
    }
    if (mesAniStart) RunOpening();
}

// Time ends the walk, not arrival: a character that gets there early waits, and one that is late
// stops where it is, except that EndOpening puts the hero on its target.
void PageMainGame::RunOpening() {
    const float step = kWalkSpeed * Time::deltaTime();
    if (runTimeAniStart < timeAniStart) {
        auto walk = [step](GameObject* go, const glm::vec3& target) {
            if (!go) return;
            const glm::vec3 at = go->transform()->position();
            const glm::vec3 d = target - at;
            const float len = glm::length(d);
            // Never overshoots: with a step of 0.1 and 0.5 to go the factor is 0.2, a fifth of the
            // way; with 0.05 to go it lands on the target. A distance of zero takes the first
            // branch, so nothing is divided by zero.
            go->transform()->SetPosition(len <= step ? target : at + d * (step / len));
        };
        walk(Modules::mainCharacter.get(), pointHeroTarget);
        walk(createEnemyLeft.get(), pointEnemyLeftTarget);
        runTimeAniStart += Time::deltaTime();
        return;
    }
    EndOpening();
}

void PageMainGame::EndOpening() {
    // Both flags are cleared first, so Update no longer comes back here and a later ClickPlayGame
    // is not refused by the old step.
    mesAniStart = false;
    openingStep_ = OpeningStep::none;
    if (GameObject* hero = Modules::mainCharacter.get()) hero->transform()->SetPosition(pointHeroTarget);
    // Set before the messages and setup calls below, so whatever they run already sees the game in
    // play.
    Modules::statusGame = StatusGame::play;
    SetShown(containUIPlay, true);
    // In an online run the pause button is told to disable itself.
    if (GameObject* pause = buttonPause.get()) pause->SendMessage(Modules::startViewOnline ? "Disable" : "Enable");
    CreateButtonItemBuys();
    SetupCharacterPlay();
    // The score-to-beat panel sets itself up once the run plays.
    if (GameObject* panel = Modules::panelHighScoreNow.get()) panel->SendMessage("StartCheckAvatarEnemy");
    // Both panels start hidden, so with the guide on they do not appear beside it; otherwise
    // ShowMissionsChallenge decides what to show.
    SetShown(panelMissions, false);
    SetShown(panelChallenge, false);
    if (Modules::gameGuide == "YES" && panelGameGuide) {
        if (PageMainGameInput* input = gameObject()->GetComponent<PageMainGameInput>()) input->StartGuide();
    } else {
        ShowMissionsChallenge();
    }
}

void PageMainGame::SetupCharacterPlay() {
    if (HeroController* hero = HeroController::Main()) {
        // Leaves the menu setup before the restart: 0 here, where the new-best page passes 1 for
        // its copy.
        hero->SetupShowMenu(0);
        hero->ReStart();
    }
    if (EnemyController* pursuer = EnemyController::Main()) pursuer->ReStart(false);
}

}  // namespace rw
