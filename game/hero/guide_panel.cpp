/*
 * Puts the text for the current language, with its font, into the guide panel's label; a missing
 * label or translation leaves the label unchanged.
 */
#include "game/hero/guide_panel.h"

#include "engine/ui/text.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"

namespace rw {

GameObject* GuidePart(const char* name) {
    return Modules::GetChildGameObject(Modules::panelGameGuide.get(), name);
}

void SetGuideLabel(const std::string& value, const std::string* font) {
    GameObject* label = GuidePart("TextGuide");
    auto* text = label ? label->GetComponent<Text>() : nullptr;
    if (!text) return;
    text->text = value;
    if (font) text->font = *font;
}

void SetGuideText(const std::vector<std::string>& texts) {
    const auto lang = static_cast<size_t>(Modules::indexLanguage);
    // The cast turns a negative index into a huge one, so this test rejects it too.
    if (lang >= texts.size()) return;
    const auto& fonts = AllLanguages::listFontLangB;
    SetGuideLabel(texts[lang], lang < fonts.size() ? &fonts[lang] : nullptr);
}

}  // namespace rw
