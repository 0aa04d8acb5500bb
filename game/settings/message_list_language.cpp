/*
 * Rebuilds the language rows on each opening and applies the language picked. StartShowMessage
 * makes a row per offered language, and FillRow gives it the language number and this object as
 * its target. A click on the row comes back as a ChangeLanguage message, which stores the choice,
 * refreshes the interface and closes the list. The same number indexes all the AllLanguages tables
 * used here, and their lengths are checked separately because they may differ.
 */
#include "game/settings/message_list_language.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "game/settings/button_language.h"
#include "game/state/interface_language.h"
#include "game/state/localized_label.h"
#include "game/state/message_box.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"

namespace rw {

namespace {
using AL = AllLanguages;
}  // namespace

void MessageListLanguage::StartShowMessage() {
    shownFrame_ = Time::frameCount();
    ChangeAllLanguage();
    GameObject* list = contentList.get();
    if (!list) return;
    GameObject* item = nullptr;
    // Works on a copy of the child list, so that destroying rows cannot disturb the loop. The
    // first child named exactly "Item" stays as the template; copies from an earlier opening have
    // a longer name, such as "Itemfr" for the code "fr", and are destroyed.
    for (Transform* child : std::vector<Transform*>(list->transform()->children())) {
        GameObject* row = child->gameObject();
        if (row->name() == kTemplateRow && !item) item = row;
        else Destroy(row);
    }
    if (!item) return;
    bool first = true;
    for (int k = 0; k < static_cast<int>(AL::listLanguage.size()); ++k) {
        if (k >= static_cast<int>(AL::listSupport.size()) || !AL::listSupport[k]) continue;
        // The first offered language takes the template row itself, which keeps its plain name and
        // is found again at the next opening. Later languages get copies of it.
        GameObject* row = item;
        if (!first) {
            row = Instantiate(*item, list->transform(), false);
            // Named by language, so that a script can click one.
            const bool coded = k < static_cast<int>(AL::listLangShort.size());
            row->SetName(std::string(kTemplateRow) + (coded ? AL::listLangShort[k] : std::to_string(k)));
        }
        first = false;
        row->SetActive(true);
        FillRow(*row, k);
    }
}

// Copies are made from a row that is already filled, so whatever the first language put there has
// to be overwritten. That is why the avatar is switched on or off each time: a language without a
// flag would otherwise show the first one's.
void MessageListLanguage::FillRow(GameObject& row, int language) {
    if (GameObject* avatar = Modules::GetChildGameObject(&row, "Avatar")) {
        SpritePtr flag = AL::IconAt(language);
        if (auto* image = avatar->GetComponent<Image>(); image && flag) image->SetSprite(flag);
        avatar->SetActive(flag != nullptr);
    }
    if (GameObject* name = Modules::GetChildGameObject(&row, "Name")) {
        if (auto* label = name->GetComponent<Text>()) {
            label->text = AL::listLanguage[language];
            if (language < static_cast<int>(AL::listFontLangA.size())) label->font = AL::listFontLangA[language];
        }
    }
    if (auto* button = row.GetComponent<ButtonLanguage>()) {
        button->indexLang = language;
        button->listLanguageBox = gameObject();
    }
}

void MessageListLanguage::ChangeAllLanguage() {
    SetLocalizedText(textTitle.get(), InLanguage(AL::menuLanguage), AL::listFontLangA);
}

void MessageListLanguage::ChangeLanguage(int indexLang) {
    // The number arrives by message, so it is checked against both tables before use; a refused
    // one changes nothing and leaves the list open.
    const bool offered = indexLang >= 0 && indexLang < static_cast<int>(AL::listLangShort.size()) &&
                         indexLang < static_cast<int>(AL::listSupport.size()) && AL::listSupport[indexLang];
    if (!offered) return;
    // The choice is set before the texts are refreshed, since they are looked up for the current
    // language.
    Modules::indexLanguage = indexLang;
    Modules::SaveSettingValue();
    // The settings panel, the pause box, the main page and every other page
    // and box re-read their texts.
    ChangeAllLanguageOfInterface({settingBox.get(), pauseBox.get()});
    CloseWithTrigger(gameObject());
    Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void MessageListLanguage::CloseListLanguage() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    CloseWithTrigger(gameObject());
}

void MessageListLanguage::Update() {
    if (BackKeyCloses(shownFrame_)) CloseListLanguage();
}

// The method names are part of the contract: ButtonLanguage sends "ChangeLanguage" and the
// settings panel starts the list with "StartShowMessage", both as plain strings.
void MessageListLanguage::Reflect(Reflector& r) {
    r.Field("settingBox", settingBox);
    r.Field("pauseBox", pauseBox);
    r.Field("contentList", contentList);
    r.Field("textTitle", textTitle);
    r.Method("StartShowMessage", &MessageListLanguage::StartShowMessage);
    r.Method("ChangeAllLanguage", &MessageListLanguage::ChangeAllLanguage);
    r.Method("ChangeLanguage", &MessageListLanguage::ChangeLanguage);
    r.Method("CloseListLanguage", &MessageListLanguage::CloseListLanguage);
}

}  // namespace rw
