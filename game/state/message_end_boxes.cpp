/*
 * Carries the last choices before a run ends: trying to buy a continuation again, giving up, or
 * closing the gift box. The outcome goes to Modules, and the box hides itself.
 */
#include "game/state/message_end_boxes.h"

#include "engine/core/game_object.h"
#include "game/state/modules.h"
#include "game/state/page_switch.h"

namespace rw {

void MessageBuyKeys::StartShowMessage() {
    SendToMainPage("UpdateNeedKeys", Modules::PriceSaveMe());
    SendToMainPage("UpdateKeys");
}

void MessageBuyKeys::ButtonApply() {
    // HandleReborn takes no keys when it returns false, so only that path ends the run; the box
    // hides either way.
    if (!Modules::HandleReborn()) {
        Modules::EndRunNoReborn();
        Modules::PlayAudioClipFree(Modules::audioButton, false);
    }
    gameObject()->SetActive(false);
}

void MessageBuyKeys::ButtonCancel() {
    Modules::EndRunNoReborn();
    gameObject()->SetActive(false);
    Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void MessageBuyKeys::Reflect(Reflector& r) {
    // OpenAndStart reaches this method by its string, so the name here and at the caller must
    // match.
    r.Method("StartShowMessage", &MessageBuyKeys::StartShowMessage);
    r.Method("ButtonApply", &MessageBuyKeys::ButtonApply);
    r.Method("ButtonCancel", &MessageBuyKeys::ButtonCancel);
}

void MessageBonusFirst::ButtonCloseBox() {
    gameObject()->SetActive(false);
    Modules::HandleGameOver();
    Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void MessageBonusFirst::Reflect(Reflector& r) { r.Method("ButtonCloseBox", &MessageBonusFirst::ButtonCloseBox); }

}  // namespace rw
