/*
 * Times an offer to continue the run. StartShowMessage fills the labels and arms the countdown,
 * FixedUpdate drains it, and one of three things closes it: the purchase button, a tap outside or
 * time running out. mesShow gates the countdown, while tunTime against totalTime gives both the
 * icon's fill and the button's deadline.
 */
#include "game/state/message_save_me.h"

#include <algorithm>

#include "game/state/localized_label.h"
#include "game/state/message_box.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"

namespace rw {

void MessageSaveMe::StartShowMessage() {
    Modules::SetStatusButShareVideo(butShareVideo.get());
    SetLocalizedText(textSaveMe.get(), InLanguage(AllLanguages::playSaveMe), AllLanguages::listFontLangA);
    SetLocalizedText(textButUpVideo.get(), InLanguage(AllLanguages::menuUpVideo), AllLanguages::listFontLangA);
    if (Text* t = totalTextKey.get()) t->text = std::to_string(Modules::totalKey);
    if (Text* t = textKey.get()) t->text = std::to_string(Modules::PriceSaveMe());
    SetFill(1.0f);
    totalTime = Modules::SecondsToTimePerFrame(timeCooldown);
    tunTime = 0;
    mesShow = true;
}

void MessageSaveMe::SetFill(float amount) {
    if (Image* icon = iconCooldown.get()) icon->fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void MessageSaveMe::FixedUpdate() {
    if (!mesShow) return;
    if (tunTime < totalTime) {
        tunTime += 1;
        // With 0.02 s steps a 3 s offer is 150 steps: step 75 leaves a fill of 0.5 and step 150
        // leaves 0. EndRun comes on the step after that.
        SetFill(1.0f - static_cast<float>(tunTime) / static_cast<float>(totalTime));
        return;
    }
    EndRun();
}

void MessageSaveMe::EndRun() {
    mesShow = false;
    Modules::EndRunNoReborn();
    gameObject()->SetActive(false);
}

void MessageSaveMe::ButtonSaveMeClick() {
    // Refuses a click in the gap between the last counted step and EndRun, when the icon is
    // already empty.
    if (tunTime >= totalTime) return;
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    if (!Modules::HandleReborn()) OpenAndStart(Modules::mesNotEnoughKey.get(), "StartShowMessage");
    CloseWithTrigger(gameObject());
    tunTime = 0;
    // Stops FixedUpdate while the closing animation plays; left true, the countdown would go on
    // and end a run just continued.
    mesShow = false;
}

void MessageSaveMe::PanelOutsideClick() { EndRun(); }

void MessageSaveMe::ButShareVideoClick() { Modules::ClickShareVideo(butShareVideo.get()); }

void MessageSaveMe::Reflect(Reflector& r) {
    r.Field("iconCooldown", iconCooldown);
    r.Field("textKey", textKey);
    r.Field("totalTextKey", totalTextKey);
    r.Field("timeCooldown", timeCooldown);
    r.Field("mesShow", mesShow);
    r.Field("totalTime", totalTime);
    r.Field("tunTime", tunTime);
    r.Field("butShareVideo", butShareVideo);
    r.Field("textSaveMe", textSaveMe);
    r.Field("textButUpVideo", textButUpVideo);
    r.Method("ButShareVideoClick", &MessageSaveMe::ButShareVideoClick);
    r.Method("StartShowMessage", &MessageSaveMe::StartShowMessage);
    r.Method("ButtonSaveMeClick", &MessageSaveMe::ButtonSaveMeClick);
    r.Method("PanelOutsideClick", &MessageSaveMe::PanelOutsideClick);
}

}  // namespace rw
