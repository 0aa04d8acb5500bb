// PageConstructHero: opening, the tabs, choosing, unlocking and selecting,
// leaving, the captions and the state dump. The lists and previews are in
// page_construct_hero_list.cpp.
#include "game/screens/page_construct_hero.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/platform/input.h"
#include "game/hero/hero_controller.h"
#include "game/hero/list_character_use.h"
#include "game/hero/skis_controller.h"
#include "game/screens/page_construct_hero_tab.h"
#include "game/state/effect_up_score.h"
#include "game/state/localized_label.h"
#include "game/state/modules.h"
#include "game/state/page_switch.h"
#include "game/text/all_languages.h"

namespace rw {

namespace {
// Seconds the "not enough" text stays before the price shows again.
constexpr float kErrorShown = 1.0f;

// Rounds to the nearest whole number before printing, so 1499.6 shows as 1500 and no decimals
// appear.
void ShowNumber(const Handle<Text>& label, float value) {
    if (Text* t = label.get()) t->text = std::to_string(static_cast<long long>(std::nearbyint(value)));
}

bool Contains(const std::vector<std::string>& list, const std::string& code) {
    return std::find(list.begin(), list.end(), code) != list.end();
}

}  // namespace

// A negative index or one past the end gives an empty text: with 4 notes, 0 to 3 have a text and
// -1 or 4 has none. The fallback is static because a reference to it leaves the method.
const std::string& PageConstructHero::Tab::NoteText(int index) const {
    static const std::string none;
    return index >= 0 && index < static_cast<int>(notes.size()) ? InLanguage(notes[static_cast<size_t>(index)]) : none;
}

// Reads a list entry's data from whichever component the tab's templates carry, so the shared list
// and buying steps need not tell heroes from boards. A null template, or one without the
// component, gives a default item.
CatalogueItem PageConstructHero::Tab::ItemOf(const GameObject* source) const {
    if (!source) return {};
    if (hero) {
        const auto* h = source->GetComponent<HeroController>();
        return h ? CatalogueItem{h->idHero, h->costHero, h->noteHero, h->iconSale} : CatalogueItem{};
    }
    const auto* s = source->GetComponent<SkisController>();
    return s ? CatalogueItem{s->idSkis, s->costSkis, s->noteSkis, s->iconSale} : CatalogueItem{};
}

// ButtonCoinClick asks this before it sells, which also keeps a code from being added to
// listUnlock twice.
bool PageConstructHero::Tab::Unlocked(const std::string& code) const { return Contains(listUnlock, code); }

// Binds the shared steps to the hero tab's fields. A Tab is built afresh for a call and thrown
// away, yet writes such as tab.runLoadList or tab.showError last, because those members refer to
// the page's own fields.
PageConstructHero::Tab PageConstructHero::HeroTab() {
    // The values are matched to Tab's members by position. Neighbours of one type, such as
    // textValueHero and textNoteHero, would swap without a compile error, so a change of order in
    // Tab must be repeated here and in SkisTab.
    return {true, "H", "ButtonHeroClick", "ResetValueOriginHero", contentHero, itemTempHero, textValueHero,
            textNoteHero, iconHeroSale, colorOriginButBuyHero, valueOriginButBuyHero, codeHeroChoose,
            indexChooseHero, mesLoadListHero, runLoadListHero, showErrorHero, valueScrollHero,
            pointShowThumHero, scaleShowThumHero, Modules::listHeroUse, Modules::codeHeroUse,
            Modules::listHeroUnlock, &Modules::SaveBodyHero, &Modules::SaveListHeroUnlock,
            AllLanguages::heroInfoHero};
}

// The same binding for boards: the leading false makes ItemOf read SkisController, and "S" keeps
// board pictures apart from hero pictures in thumbs_.
PageConstructHero::Tab PageConstructHero::SkisTab() {
    return {false, "S", "ButtonSkisClick", "ResetValueOriginSkis", contentSkis, itemTempSkis, textValueSkis,
            textNoteSkis, iconSkisSale, colorOriginButBuySkis, valueOriginButBuySkis, codeSkisChoose,
            indexChooseSkis, mesLoadListSkis, runLoadListSkis, showErrorSkis, valueScrollSkis,
            pointShowThumSkis, scaleShowThumSkis, Modules::listSkisUse, Modules::codeSkisUse,
            Modules::listSkisUnlock, &Modules::SaveSkisHero, &Modules::SaveListSkisUnlock,
            AllLanguages::heroInfoHoverboard};
}

HeroController* PageConstructHero::FindHero(const std::string& idHero) {
    GameObject* go = ListCharacterUse::FindHero(idHero);
    return go ? go->GetComponent<HeroController>() : nullptr;
}

SkisController* PageConstructHero::FindSkis(const std::string& idSkis) {
    GameObject* go = ListCharacterUse::FindSkis(idSkis);
    return go ? go->GetComponent<SkisController>() : nullptr;
}

void PageConstructHero::CallStart() {
    ChangeAllLanguage();
    // The labels' own colours are kept because ShowMessageError paints over them and
    // ResetValueOrigin needs them back.
    if (const Text* t = textValueHero.get()) colorOriginButBuyHero = t->color;
    if (const Text* t = textValueSkis.get()) colorOriginButBuySkis = t->color;
    ShowNumber(textKey, static_cast<float>(Modules::totalKey));
    ShowNumber(textCoin, static_cast<float>(Modules::totalCoin));
    // The codes in use become the looked-at codes before the hero tab opens below, since its list
    // and preview read codeHeroChoose. An entry that was looked at earlier but not selected is
    // forgotten here.
    codeHeroChoose = Modules::codeHeroUse;
    codeSkisChoose = Modules::codeSkisUse;
    if (Text* t = textHighScore.get())
        if (auto* effect = t->gameObject()->GetComponent<EffectUpScore>()) effect->StartEffect(Modules::totalScore);
    // False leaves out the click sound alone; LoadHeroChoose, called inside, still plays the
    // hero's own sound.
    ButtonBuyHeroClick(false);
}

void PageConstructHero::ChangeAllLanguage() {
    const auto& fonts = AllLanguages::listFontLangA;
    SetLocalizedText(textPlay.get(), InLanguage(AllLanguages::menuPlay), fonts);
    for (const Handle<Text>& t : {textCharactersA, textCharactersB})
        SetLocalizedText(t.get(), InLanguage(AllLanguages::heroCharacters), fonts);
    for (const Handle<Text>& t : {textHoverboardA, textHoverboardB})
        SetLocalizedText(t.get(), InLanguage(AllLanguages::heroHoverboard), fonts);
    // Their contents follow the choice; only the font follows the language here.
    for (const Handle<Text>& t : {textNoteHero, textNoteSkis, textValueHero, textValueSkis})
        if (Text* label = t.get()) SetLocalizedText(label, label->text, fonts);
}

// LoadListHero just empties the list and marks it for building, which FixedUpdate does in small
// steps, while LoadHeroChoose puts up the big preview at once.
void PageConstructHero::ButtonBuyHeroClick(bool playAudio) {
    if (playAudio) Modules::PlayAudioClipFree(Modules::audioButton, false);
    if (GameObject* p = panelBuyHero.get()) p->SetActive(true);
    if (GameObject* p = panelBuySkis.get()) p->SetActive(false);
    LoadListHero();
    LoadHeroChoose();
}

// Mirror of ButtonBuyHeroClick. Both tabs share one big preview, so LoadSkisChoose replaces the
// hero tab's model with a rider on the board.
void PageConstructHero::ButtonBuySkisClick(bool playAudio) {
    if (playAudio) Modules::PlayAudioClipFree(Modules::audioButton, false);
    if (GameObject* p = panelBuySkis.get()) p->SetActive(true);
    if (GameObject* p = panelBuyHero.get()) p->SetActive(false);
    LoadListSkis();
    LoadSkisChoose();
}

// Looking at an entry neither buys nor selects it: codeHeroChoose changes, codeHeroUse waits for
// ButtonCoinClick. The code is stored first because LoadHeroChoose reads it. The list is not
// rebuilt; its highlight moves.
void PageConstructHero::ButtonHeroClick(const std::string& codeHero) {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    codeHeroChoose = codeHero;
    LoadHeroChoose();
    ResetButtonListHero(codeHero);
}

void PageConstructHero::ButtonSkisClick(const std::string& codeSkis) {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    codeSkisChoose = codeSkis;
    LoadSkisChoose();
    ResetButtonListSkis(codeSkis);
}

// The code in use is tested first, as it is normally unlocked too. A locked code priced 2500 shows
// "2500", and ButtonCoinClick reads the price back from that text, so it must stay a plain number.
void PageConstructHero::ShowValue(const Tab& tab, const std::string& code, float price) {
    Text* t = tab.textValue.get();
    if (!t) return;
    if (code == tab.codeUse) t->text = InLanguage(AllLanguages::heroSelected);
    else if (tab.Unlocked(code)) t->text = InLanguage(AllLanguages::heroUnlocked);
    else t->text = std::to_string(static_cast<long long>(std::nearbyint(price)));
    // Kept for ResetValueOrigin. If another entry is picked while an error is up, the pending
    // reset then restores the new entry's text and not the old one's.
    tab.valueOrigin = t->text;
}

void PageConstructHero::ButtonCoinHeroClick() { ButtonCoinClick(HeroTab()); }
void PageConstructHero::ButtonCoinSkisClick() { ButtonCoinClick(SkisTab()); }

// One button both unlocks and selects. A locked code is paid for, added to the unlocked list and
// saved, then falls through to the selecting part; an unlocked one goes straight there.
void PageConstructHero::ButtonCoinClick(const Tab& tab) {
    // While an error shows, the label holds a message and not a price, so a press must not reach
    // the parsing below.
    if (tab.showError) return;
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    Text* value = tab.textValue.get();
    if (!tab.Unlocked(tab.codeChoose)) {
        // The price is the one the player was shown.
        const int price = value ? Modules::IntParseFast(value->text) : 0;
        // Having exactly the price is enough: 500 coins buy a 500 item and leave 0, while 499
        // bring up the error and return before coins or unlocks change.
        if (price > Modules::totalCoin) {
            ShowMessageError(tab, InLanguage(AllLanguages::heroNotEnough));
            return;
        }
        Modules::totalCoin -= price;
        Modules::SaveCoin();
        ShowNumber(textCoin, static_cast<float>(Modules::totalCoin));
        tab.listUnlock.push_back(tab.codeChoose);
        tab.saveUnlock();
    }
    if (value) value->text = InLanguage(AllLanguages::heroSelected);
    tab.valueOrigin = InLanguage(AllLanguages::heroSelected);
    // Has to precede RefreshEntries, which compares entries with codeUse to move the chosen mark
    // from the old one to the new.
    tab.codeUse = tab.codeChoose;
    tab.saveUse();
    // The main page builds its hero again when the player goes back.
    Modules::statusGame = StatusGame::over;
    RefreshEntries(tab);
}

void PageConstructHero::ShowMessageErrorHero(const std::string& textError) { ShowMessageError(HeroTab(), textError); }
void PageConstructHero::ShowMessageErrorSkis(const std::string& textError) { ShowMessageError(SkisTab(), textError); }

// Puts the message over the price and blocks the buy button through showError. valueOrigin is left
// alone, which is what lets the reset bring the price back.
void PageConstructHero::ShowMessageError(const Tab& tab, const std::string& textError) {
    tab.showError = true;
    if (Text* t = tab.textValue.get()) {
        t->text = textError;
        t->color = colorError;
    }
    // The handler is passed by name and has to match one registered in Reflect.
    Invoke(tab.resetHandler, kErrorShown);
}

void PageConstructHero::ResetValueOriginHero() { ResetValueOrigin(HeroTab()); }
void PageConstructHero::ResetValueOriginSkis() { ResetValueOrigin(SkisTab()); }

// Undoes ShowMessageError. showError is cleared even when the label is gone; otherwise the buy
// button would stay blocked.
void PageConstructHero::ResetValueOrigin(const Tab& tab) {
    if (Text* t = tab.textValue.get()) {
        t->text = tab.valueOrigin;
        t->color = tab.colorOrigin;
    }
    tab.showError = false;
}

// Stays silent without a source, for an empty name, when volumeAction is below 1, and when the
// library gives no clip.
void PageConstructHero::PlayAudioHero(const std::string& audioPlay) {
    AudioSource* source = audioSource.get();
    if (!source || audioPlay.empty() || Modules::volumeAction < 1) return;
    if (auto clip = SoundLibrary::Get(audioPlay)) source->PlayOneShot(clip);
}

void PageConstructHero::LeaveToMain() { ReturnToMainPage(Modules::containHeroConstruct.get(), false); }

void PageConstructHero::ButtonPlayClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    ReturnToMainPage(Modules::containHeroConstruct.get(), true);
}

