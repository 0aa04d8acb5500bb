/*
 * Label helpers for the shop's rows that all accept a missing label; a price is read back from the
 * label that displays it.
 */
#include "game/shop/shop_labels.h"

#include <cctype>

#include "game/state/localized_label.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"

namespace rw {

void ShowNumber(Text* label, int value) {
    if (label) label->text = std::to_string(value);
}

void ShowNote(Text* label, const std::string& text, const glm::vec4& color) {
    if (!label) return;
    SetLocalizedText(label, text, AllLanguages::listFontLangB);
    label->color = color;
}

// Joins all digits and drops everything else, so "1,500" gives 1500. A null label hands the parser
// an empty string.
int PriceOnLabel(const Text* label) {
    std::string digits;
    if (label)
        for (char c : label->text)
            if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    return Modules::IntParseFast(digits);
}

// Does not check the balance; the caller must have compared it with the price first.
void SpendCoins(int price, Text* coinLabel) {
    Modules::totalCoin -= price;
    Modules::SaveCoin();
    ShowNumber(coinLabel, Modules::totalCoin);
}

glm::vec4 ColorOf(const Text* label, const glm::vec4& fallback) { return label ? label->color : fallback; }

}  // namespace rw
