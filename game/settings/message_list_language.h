#pragma once
// The language list opened from the settings panel: one row per offered
// language (its flag and its name in its own script and font), rebuilt from
// the template row "Item" each time the list opens. A row's ButtonLanguage
// sends ChangeLanguage here, which stores the choice and sets every text of
// the interface in it at once.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace rw {

class MessageListLanguage final : public Component {
    RW_COMPONENT(MessageListLanguage)

public:
    static constexpr const char* kTemplateRow = "Item";

    Handle<GameObject> settingBox;   // the settings panel
    Handle<GameObject> pauseBox;     // the pause box
    Handle<GameObject> contentList;  // holds the template row and its copies
    Handle<Text> textTitle;

    void StartShowMessage();
    // Refreshes the title (the rows show each language in its own script).
    void ChangeAllLanguage();
    // Takes the language `indexLang` (an offered one; any other is ignored).
    void ChangeLanguage(int indexLang);
    void CloseListLanguage();

    void Update() override;
    void Reflect(Reflector& r) override;

private:
    void FillRow(GameObject& row, int language);

    int64_t shownFrame_ = -1;
};

}  // namespace rw
