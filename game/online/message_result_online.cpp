/*
 * Labels the OK button in the current language when the box opens; a press settles the finished
 * run, closes the box and resets the main page.
 */
#include "game/online/message_result_online.h"

#include "game/screens/page_main_game.h"
#include "game/state/localized_label.h"
#include "game/state/message_box.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"

namespace rw {

void MessageResultOnline::ShowMessageBox() {
    OpenWithTrigger(gameObject());
    SetLocalizedText(textButOkay.get(), InLanguage(AllLanguages::playBonusButton), AllLanguages::listFontLangA);
}

void MessageResultOnline::ButtonOkayClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    Modules::CheckShowAds();
    Modules::UpdateIndexRunTerrain();
    Modules::KeepRunTotals();
    gameObject()->SetActive(false);
    Modules::autoTapPlay = false;
    // With no page on the main camera the totals are still kept and the box still closes; just the
    // reset is skipped.
    if (PageMainGame* page = PageMainGame::OnMainCamera()) page->ResetGame();
}

void MessageResultOnline::Reflect(Reflector& r) {
    r.Field("textButOkay", textButOkay);
    r.Method("ShowMessageBox", &MessageResultOnline::ShowMessageBox);
    r.Method("ButtonOkayClick", &MessageResultOnline::ButtonOkayClick);
}

}  // namespace rw
