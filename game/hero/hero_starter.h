#pragma once
// Stands in for the main page until it exists: publishes the scene's
// playable hero and the shared interface objects (boxes, notices, templates)
// as the Modules references of the same names, puts the hero into a run when
// the game goes to play (autoplay) or, on the menu, at the first touch, and
// brings the menu back after a run (ResetGame). The hero is placed at the
// start point, given the chosen board and restarted, the pursuer starts
// following it, and the camera's intro is played so that it follows.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/texture.h"
#include "engine/ui/text.h"

namespace rw {

class HeroStarter final : public Component {
    RW_COMPONENT(HeroStarter)

public:
    Handle<GameObject> hero;           // published as Modules::mainCharacter
    Handle<GameObject> pointShowHero;  // start point; the origin when unset
    // The gesture guide's panel, published as Modules::panelGameGuide when a
    // run starts here (an autoplay run has decided on its guide by then).
    Handle<GameObject> panelGameGuide;
    // The in-run layer (the pause button): shown only during a run.
    Handle<GameObject> containUIPlay;
    // The pursuer of the current run, published as Modules::mainEnemy
    // (restarted after a continuation).
    Handle<GameObject> createEnemyLeft;
    // Template of the in-run boost buttons (ButtonItemBuy), copied into
    // containButtonBuy at the start of every run.
    Handle<GameObject> panelShowBuyItems;
    // Shared interface objects, published under their own names.
    Handle<GameObject> containMesItems, containButtonBuy, containEffectAddPoint;
    Handle<GameObject> panelShowEatItemsLeft, panelShowEatItemsRight, panelEffectAddPoint;
    Handle<GameObject> panelBonus, panelCrackGlass, panelTextEffectBonus, panelTextEffectWinLose;
    Handle<GameObject> mesSaveMeBox, mesNotEnoughKey, bonusFirstBox;
    Handle<GameObject> mesPauseGame, panelBGEffectBonus;
    // The mystery-box page, published as Modules::containOpenBox.
    Handle<GameObject> containOpenBox;
    // The new-best and results pages, published under their own names.
    Handle<GameObject> containHighScore, containAchievement;
    // The free-key and free-board boxes and the menu layer of the buttons
    // that open them (shown only on the menu; a tap on them starts no run).
    Handle<GameObject> getKeysBox, getSkisBox;
    Handle<GameObject> containMenuButtons;
    Handle<GameObject> parReborn, parSpeedFly;
    // Templates of the power-up models the hero wears.
    Handle<GameObject> itemShoeLeft, itemShoeRight, itemMagnet, itemRocket, itemCable;
    // The price and the keys owned in the not-enough-keys box.
    Handle<Text> textNeedKeys;
    Handle<Text> textTotalKeySave;
    // Captions of the boxes, in the current language.
    Handle<Text> textButApply, textButCancel;
    Handle<Text> textTitleBonusFirst, textContentBonusFirst, textButtonBonusFirst;

    // Back to the menu after a run: the run state, the track, the camera and
    // the hero as the menu shows them; the next touch starts a run.
    void ResetGame();
    // The boost buttons of the boosts owned: the head start in the bottom
    // row, the score booster above it (or in its place).
    void CreateButtonItemBuys();
    void CallButtonItemBuy(float pointX, float pointY, const SpritePtr& iconButton, int totalTime,
                           const std::string& codeItem);
    void ReCreateButtonItemBuys();
    // Hides the challenge notice shown by a letter.
    void AudoHideChallenge();
    void UpdateNeedKeys(int total);
    void UpdateKeys();
    // The in-run pause button; nothing in a live race.
    void ButtonPauseGameClick();
    // The menu's free-key and free-board buttons: open the box and fill it.
    void ButtonKeyMenuClick();
    void ButtonSkisMenuClick();
    // Sets every caption's text and font for the current language.
    void ChangeAllLanguage();

    void Awake() override;
    void Start() override;
    void Update() override;
    void Reflect(Reflector& r) override;

private:
    void PublishReferences();
    void ShowPlayLayer(bool on);
    void StartRun();
    bool PointerOnMenuButton() const;
    static void PreloadInterstitial();
};

}  // namespace rw
