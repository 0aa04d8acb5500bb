/*
 * Moves the scene between the menu and a run, with the Modules statics as the meeting point: Awake
 * puts this object's handles there, and the hero, the track and the boxes are then reached through
 * them. While the component is enabled, Update waits for a reason to start, then disables the
 * component and hands over to StartRun. ResetGame undoes this at the end of a run and enables the
 * component again, so the enabled flag is what lets each run start just once. The boost buttons
 * are built from the totals in Modules at the start of a run, and the click handlers open their
 * boxes by message name.
 */
#include "game/hero/hero_starter.h"

#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/image.h"
#include "game/hero/button_item_buy.h"
#include "game/hero/camera_controller.h"
#include "game/hero/enemy_controller.h"
#include "game/hero/hero_controller.h"
#include "game/hero/list_character_use.h"
#include "game/services/ads_controller.h"
#include "game/state/localized_label.h"
#include "game/state/message_box.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"
#include "game/world/terrain_controller.h"

namespace rw {

namespace {
// Trigger of the main camera's animator that plays its intro into the run pose.
constexpr const char* kIntroTrigger = "TriPlay";
}  // namespace

void HeroStarter::Awake() {
    PublishReferences();
    ShowPlayLayer(false);
}

// The two layers are opposites: true shows the run layer and hides the menu buttons, false does
// the reverse. An unset handle is skipped and the other layer still switches.
void HeroStarter::ShowPlayLayer(bool on) {
    if (GameObject* layer = containUIPlay.get()) layer->SetActive(on);
    if (GameObject* menu = containMenuButtons.get()) menu->SetActive(!on);
}

bool HeroStarter::PointerOnMenuButton() const {
    const GameObject* menu = containMenuButtons.get();
    // The hit object is usually something inside a button, so the search climbs the parents until
    // it meets the menu layer. For caption, button, layer the third pass returns true; a hit
    // elsewhere runs out of parents and gives false. With no menu layer set the loop never runs,
    // and no tap is held back.
    for (const GameObject* hit = UiObjectUnderPointer(); menu && hit;) {
        if (hit == menu) return true;
        const Transform* parent = hit->transform()->parent();
        hit = parent ? parent->gameObject() : nullptr;
    }
    return false;
}

// The language is known once the saved state has loaded, the music once the
// resource object has published it.
void HeroStarter::Start() {
    ChangeAllLanguage();
    Modules::PlayAudioClipLoop(Modules::audioBackgrond, transform());
    PreloadInterstitial();
}

// The interstitial that the end of a run may show loads while the menu shows.
void HeroStarter::PreloadInterstitial() {
    if (ADSController* ads = ADSController::Instance.get()) ads->RequestInterstitial(false);
}

void HeroStarter::ChangeAllLanguage() {
    struct Caption {
        Handle<Text>& label;
        const std::vector<std::string>& texts;
        const std::vector<std::string>& fonts;
    };
    // The rows hold references to the fields and the language lists, so the table copies no
    // strings and each call reads their present contents.
    const Caption captions[] = {
        {textButApply, AllLanguages::menuApply, AllLanguages::listFontLangA},
        {textButCancel, AllLanguages::menuCancel, AllLanguages::listFontLangA},
        {textTitleBonusFirst, AllLanguages::playBonusTitle, AllLanguages::listFontLangA},
        {textContentBonusFirst, AllLanguages::playBonusContent, AllLanguages::listFontLangB},
        {textButtonBonusFirst, AllLanguages::playBonusButton, AllLanguages::listFontLangA},
    };
    // The text is narrowed to one string by InLanguage, while the font list is handed over whole.
    for (const Caption& c : captions) SetLocalizedText(c.label.get(), InLanguage(c.texts), c.fonts);
    // Set when shown; only the font follows the language here.
    if (Text* t = textNeedKeys.get()) SetLocalizedText(t, t->text, AllLanguages::listFontLangA);
}

void HeroStarter::PublishReferences() {
    // An unset hero leaves the published one as it was. The assignments below have no such check:
    // an unset field overwrites its Modules reference with an empty handle.
    if (hero) Modules::mainCharacter = hero.get();
    Modules::containMainGame = gameObject();
    Modules::containMesItems = containMesItems;
    Modules::containButtonBuy = containButtonBuy;
    Modules::containEffectAddPoint = containEffectAddPoint;
    Modules::panelShowEatItemsLeft = panelShowEatItemsLeft;
    Modules::panelShowEatItemsRight = panelShowEatItemsRight;
    Modules::panelEffectAddPoint = panelEffectAddPoint;
    Modules::panelBonus = panelBonus;
    Modules::panelCrackGlass = panelCrackGlass;
    Modules::panelTextEffectBonus = panelTextEffectBonus;
    Modules::panelTextEffectWinLose = panelTextEffectWinLose;
    Modules::mesSaveMeBox = mesSaveMeBox;
    Modules::mesNotEnoughKey = mesNotEnoughKey;
    Modules::bonusFirstBox = bonusFirstBox;
    Modules::containOpenBox = containOpenBox;
    Modules::containHighScore = containHighScore;
    Modules::containAchievement = containAchievement;
    Modules::parReborn = parReborn;
    Modules::panelBGEffectBonus = panelBGEffectBonus;
    Modules::parSpeedFly = parSpeedFly;
    Modules::itemShoeLeft = itemShoeLeft;
    Modules::itemShoeRight = itemShoeRight;
    Modules::itemMagnet = itemMagnet;
    Modules::itemRocket = itemRocket;
    Modules::itemCable = itemCable;
    Modules::mainEnemy = createEnemyLeft;
}

void HeroStarter::Update() {
    // A tap counts only on the menu, away from its buttons and with no advert on screen. A status
    // that is already play starts the run without a tap.
    const bool tapToPlay = Modules::statusGame == StatusGame::menu && Input::GetMouseButtonDown(0) &&
                           !PointerOnMenuButton() && !ADSController::AdvertOnScreen();
    if (Modules::statusGame != StatusGame::play && !tapToPlay) return;
    // Must come with the start of the run: StartRun sets the status to play, which would pass the
    // test above again on the next frame and restart the run over and over.
    SetEnabled(false);
    StartRun();
}

void HeroStarter::StartRun() {
    HeroController* ctl = HeroController::Main();
    if (!ctl) return;
    // Only x and y of the start point are used; z is forced to 0. A point at (2, 1, 5) with a
    // terrain height of 0.5 puts the hero at (2, 1.5, 0), and with no point he stands at (0, 0.5,
    // 0).
    const glm::vec3 start = pointShowHero ? pointShowHero->transform()->position() : glm::vec3(0.0f);
    ctl->transform()->SetPosition({start.x, start.y + Modules::pointHeroTerrain, 0.0f});
    ctl->SetupShowMenu(0);
    // This is the template itself, not a copy, and it is null when no published board has the
    // chosen code.
    ctl->mySkis = ListCharacterUse::FindSkis(Modules::codeSkisUse);
    Modules::statusGame = StatusGame::play;
    ctl->ReStart();
    // The pursuer restarts after the hero because it takes its place behind him; HandleReborn
    // keeps the same order.
    if (EnemyController* pursuer = EnemyController::Main()) pursuer->ReStart(false);
    ShowPlayLayer(true);
    // The score-to-beat panel sets itself up once the run plays.
    if (GameObject* panel = Modules::panelHighScoreNow.get()) panel->SendMessage("StartCheckAvatarEnemy");
    CreateButtonItemBuys();
    if (panelGameGuide) Modules::panelGameGuide = panelGameGuide.get();
    Camera* cam = Camera::main();
    // The run is already under way here, so without a main camera only the intro and the touch
    // guide are left out.
    if (!cam) return;
    if (auto* animator = cam->gameObject()->GetComponent<Animator>()) animator->SetTrigger(kIntroTrigger);
    // The touch input on the main camera starts its guide; it sits above the
    // hero, so it is called by name.
    cam->gameObject()->SendMessage("ResetGuide");
    cam->gameObject()->SendMessage("StartGuide");
}

// The shared state is reset before the track, the camera and the hero are set up for the menu. The
// time scale goes back to 1 whatever value the run left behind.
void HeroStarter::ResetGame() {
    Time::SetTimeScale(1.0f);
    Modules::ResetGame();
    if (TerrainController* track = TerrainController::OnMainCamera()) track->ResetTerrain();
    if (CameraController* cam = CameraController::OnMainCamera()) cam->CallStart();
    if (HeroController* ctl = HeroController::Main()) ctl->ShowOnMenu();
    ShowPlayLayer(false);
    // Lets Update watch for the next tap, after StartRun's caller had switched it off.
    SetEnabled(true);
    // Start runs once and covers the first menu only, so each later return to the menu asks for
    // its own advert.
    PreloadInterstitial();
}

// With 2 head starts and 1 score booster, the buttons sit at heights 0 and kRowStep; with 0 and 1,
// the booster alone sits at height 0. A boost with a total of 0 gets no button.
void HeroStarter::CreateButtonItemBuys() {
    const bool headStart = Modules::totalHeadStart > 0;
    if (headStart)
        CallButtonItemBuy(0.0f, 0.0f, Modules::iconHeadStart, Modules::totalHeadStart, ButtonItemBuy::kHeadStart);
    if (Modules::totalScoreBooster > 0)
        CallButtonItemBuy(0.0f, headStart ? ButtonItemBuy::kRowStep : 0.0f, Modules::iconScoreBooster,
                          Modules::totalScoreBooster, ButtonItemBuy::kScoreBooster);
    // Locked until the hero finds open sky above it; set from the other state
    // so that the new button shows its lock.
    Modules::allowUseHoverbike = true;
    // Has to follow the creation of the buttons, because it looks up the head-start button to
    // switch on its "IconLock" child. Without such a button only the flag changes.
    Modules::SetAllowHoverbike(false);
}

// Despite its name, totalTime is the number owned, not a duration: 3 head starts show "3" on the
// button. Nothing is made when the template or the column is absent.
void HeroStarter::CallButtonItemBuy(float pointX, float pointY, const SpritePtr& iconButton, int totalTime,
                                    const std::string& codeItem) {
    const GameObject* source = panelShowBuyItems.get();
    GameObject* column = Modules::containButtonBuy.get();
    if (!source || !column) return;
    GameObject* copy = CopyInto(*source, column->transform(), glm::vec3(pointX, pointY, 0.0f));
    copy->SetName(codeItem);
    // The copy has to show even if the template is kept inactive in the scene.
    copy->SetActive(true);
    if (auto* button = copy->GetComponent<ButtonItemBuy>()) button->codeItem = codeItem;
    // "Icon" shows the boost's picture when there is one, and of its glyphs
    // the one named after the boost.
    GameObject* icon = Modules::GetChildGameObject(copy, "Icon");
    // A null sprite leaves the picture that came with the template.
    if (auto* image = icon ? icon->GetComponent<Image>() : nullptr; image && iconButton) image->SetSprite(iconButton);
    ShowOnlyChild(icon, codeItem);
    SetLabelText(Modules::GetChildGameObject(copy, "Number"), std::to_string(totalTime));
    // Opened last, when the name, code, icon and count are all in place.
    OpenWithTrigger(copy);
}

// CreateButtonItemBuys only adds to the column, so the old buttons go first or they would appear
// twice. The hoverbike is locked again as a side effect.
void HeroStarter::ReCreateButtonItemBuys() {
    DestroyChildren(Modules::containButtonBuy.get());
    CreateButtonItemBuys();
}

void HeroStarter::AudoHideChallenge() {
    if (GameObject* notice = Modules::panelChallenge.get()) notice->SetActive(false);
}

// Builds the whole caption, for a price of 3 the phrase, a space and "3". ChangeAllLanguage keeps
// this text, so its words change language only at the next call.
void HeroStarter::UpdateNeedKeys(int total) {
    SetLocalizedText(textNeedKeys.get(), InLanguage(AllLanguages::playKeyNeed) + " " + std::to_string(total),
                     AllLanguages::listFontLangA);
}

// Digits read the same in each language, so the text is set directly and the font stays.
void HeroStarter::UpdateKeys() {
    if (Text* t = textTotalKeySave.get()) t->text = std::to_string(Modules::totalKey);
}

void HeroStarter::ButtonPauseGameClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    // The click sound has already played by now, so a refused press is still heard.
    if (Modules::startViewOnline || Modules::statusGame != StatusGame::play) return;
    OpenAndStart(mesPauseGame.get(), "ShowMessageBox");
}

