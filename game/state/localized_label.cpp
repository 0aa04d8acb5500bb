/*
 * Picks texts and fonts by the current language index and writes them to labels. The setters for
 * an object find its Text and do nothing when there is none.
 */
#include "game/state/localized_label.h"

#include "game/state/modules.h"

namespace rw {

const std::string& InLanguage(const std::vector<std::string>& list) {
    // Static, so the returned reference stays valid when the index falls outside the list.
    static const std::string none;
    const int i = Modules::indexLanguage;
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : none;
}

void SetLocalizedText(Text* label, const std::string& text, const std::vector<std::string>& fonts) {
    if (!label) return;
    label->text = text;
    // Without a font for the language, the label keeps the one it has.
    if (const std::string& font = InLanguage(fonts); !font.empty()) label->font = font;
}

void SetLocalizedText(GameObject* label, const std::string& text, const std::vector<std::string>& fonts) {
    if (label) SetLocalizedText(label->GetComponent<Text>(), text, fonts);
}

void SetLabelText(GameObject* label, const std::string& text) {
    if (!label) return;
    if (auto* t = label->GetComponent<Text>()) t->text = text;
}

// Zero gives "+0". Widening before the negation keeps the lowest int from overflowing.
std::string SignedPoints(int points) {
    // U+2212 MINUS SIGN in UTF-8.
    return points < 0 ? "\xE2\x88\x92" + std::to_string(-static_cast<long long>(points)) : "+" + std::to_string(points);
}

}  // namespace rw
