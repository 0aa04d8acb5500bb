/*
 * Fills the rating box's labels and handles its two buttons and the back key. StartShowMessage
 * stamps the current frame, and Update hands that stamp to BackKeyCloses on later frames. Both
 * buttons close the box and play the click sound; the rate button first opens the store page and
 * saves the click.
 */
#include "game/services/message_rate.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/url_opener.h"
#include "game/state/localized_label.h"
#include "game/state/message_box.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"

namespace rw {

void MessageRate::StartShowMessage() {
    shownFrame_ = Time::frameCount();
    ChangeAllLanguage();
}

void MessageRate::ChangeAllLanguage() {
    using AL = AllLanguages;
    SetLocalizedText(textTitle.get(), InLanguage(AL::menuRate), AL::listFontLangA);
    SetLocalizedText(textButton.get(), InLanguage(AL::menuButtonRate), AL::listFontLangA);
    SetLocalizedText(textNote.get(), InLanguage(AL::menuNoteRate), AL::listFontLangB);
}

void MessageRate::ButtonRateClick() {
    UrlOpener::Open(Modules::linkChange + Modules::linkStoreGame);
    // Set ahead of the save, which takes no argument and so can only find the flag in Modules.
    Modules::clickRate = 1;
    Modules::SaveRateGame();
    CloseWithTrigger(gameObject());
    Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void MessageRate::ButtonCloseClick() {
    CloseWithTrigger(gameObject());
    Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void MessageRate::Update() {
    // The back key takes the close button's path, sound included, and leaves clickRate alone.
    if (BackKeyCloses(shownFrame_)) ButtonCloseClick();
}

void MessageRate::Reflect(Reflector& r) {
    r.Field("textTitle", textTitle);
    r.Field("textNote", textNote);
    r.Field("textButton", textButton);
    r.Method("StartShowMessage", &MessageRate::StartShowMessage);
    r.Method("ChangeAllLanguage", &MessageRate::ChangeAllLanguage);
    r.Method("ButtonRateClick", &MessageRate::ButtonRateClick);
    r.Method("ButtonCloseClick", &MessageRate::ButtonCloseClick);
}

}  // namespace rw