void PageConstructHero::ButtonGoHomeClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    LeaveToMain();
}

void PageConstructHero::ButtonRankClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    OpenPageOrMenu(Modules::containAchievement, Modules::containHeroConstruct.get());
}

void PageConstructHero::Update() {
    if (Input::GetKeyDown(KeyCode::Cancel)) ButtonGoHomeClick();
}

namespace {
// Reads the Modules lists alone, so it needs no page. A template that is gone or lacks its
// component still gives an element, with an empty code and price 0, which keeps array positions
// equal to positions in the template list.
nlohmann::json DumpList(const std::vector<Handle<GameObject>>& templates, bool hero) {
    nlohmann::json out = nlohmann::json::array();
    for (const Handle<GameObject>& h : templates) {
        std::string code;
        float cost = 0.0f;
        if (const GameObject* go = h.get()) {
            if (const auto* c = hero ? go->GetComponent<HeroController>() : nullptr) code = c->idHero, cost = c->costHero;
            if (const auto* s = hero ? nullptr : go->GetComponent<SkisController>()) code = s->idSkis, cost = s->costSkis;
        }
        const auto& unlock = hero ? Modules::listHeroUnlock : Modules::listSkisUnlock;
        const auto& use = hero ? Modules::codeHeroUse : Modules::codeSkisUse;
        out.push_back({{"code", code}, {"price", cost}, {"unlocked", Contains(unlock, code)}, {"chosen", code == use}});
    }
    return out;
}
}  // namespace

