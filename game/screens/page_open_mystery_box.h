#pragma once
// The mystery-box page: opens the boxes picked up in a run (or one bought in
// the shop) one at a time. A tap opens the closed box and, after a short
// delay, draws one of five prizes (coins, keys, boards, head starts, score
// boosters) and pays it; the next tap goes to the next box or leaves the page
// for the page named by Modules::nextPageOpenBox. It sits on the child
// "MainCamera" of Modules::containOpenBox, where callers look it up.
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace rw {

class PageOpenMysteryBox final : public Component {
    RW_COMPONENT(PageOpenMysteryBox)

public:
    std::vector<Handle<GameObject>> listItemBonus;  // prize models by kind
    Handle<GameObject> containItemBonus;
    Handle<GameObject> mysteryBox;
    Handle<GameObject> effectExplosion;  // optional
    Handle<GameObject> effectAura;
    Handle<Text> textKey, textCoin, textBox;
    Handle<Text> textStatus;
    Handle<Text> textTitleItem, textNoteItem;
    float timeCreateItem = 0.5f;
    bool openDone = false;
    bool allowTap = true;
    Handle<GameObject> mysteryBoxUse, effectAuraUse, itemBonus;

    // Prepares the page for the next box.
    void CallStart();
    // The page's full-screen tap (and the back key).
    void TapScene();
    // Draws, pays and shows the prize of the opened box.
    void CreateItemBonus();
    void AllowClickTap();

    // The prize kind of a draw r in 0..99 (0 coins, 1 keys, 2 boards,
    // 3 head starts, 4 score boosters).
    static int KindOfDraw(int r);
    // A coin prize as paid: at least 100, in whole hundreds (halves to even).
    static int RoundCoinPrize(int amount);
    // Pays the prize (a coin amount is rounded first, a capped total stops at
    // its cap) and returns the amount's prefix: "" or "x".
    static const char* Pay(int kind, int& amount);
    // The page's state for the state dump ("openBox"), null without a page.
    static nlohmann::json DumpState();

    void Update() override;
    void Reflect(Reflector& r) override;

private:
    void LeavePage();
    void ShowTotals();
};

}  // namespace rw
