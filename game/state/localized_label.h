#pragma once
// Labels in the current language: a text list's entry for indexLanguage, set
// with the language's font from a font list (titles use listFontLangA, body
// texts listFontLangB).
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace rw {

// The entry of `list` for the current language, or "" when it has none.
const std::string& InLanguage(const std::vector<std::string>& list);

// Sets the label's text and, when the font list has one for the current
// language, its font; a null label is skipped.
void SetLocalizedText(Text* label, const std::string& text, const std::vector<std::string>& fonts);
void SetLocalizedText(GameObject* label, const std::string& text, const std::vector<std::string>& fonts);

// Points gained or lost as a floating label writes them: "+N", or "−N"
// (with the minus sign U+2212) for a fall.
std::string SignedPoints(int points);

// Sets the text of a label (the object carrying a Text); a null one is skipped.
void SetLabelText(GameObject* label, const std::string& text);

}  // namespace rw
