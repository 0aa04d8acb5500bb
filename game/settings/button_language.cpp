/*
 * Sends the row's language number to the list object when clicked; without a list the click does
 * nothing.
 */
#include "game/settings/button_language.h"

namespace rw {

void ButtonLanguage::ClickButton() {
    if (GameObject* list = listLanguageBox.get()) list->SendMessage("ChangeLanguage", MethodArg(indexLang));
}

void ButtonLanguage::Reflect(Reflector& r) {
    r.Field("indexLang", indexLang);
    r.Field("listLanguageBox", listLanguageBox);
    r.Method("ClickButton", &ButtonLanguage::ClickButton);
}

}  // namespace rw
