#pragma once
// One row of the language list: a click tells the list which language it
// stands for, by the name "ChangeLanguage".
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace rw {

class ButtonLanguage final : public Component {
    RW_COMPONENT(ButtonLanguage)

public:
    int indexLang = 0;
    Handle<GameObject> listLanguageBox;

    void ClickButton();
    void Reflect(Reflector& r) override;
};

}  // namespace rw
