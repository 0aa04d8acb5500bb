#pragma once
// Small steps the shop's rows share: a number shown on a label, a row message
// in the body font and a colour, the digits of a price label, paying coins.
#include <glm/vec4.hpp>
#include <string>

#include "engine/ui/text.h"

namespace rw {

// The label shows `value` in decimal; a null label is skipped.
void ShowNumber(Text* label, int value);
// A row message: `text` in the current language's body font and `color`.
void ShowNote(Text* label, const std::string& text, const glm::vec4& color);
// The price a price label shows, read from its digits with the fast parser.
int PriceOnLabel(const Text* label);
// Takes `price` coins, saves the total at once and shows it on the coin label.
void SpendCoins(int price, Text* coinLabel);
// The colour a label has now, or `fallback` without a label.
glm::vec4 ColorOf(const Text* label, const glm::vec4& fallback);

}  // namespace rw