nlohmann::json PageConstructHero::DumpHeroes() { return DumpList(Modules::listHeroUse, true); }
nlohmann::json PageConstructHero::DumpSkis() { return DumpList(Modules::listSkisUse, false); }

void PageConstructHero::Reflect(Reflector& r) {
    r.Field("textKey", textKey);
    r.Field("textCoin", textCoin);
    r.Field("textHighScore", textHighScore);
    r.Field("panelBuyHero", panelBuyHero);
    r.Field("panelBuySkis", panelBuySkis);
    r.Field("textValueHero", textValueHero);
    r.Field("textValueSkis", textValueSkis);
    r.Field("textNoteHero", textNoteHero);
    r.Field("textNoteSkis", textNoteSkis);
    r.Field("contentHero", contentHero);
    r.Field("contentSkis", contentSkis);
    r.Field("itemTempHero", itemTempHero);
    r.Field("itemTempSkis", itemTempSkis);
    r.Field("pointShowHero", pointShowHero);
    r.Field("pointShowSkis", pointShowSkis);
    r.Field("pointShowThumHero", pointShowThumHero);
    r.Field("pointShowThumSkis", pointShowThumSkis);
    r.Field("scaleShowHero", scaleShowHero);
    r.Field("scaleShowSkis", scaleShowSkis);
    r.Field("scaleShowThumHero", scaleShowThumHero);
    r.Field("scaleShowThumSkis", scaleShowThumSkis);
    r.Field("colorError", colorError);
    r.Field("valueScrollHero", valueScrollHero);
    r.Field("valueScrollSkis", valueScrollSkis);
    r.Field("audioHero", audioHero);
    r.Field("iconHeroSale", iconHeroSale);
    r.Field("iconSkisSale", iconSkisSale);
    r.Field("colorOriginButBuyHero", colorOriginButBuyHero);
    r.Field("colorOriginButBuySkis", colorOriginButBuySkis);
    r.Field("valueOriginButBuyHero", valueOriginButBuyHero);
    r.Field("valueOriginButBuySkis", valueOriginButBuySkis);
    r.Field("heroChooseShow", heroChooseShow);
    r.Field("codeHeroChoose", codeHeroChoose);
    r.Field("codeSkisChoose", codeSkisChoose);
    r.Field("indexChooseHero", indexChooseHero);
    r.Field("mesLoadListHero", mesLoadListHero);
    r.Field("runLoadListHero", runLoadListHero);
    r.Field("indexChooseSkis", indexChooseSkis);
    r.Field("mesLoadListSkis", mesLoadListSkis);
    r.Field("runLoadListSkis", runLoadListSkis);
    r.Field("showErrorHero", showErrorHero);
    r.Field("showErrorSkis", showErrorSkis);
    r.Field("textCharactersA", textCharactersA);
    r.Field("textCharactersB", textCharactersB);
    r.Field("textHoverboardA", textHoverboardA);
    r.Field("textHoverboardB", textHoverboardB);
    r.Field("textPlay", textPlay);
    r.Field("booth", booth);
    r.Field("cameraPreview", cameraPreview);
    r.Field("imagePreview", imagePreview);
    r.Field("cameraThumb", cameraThumb);
    r.Field("entriesPerStep", entriesPerStep);
    r.Field("thumbSpacing", thumbSpacing);
    r.Field("audioSource", audioSource);
    // HeroTab and SkisTab name four of these methods as strings, the two entry click handlers and
    // the two reset handlers, so a rename here must be repeated there.
    r.Method("CallStart", &PageConstructHero::CallStart);
    r.Method("ButtonBuyHeroClick", &PageConstructHero::ButtonBuyHeroClick);
    r.Method("ButtonBuySkisClick", &PageConstructHero::ButtonBuySkisClick);
    r.Method("ButtonHeroClick", &PageConstructHero::ButtonHeroClick);
    r.Method("ButtonSkisClick", &PageConstructHero::ButtonSkisClick);
    r.Method("ButtonCoinHeroClick", &PageConstructHero::ButtonCoinHeroClick);
    r.Method("ButtonCoinSkisClick", &PageConstructHero::ButtonCoinSkisClick);
    r.Method("ButtonPlayClick", &PageConstructHero::ButtonPlayClick);
    r.Method("ButtonGoHomeClick", &PageConstructHero::ButtonGoHomeClick);
    r.Method("ButtonRankClick", &PageConstructHero::ButtonRankClick);
    r.Method("LoadHeroChoose", &PageConstructHero::LoadHeroChoose);
    r.Method("LoadSkisChoose", &PageConstructHero::LoadSkisChoose);
    r.Method("LoadListHero", &PageConstructHero::LoadListHero);
    r.Method("LoadListSkis", &PageConstructHero::LoadListSkis);
    r.Method("ResetButtonListHero", &PageConstructHero::ResetButtonListHero);
    r.Method("ResetButtonListSkis", &PageConstructHero::ResetButtonListSkis);
    r.Method("ShowMessageErrorHero", &PageConstructHero::ShowMessageErrorHero);
    r.Method("ShowMessageErrorSkis", &PageConstructHero::ShowMessageErrorSkis);
    r.Method("ResetValueOriginHero", &PageConstructHero::ResetValueOriginHero);
    r.Method("ResetValueOriginSkis", &PageConstructHero::ResetValueOriginSkis);
    r.Method("PlayAudioHero", &PageConstructHero::PlayAudioHero);
    r.Method("ChangeAllLanguage", &PageConstructHero::ChangeAllLanguage);
}

}  // namespace rw
