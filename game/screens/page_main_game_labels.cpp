// What the main page shows besides its buttons: the boost buttons of a run,
// the run notices, the not-enough-keys labels, the menu counters with their
// floating gains, the captions in the current language and the score-to-beat
// panel.
#include <algorithm>

#include "engine/ui/image.h"
#include "game/hero/button_item_buy.h"
#include "game/missions/goal_notices.h"
#include "game/screens/page_main_game.h"
#include "game/state/localized_label.h"
#include "game/state/message_box.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"

namespace rw {

namespace {
constexpr float kCounterEffectSeconds = 0.3f;
constexpr float kChallengeNoticeSeconds = 2.0f;

}  // namespace

// ---- boost buttons ----

void PageMainGame::CreateButtonItemBuys() {
    const bool headStart = Modules::totalHeadStart > 0;
    if (headStart)
        CallButtonItemBuy(0.0f, 0.0f, Modules::iconHeadStart, Modules::totalHeadStart, ButtonItemBuy::kHeadStart);
    if (Modules::totalScoreBooster > 0)
        CallButtonItemBuy(0.0f, headStart ? ButtonItemBuy::kRowStep : 0.0f, Modules::iconScoreBooster,
                          Modules::totalScoreBooster, ButtonItemBuy::kScoreBooster);
    // Locked until the hero finds open sky above it; set from the other state
    // so that the new button shows its lock.
    Modules::allowUseHoverbike = true;
    Modules::SetAllowHoverbike(false);
}

void PageMainGame::CallButtonItemBuy(float pointX, float pointY, const SpritePtr& iconButton, int totalTime,
                                     const std::string& codeItem) {
    const GameObject* source = panelShowBuyItems.get();
    GameObject* column = Modules::containButtonBuy.get();
    if (!source || !column) return;
    GameObject* copy = CopyInto(*source, column->transform(), glm::vec3(pointX, pointY, 0.0f));
    copy->SetName(codeItem);
    copy->SetActive(true);
    if (auto* button = copy->GetComponent<ButtonItemBuy>()) button->codeItem = codeItem;
    // "Icon" shows the boost's picture when there is one, and of its glyphs
    // the one named after the boost.
    GameObject* icon = Modules::GetChildGameObject(copy, "Icon");
    if (auto* image = icon ? icon->GetComponent<Image>() : nullptr; image && iconButton) image->SetSprite(iconButton);
    ShowOnlyChild(icon, codeItem);
    SetLabelText(Modules::GetChildGameObject(copy, "Number"), std::to_string(totalTime));
    OpenWithTrigger(copy);
}

void PageMainGame::ReCreateButtonItemBuys() {
    DestroyChildren(Modules::containButtonBuy.get());
    CreateButtonItemBuys();
}

// ---- run notices and the not-enough-keys box ----

void PageMainGame::ShowMissionsChallenge() { rw::ShowMissionsChallenge(); }

void PageMainGame::HideChallengeLater() { Invoke("AudoHideChallenge", kChallengeNoticeSeconds); }

void PageMainGame::AudoHideChallenge() {
    if (GameObject* notice = Modules::panelChallenge.get()) notice->SetActive(false);
}

void PageMainGame::UpdateNeedKeys(int total) {
    SetLocalizedText(textNeedKeys.get(), InLanguage(AllLanguages::playKeyNeed) + " " + std::to_string(total),
                     AllLanguages::listFontLangA);
}

void PageMainGame::UpdateKeys() {
    if (Text* t = textTotalKeySave.get()) t->text = std::to_string(Modules::totalKey);
}

// ---- menu counters ----

void PageMainGame::EffectAddSkisKeys() {
    if (Modules::statusGame != StatusGame::menu) return;
    ShowCounterChange(oldValueSkis, Modules::totalSkis, parentSkis.get(), "UpdateNewTotalSkis");
    ShowCounterChange(oldValueKeys, Modules::totalKey, parentKey.get(), "UpdateNewTotalKey");
}

void PageMainGame::ShowCounterChange(int& oldValue, int total, GameObject* parent, const char* update) {
    if (total == oldValue) return;
    Modules::ShowPanelEffectAddPoint(total - oldValue, glm::vec3(0.0f), parent, kCounterEffectSeconds);
    Invoke(update, kCounterEffectSeconds);
    oldValue = total;
}

void PageMainGame::UpdateNewTotalSkis() {
    if (Text* t = textSkis.get()) t->text = std::to_string(Modules::totalSkis);
}

void PageMainGame::UpdateNewTotalKey() {
    if (Text* t = textKey.get()) t->text = std::to_string(Modules::totalKey);
}

// ---- captions ----

void PageMainGame::ChangeAllLanguage() {
    struct Caption {
        Handle<Text>& label;
        const std::vector<std::string>& texts;
        const std::vector<std::string>& fonts;
    };
    const auto& titleFont = AllLanguages::listFontLangA;
    const Caption captions[] = {
        {textTapToPlay, AllLanguages::menuTapToPlay, titleFont},
        {textButMission, AllLanguages::menuMissions, titleFont},
        {textButChallenge, AllLanguages::menuChallenge, titleFont},
        {textButUpVideo, AllLanguages::menuUpVideo, titleFont},
        {textButTopRun, AllLanguages::menuTopRun, titleFont},
        {textButHero, AllLanguages::menuHero, titleFont},
        {textButShop, AllLanguages::menuShop, titleFont},
        {textButOnline, AllLanguages::menuOnline, titleFont},
        {textButApply, AllLanguages::menuApply, titleFont},
        {textButCancel, AllLanguages::menuCancel, titleFont},
        {textFindOpponents, AllLanguages::menuFindOpponents, titleFont},
        {textTitleBonusFirst, AllLanguages::playBonusTitle, titleFont},
        {textContentBonusFirst, AllLanguages::playBonusContent, AllLanguages::listFontLangB},
        {textButtonBonusFirst, AllLanguages::playBonusButton, titleFont},
        {textNoteGetFree, AllLanguages::menuGetFree, AllLanguages::listFontLangB},
        {textButSetting, AllLanguages::menuSetting, titleFont},
        {textButRate, AllLanguages::menuRate, titleFont},
        {textButShare, AllLanguages::menuShare, titleFont},
        {textButInvite, AllLanguages::menuInvite, titleFont},
    };
    for (const Caption& c : captions) SetLocalizedText(c.label.get(), InLanguage(c.texts), c.fonts);
    // Set when shown; only the font follows the language here.
    if (Text* t = textNeedKeys.get()) SetLocalizedText(t, t->text, titleFont);
    if (GameObject* guide = Modules::GetChildGameObject(panelGameGuide.get(), "TextGuide"))
        if (Text* t = guide->GetComponent<Text>()) SetLocalizedText(t, t->text, titleFont);
    if (GameObject* name = Modules::GetChildGameObject(panelHighScoreNow.get(), "TextHighScore"))
        if (Text* t = name->GetComponent<Text>()) SetLocalizedText(t, t->text, titleFont);
}

// ---- the score to beat ----
// The score-to-beat panel (PanelHighScoreNow) waits for the opponents and sets
// itself up; these are the main page's names for its steps.

void PageMainGame::CheckAvatarEnemy() {
    if (GameObject* panel = Modules::panelHighScoreNow.get()) panel->SendMessage("CheckAvatarEnemy");
}

void PageMainGame::UpdateAvatarEnemy() {
    if (GameObject* panel = Modules::panelHighScoreNow.get()) panel->SendMessage("UpdateAvatarEnemy");
}

}  // namespace rw