// No status check is needed as in the pause button: ShowPlayLayer hides the menu buttons during a
// run.
void HeroStarter::ButtonKeyMenuClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    OpenAndStart(getKeysBox.get(), "ShowMessageBox");
}

void HeroStarter::ButtonSkisMenuClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    OpenAndStart(getSkisBox.get(), "ShowMessageBox");
}

// Reflection knows members by these strings, so renaming one in C++ does not rename it here.
void HeroStarter::Reflect(Reflector& r) {
    r.Field("hero", hero);
    r.Field("pointShowHero", pointShowHero);
    r.Field("panelGameGuide", panelGameGuide);
    r.Field("containUIPlay", containUIPlay);
    r.Field("createEnemyLeft", createEnemyLeft);
    r.Field("containMesItems", containMesItems);
    r.Field("containButtonBuy", containButtonBuy);
    r.Field("containEffectAddPoint", containEffectAddPoint);
    r.Field("panelShowEatItemsLeft", panelShowEatItemsLeft);
    r.Field("panelShowEatItemsRight", panelShowEatItemsRight);
    r.Field("panelEffectAddPoint", panelEffectAddPoint);
    r.Field("panelBonus", panelBonus);
    r.Field("panelCrackGlass", panelCrackGlass);
    r.Field("panelTextEffectBonus", panelTextEffectBonus);
    r.Field("panelTextEffectWinLose", panelTextEffectWinLose);
    r.Field("mesSaveMeBox", mesSaveMeBox);
    r.Field("mesNotEnoughKey", mesNotEnoughKey);
    r.Field("bonusFirstBox", bonusFirstBox);
    r.Field("mesPauseGame", mesPauseGame);
    r.Field("containOpenBox", containOpenBox);
    r.Field("containHighScore", containHighScore);
    r.Field("containAchievement", containAchievement);
    r.Field("getKeysBox", getKeysBox);
    r.Field("getSkisBox", getSkisBox);
    r.Field("containMenuButtons", containMenuButtons);
    r.Field("panelBGEffectBonus", panelBGEffectBonus);
    r.Field("panelShowBuyItems", panelShowBuyItems);
    r.Field("parReborn", parReborn);
    r.Field("parSpeedFly", parSpeedFly);
    r.Field("itemShoeLeft", itemShoeLeft);
    r.Field("itemShoeRight", itemShoeRight);
    r.Field("itemMagnet", itemMagnet);
    r.Field("itemRocket", itemRocket);
    r.Field("itemCable", itemCable);
    r.Field("textNeedKeys", textNeedKeys);
    r.Field("textTotalKeySave", textTotalKeySave);
    r.Field("textButApply", textButApply);
    r.Field("textButCancel", textButCancel);
    r.Field("textTitleBonusFirst", textTitleBonusFirst);
    r.Field("textContentBonusFirst", textContentBonusFirst);
    r.Field("textButtonBonusFirst", textButtonBonusFirst);
    // These can be called by name; CallButtonItemBuy and the private helpers are not registered
    // and need a direct C++ call.
    r.Method("ResetGame", &HeroStarter::ResetGame);
    r.Method("CreateButtonItemBuys", &HeroStarter::CreateButtonItemBuys);
    r.Method("ReCreateButtonItemBuys", &HeroStarter::ReCreateButtonItemBuys);
    r.Method("AudoHideChallenge", &HeroStarter::AudoHideChallenge);
    r.Method("UpdateNeedKeys", &HeroStarter::UpdateNeedKeys);
    r.Method("UpdateKeys", &HeroStarter::UpdateKeys);
    r.Method("ButtonPauseGameClick", &HeroStarter::ButtonPauseGameClick);
    r.Method("ChangeAllLanguage", &HeroStarter::ChangeAllLanguage);
    r.Method("ButtonKeyMenuClick", &HeroStarter::ButtonKeyMenuClick);
    r.Method("ButtonSkisMenuClick", &HeroStarter::ButtonSkisMenuClick);
}

}  // namespace rw
